/*
 * Configures the shared catalogue list for the staff table and supplies TFrmDamdangInput as its
 * input form, ignoring the adding flag.
 */
#include "stock/screens/FrmDamdang.h"

#include "stock/screens/FrmDamdangInput.h"

TFrmDamdang::TFrmDamdang(QWidget* parent)
    : CatalogueListForm(ItemCatalogue::Kind::Damdang, QStringLiteral("담당자 등록"),
                        QStringLiteral("담당자를 삭제하시겠습니까?"), parent) {
    setObjectName(QStringLiteral("FrmDamdang"));
}

std::unique_ptr<CatalogueInputForm> TFrmDamdang::makeInput(bool) {
    return std::make_unique<TFrmDamdangInput>(this);
}
