#pragma once
#include "stock/screens/CatalogueListForm.h"

// "담당자 등록": the staff whose names the bookings record.
class TFrmDamdang : public CatalogueListForm {
    Q_OBJECT
public:
    explicit TFrmDamdang(QWidget* parent = nullptr);

protected:
    std::unique_ptr<CatalogueInputForm> makeInput(bool adding) override;
};
