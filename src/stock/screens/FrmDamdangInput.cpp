/*
 * Builds the form for one staff row of the Damdang catalogue and posts it through ItemCatalogue.
 * The base's add helpers pair a box with a field name, while the second address line is bound by
 * hand. If the post fails, failureText gives the fixed duplicate-code text in place of the store's
 * own message.
 */
#include "stock/screens/FrmDamdangInput.h"

#include "forms/DateEdit.h"
#include "forms/FieldBinding.h"
#include "stock/ItemCatalogue.h"
#include "store/Table.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TFrmDamdangInput::TFrmDamdangInput(QWidget* parent)
    : CatalogueInputForm(ItemCatalogue::table(ItemCatalogue::Kind::Damdang), parent) {
    setObjectName(QStringLiteral("FrmDamdangInput"));
    setWindowTitle(QStringLiteral("담당자 등록"));
    edtCode = addText(QStringLiteral("사원  번호"), QStringLiteral("code"), QStringLiteral("edtCode"));
    edtName = addText(QStringLiteral("성        명"), QStringLiteral("Name"), QStringLiteral("edtName"));
    edtInDate = addDate(QStringLiteral("입  사  일"), QStringLiteral("InDate"), QStringLiteral("edtInDate"));
    edtOutDate =
        addDate(QStringLiteral("퇴  사  일"), QStringLiteral("OutDate"), QStringLiteral("edtOutDate"));
    edtTel = addText(QStringLiteral("전화   번호"), QStringLiteral("Tel"), QStringLiteral("edtTel"));
    edtHandPhone =
        addText(QStringLiteral("휴   대  폰"), QStringLiteral("HandPhone"), QStringLiteral("edtHandPhone"));
    // The address takes two lines under one caption.
    edtJuso1 = addText(QStringLiteral("주        소"), QStringLiteral("Juso1"), QStringLiteral("edtJuso1"));
    // This row has no caption of its own, so it is built without addText, and the object name,
    // accessible name and field binding have to be set one by one.
    edtJuso2 = new QLineEdit(this);
    edtJuso2->setObjectName(QStringLiteral("edtJuso2"));
    edtJuso2->setAccessibleName(QStringLiteral("주소 2"));
    FieldBinding::bind(edtJuso2, m_table, QStringLiteral("Juso2"));
    m_form->addRow(QString(), edtJuso2);
    addButtons(QStringLiteral("적용"), QStringLiteral("취소"));
    edtCode->setMaxLength(10);
    edtCode->setMaximumWidth(140);
    edtJuso1->setMinimumWidth(280);
}

void TFrmDamdangInput::post() {
    ItemCatalogue::post(ItemCatalogue::Kind::Damdang);
}

// The parameter stays unnamed because the text does not depend on the error.
QString TFrmDamdangInput::failureText(const StoreError&) const {
    return QString::fromUtf8(ItemCatalogue::StaffDuplicate);
}
