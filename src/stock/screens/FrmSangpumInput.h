#pragma once
#include "stock/screens/CatalogueInputForm.h"

class AmountEdit;
class QComboBox;
class QLineEdit;

// "상품등록" / "상품수정": one product of the shared product table. Leaving the barcode box empty offers
// the program's own barcode for the product's code.
class TFrmSangpumInput : public CatalogueInputForm {
    Q_OBJECT
public:
    TFrmSangpumInput(bool adding, QWidget* parent = nullptr);

    // The barcode box lost the focus: offers the automatic barcode when it is empty.
    void edtBarCodeExit();

    QLineEdit* edtSangpumCode;
    QLineEdit* edtSangPumName;
    QLineEdit* edtBarCode;
    AmountEdit* edtLastInPay;
    AmountEdit* edtOutPay;
    AmountEdit* edtJaego;
    AmountEdit* edtJukjung;
    QComboBox* cbPrnstatus;

protected:
    void post() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
