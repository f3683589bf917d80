/*
 * Builds the entry dialog for one row of the account table and checks the row before it is stored.
 * The constructor makes three inputs for GaejungCode, GaejungName and InorOut with the base
 * class's helpers. post() refuses an empty name or a missing kind with a StoreError, so nothing is
 * written until both are there.
 */
#include "cashbook/screens/FrmGaejungInput.h"

#include "platform/Prompter.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TFrmGaejungInput::TFrmGaejungInput(QWidget* parent) : CatalogueInputForm(Dm->DbGaejung, parent) {
    setObjectName(QStringLiteral("FrmGaejungInput"));
    setWindowTitle(QStringLiteral("계정등록 수정"));
    DBEdit1 = addCode(QStringLiteral("계정코드"), QStringLiteral("GaejungCode"), QStringLiteral("DBEdit1"));
    DBEdit2 = addText(QStringLiteral("계정내용"), QStringLiteral("GaejungName"), QStringLiteral("DBEdit2"));
    DBComboBox1 = addChoice(QStringLiteral("계정구분"), QStringLiteral("InorOut"),
                            {QStringLiteral("수입"), QStringLiteral("지출")}, QStringLiteral("DBComboBox1"));
    addButtons(QStringLiteral("적  용"), QStringLiteral("취  소"));
    btnOk->setObjectName(QStringLiteral("suiButton1"));
    btnCancel->setObjectName(QStringLiteral("suiButton2"));
    setMinimumWidth(340);
}

void TFrmGaejungInput::showEvent(QShowEvent* event) {
    CatalogueInputForm::showEvent(event);
    DBEdit2->setFocus(); // the code is given; the name comes first
}

void TFrmGaejungInput::post() {
    // A name made only of blanks counts as empty.
    if (DBEdit2->text().trimmed().isEmpty())
        throw StoreError(QStringLiteral("계정내용을 입력하세요."));
    const QString kind = DBComboBox1->currentText();
    if (kind != u"수입" && kind != u"지출")
        throw StoreError(QStringLiteral("계정구분을 선택하세요."));
    // The checked text of the combo box goes into the field just before the post, so InorOut holds
    // one of the two words.
    m_table->FieldByName(QStringLiteral("InorOut")).SetAsString(kind);
    m_table->Post();
}
