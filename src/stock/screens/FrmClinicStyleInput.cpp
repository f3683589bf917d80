#include "stock/screens/FrmClinicStyleInput.h"

#include "forms/AmountEdit.h"
#include "stock/ItemCatalogue.h"

#include <QLineEdit>

TFrmClinicStyleInput::TFrmClinicStyleInput(QWidget* parent)
    : CatalogueInputForm(ItemCatalogue::table(ItemCatalogue::Kind::ClinicStyle), parent) {
    setObjectName(QStringLiteral("FrmClinicStyleInput"));
    setWindowTitle(QStringLiteral("진료 품목 추가 / 수정"));
    edtCode = addCode(QStringLiteral("코    드"), QStringLiteral("Code"), QStringLiteral("edtCode"));
    edtClinicName =
        addText(QStringLiteral("진 료 명"), QStringLiteral("ClinicName"), QStringLiteral("edtClinicName"));
    edtOutPay = addAmount(QStringLiteral("금   액"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"));
    addButtons(QStringLiteral("적 용"), QStringLiteral("취  소"));
}

void TFrmClinicStyleInput::post() {
    ItemCatalogue::post(ItemCatalogue::Kind::ClinicStyle);
}
