#pragma once
#include <QDialog>

class AmountEdit;
class DateEdit;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

// The fields of a pet, shared by the pet sale (registration) and the pet edit: bound to the data module's
// current Pet row, which the workspace has appended or put in edit. The birth and sale dates are plain
// date boxes, loaded when the dialog opens and written back when it is applied. Closing the dialog in any
// way but its confirming button cancels the row.
class PetForm : public QDialog {
    Q_OBJECT
public:
    // Leaving the birth date box: Nai = this year - the year the date begins with (a date that does not
    // begin with a year leaves it).
    void edtBirthDayExit();
    // Leaving "입금액": MiPay = SalesPay - InPay.
    void InPayExit();

    QLineEdit* Gono;
    QLineEdit* Name;
    QLineEdit* PetKinds;
    QLineEdit* PetName;
    DateEdit* edtBirthDay;
    QComboBox* Sex;
    QLineEdit* Nai;
    AmountEdit* SalesPay;
    DateEdit* edtSalesDay;
    AmountEdit* InPay;
    AmountEdit* MiPay;
    QPlainTextEdit* Memo;
    QLineEdit* Feed;
    QLineEdit* Mcolor;

protected:
    PetForm(const QString& objectName, const QString& caption, QWidget* parent);
    // The buttons row at the bottom, filled by the dialog.
    QHBoxLayout* buttonRow() const { return m_buttons; }
    // Called when a box is left: the amount and age rules.
    virtual void boxLeft(QWidget* box);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QHBoxLayout* m_buttons;
};
