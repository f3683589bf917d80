#pragma once
#include "stock/screens/CatalogueListForm.h"

// "애완동물 관리 비용": the daily care fees a hotel stay is charged by.
class TFrmCarePay : public CatalogueListForm {
    Q_OBJECT
public:
    explicit TFrmCarePay(QWidget* parent = nullptr);

protected:
    std::unique_ptr<CatalogueInputForm> makeInput(bool adding) override;
};
