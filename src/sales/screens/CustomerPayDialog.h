#pragma once
#include <QDialog>

class AmountEdit;
class DateEdit;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// The body of the dialogs that book money on the SangpumOut row the customer workspace appended: the
// payment towards what the customer owes and the payout of points. The customer's number and name, the
// date (today), a note, the amount, optionally the way of paying with the kind of business whose point
// rates apply, the staff member, and "적용" / "취소". Closing without booking cancels the row.
class CustomerPayDialog : public QDialog {
    Q_OBJECT
public:
    // Books the row; the subclass's rules.
    virtual void btnApplyClick() = 0;

    QLineEdit* Gono;
    QLineEdit* Name;
    DateEdit* edtDate;
    QLineEdit* Bigo;
    QComboBox* Damdang;
    QPushButton* btnApply;
    QPushButton* btnCancel;

protected:
    struct Captions {
        QString objectName;
        QString title;
        QString date;
        QString amount;
        QString amountField; // also the amount box's object name
        bool negativeAmount = false;
    };
    // choosesPayment: the way of paying ("입금구분") and the point rates ("적립율 적용 구분") are chosen.
    CustomerPayDialog(const Captions& captions, bool choosesPayment, QWidget* parent);
    void done(int result) override;

    AmountEdit* m_amount;
    QComboBox* m_payKind = nullptr;
    QButtonGroup* m_rates = nullptr;

private:
    QWidget* rateChoice();
};
