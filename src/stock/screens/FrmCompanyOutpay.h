#pragma once
#include <QDialog>

class DateEdit;
class QLineEdit;
class QPushButton;

// "거래처 결제": a payment to the current supplier. Its opener has appended the payment row; "적  용"
// books it with the date and amount, every other way out drops it.
class TFrmCompanyOutpay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCompanyOutpay(QWidget* parent = nullptr);

    void btnOkClick();

    DateEdit* edtDate;
    QLineEdit* edtCompany;
    QLineEdit* edtPay;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void done(int result) override;
};
