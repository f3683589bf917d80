#pragma once
#include "stock/screens/CatalogueInputForm.h"

class AmountEdit;
class QLineEdit;

// "거래처 등록" / "거래처 수정": one supplier of the shared supplier table, with its four balances, which
// may be typed here as opening balances or corrections.
class TFrmCompany : public CatalogueInputForm {
    Q_OBJECT
public:
    TFrmCompany(bool adding, QWidget* parent = nullptr);

    QLineEdit* edtCode;
    QLineEdit* edtSangho;
    QLineEdit* edtSaNo;
    QLineEdit* edtName;
    QLineEdit* edtTel;
    QLineEdit* edtFax;
    QLineEdit* edtDamdang;
    QLineEdit* edtHandPhone;
    AmountEdit* edtInPay;
    AmountEdit* edtBanPay;
    AmountEdit* edtJanPay;
    AmountEdit* edtOutPay;

protected:
    void post() override;
};
