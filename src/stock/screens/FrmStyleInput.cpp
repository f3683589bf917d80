/*
 * Builds the input dialog for one grooming item: the base form's helpers receive each field's
 * caption, column name and object name, and the buttons come last. The table given to the base and
 * post both use the Style kind and must agree.
 */
#include "stock/screens/FrmStyleInput.h"

#include "forms/AmountEdit.h"
#include "stock/ItemCatalogue.h"

#include <QLineEdit>

TFrmStyleInput::TFrmStyleInput(QWidget* parent)
    : CatalogueInputForm(ItemCatalogue::table(ItemCatalogue::Kind::Style), parent) {
    setObjectName(QStringLiteral("FrmStyleInput"));
    setWindowTitle(QStringLiteral("미용 품목 등록/ 수정"));
    edtCode = addCode(QStringLiteral("코    드"), QStringLiteral("Code"), QStringLiteral("edtCode"));
    edtStyleName =
        addText(QStringLiteral("시 술 명"), QStringLiteral("StyleName"), QStringLiteral("edtStyleName"));
    edtOutPay = addAmount(QStringLiteral("시술가격"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"));
    addButtons(QStringLiteral("적  용"), QStringLiteral("취  소"));
}

void TFrmStyleInput::post() {
    ItemCatalogue::post(ItemCatalogue::Kind::Style);
}
