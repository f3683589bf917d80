#include "stock/screens/FrmClinicStyle.h"

#include "stock/screens/FrmClinicStyleInput.h"

TFrmClinicStyle::TFrmClinicStyle(QWidget* parent)
    : CatalogueListForm(ItemCatalogue::Kind::ClinicStyle, QStringLiteral("진료 품목 등록"),
                        QStringLiteral("선택한 품목을 삭제 할까요?"), parent) {
    setObjectName(QStringLiteral("FrmClinicStyle"));
}

std::unique_ptr<CatalogueInputForm> TFrmClinicStyle::makeInput(bool) {
    return std::make_unique<TFrmClinicStyleInput>(this);
}
