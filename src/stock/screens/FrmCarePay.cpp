#include "stock/screens/FrmCarePay.h"

#include "stock/screens/FrmCarepayInput.h"

TFrmCarePay::TFrmCarePay(QWidget* parent)
    : CatalogueListForm(ItemCatalogue::Kind::CarePay, QStringLiteral("애완동물 관리 비용"),
                        QStringLiteral("선택된 내용이 삭제됩니다.삭제할까요?"), parent) {
    setObjectName(QStringLiteral("FrmCarePay"));
}

std::unique_ptr<CatalogueInputForm> TFrmCarePay::makeInput(bool) {
    return std::make_unique<TFrmCarepayInput>(this);
}
