#pragma once
#include "stock/screens/CatalogueInputForm.h"

class AmountEdit;
class QLineEdit;

// "미용 품목 등록/ 수정": one grooming item of the shared table.
class TFrmStyleInput : public CatalogueInputForm {
    Q_OBJECT
public:
    explicit TFrmStyleInput(QWidget* parent = nullptr);

    QLineEdit* edtCode;
    QLineEdit* edtStyleName;
    AmountEdit* edtOutPay;

protected:
    void post() override;
};
