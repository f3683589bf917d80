/*
 * Supplies the catalogue list form with the Style kind, its title and delete question, and the
 * input dialog it opens.
 */
#include "stock/screens/FrmStyle.h"

#include "stock/screens/FrmStyleInput.h"

TFrmStyle::TFrmStyle(QWidget* parent)
    : CatalogueListForm(ItemCatalogue::Kind::Style, QStringLiteral("미용 품목 등록"),
                        QStringLiteral("선택된 미용스타일이 삭제됩니다.삭제할까요?"), parent) {
    setObjectName(QStringLiteral("FrmStyle"));
}

std::unique_ptr<CatalogueInputForm> TFrmStyle::makeInput(bool) {
    return std::make_unique<TFrmStyleInput>(this);
}
