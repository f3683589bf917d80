#include "stock/screens/FrmClinicStyleInput.h"

#include "care/screens/CareItemBox.h"
#include "forms/AmountEdit.h"
#include "stock/ItemCatalogue.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

#include <QFormLayout>
#include <QLineEdit>

TFrmClinicStyleInput::TFrmClinicStyleInput(QWidget* parent)
    : CatalogueInputForm(ItemCatalogue::table(ItemCatalogue::Kind::ClinicStyle), parent) {
    setObjectName(QStringLiteral("FrmClinicStyleInput"));
    setWindowTitle(QStringLiteral("진료 품목 추가 / 수정"));
    edtCode = addCode(QStringLiteral("코    드"), QStringLiteral("Code"), QStringLiteral("edtCode"));
    edtClinicName =
        addText(QStringLiteral("진 료 명"), QStringLiteral("ClinicName"), QStringLiteral("edtClinicName"));
    edtOutPay = addAmount(QStringLiteral("금   액"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"));
    gbCareItem = new CareItemBox(this);
    m_form->addRow(gbCareItem);
    addButtons(QStringLiteral("적 용"), QStringLiteral("취  소"));
}

void TFrmClinicStyleInput::showEvent(QShowEvent* event) {
    CatalogueInputForm::showEvent(event);
    gbCareItem->load(edtCode->text().toInt());
}

void TFrmClinicStyleInput::post() {
    // The care item goes with the treatment item, or neither is stored.
    const int code = edtCode->text().toInt();
    if (const std::optional<CareItem> care = gbCareItem->item(code))
        if (const QString why = CareItem::problem(*care); !why.isEmpty())
            throw StoreError(why);
    TransactionGuard guard;
    ItemCatalogue::post(ItemCatalogue::Kind::ClinicStyle);
    gbCareItem->save(code);
    guard.commit();
}
