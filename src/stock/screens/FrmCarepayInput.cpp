#include "stock/screens/FrmCarepayInput.h"

#include "forms/AmountEdit.h"
#include "stock/ItemCatalogue.h"

#include <QLineEdit>

TFrmCarepayInput::TFrmCarepayInput(QWidget* parent)
    : CatalogueInputForm(ItemCatalogue::table(ItemCatalogue::Kind::CarePay), parent) {
    setObjectName(QStringLiteral("FrmCarepayInput"));
    setWindowTitle(QStringLiteral("일일관리비용  등록 / 수정"));
    edtCode = addCode(QStringLiteral("코    드"), QStringLiteral("Code"), QStringLiteral("edtCode"));
    edtCareName =
        addText(QStringLiteral("내   용"), QStringLiteral("CareName"), QStringLiteral("edtCareName"));
    edtOutPay = addAmount(QStringLiteral("일일비용"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"));
    addButtons(QStringLiteral("적용"), QStringLiteral("취소"));
}

void TFrmCarepayInput::post() {
    ItemCatalogue::post(ItemCatalogue::Kind::CarePay);
}
