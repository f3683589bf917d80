#pragma once
#include "stock/screens/CatalogueInputForm.h"

class AmountEdit;
class CareItemBox;
class QLineEdit;

// "진료 품목 추가 / 수정": one treatment item of the shared table.
class TFrmClinicStyleInput : public CatalogueInputForm {
    Q_OBJECT
public:
    explicit TFrmClinicStyleInput(QWidget* parent = nullptr);

    QLineEdit* edtCode;
    QLineEdit* edtClinicName;
    AmountEdit* edtOutPay;
    CareItemBox* gbCareItem;

protected:
    void post() override;
    void showEvent(QShowEvent* event) override;
};
