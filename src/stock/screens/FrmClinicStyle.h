#pragma once
#include "stock/screens/CatalogueListForm.h"

// "진료 품목 등록": the treatment items the clinic bookings offer.
class TFrmClinicStyle : public CatalogueListForm {
    Q_OBJECT
public:
    explicit TFrmClinicStyle(QWidget* parent = nullptr);

protected:
    std::unique_ptr<CatalogueInputForm> makeInput(bool adding) override;
};
