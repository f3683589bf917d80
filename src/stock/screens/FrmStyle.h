#pragma once
#include "stock/screens/CatalogueListForm.h"

// "미용 품목 등록": the grooming items the grooming bookings offer.
class TFrmStyle : public CatalogueListForm {
    Q_OBJECT
public:
    explicit TFrmStyle(QWidget* parent = nullptr);

protected:
    std::unique_ptr<CatalogueInputForm> makeInput(bool adding) override;
};
