#pragma once
#include "stock/screens/CatalogueInputForm.h"

class AmountEdit;
class QLineEdit;

// "일일관리비용  등록 / 수정": one daily care fee of the shared table.
class TFrmCarepayInput : public CatalogueInputForm {
    Q_OBJECT
public:
    explicit TFrmCarepayInput(QWidget* parent = nullptr);

    QLineEdit* edtCode;
    QLineEdit* edtCareName;
    AmountEdit* edtOutPay;

protected:
    void post() override;
};
