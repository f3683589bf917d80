#pragma once
#include <QDialog>

class AmountEdit;
class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

// The fields of a mating, shared by the booking and the edit screen ("교 배"): bound to the data
// module's current Cross row, which the workspace has appended or put in edit. The three dates are
// plain date boxes written when the screen is applied. Closing the screen in any way but "적용"
// cancels the row.
class CrossForm : public QDialog {
    Q_OBJECT
public:
    // Leaving the mating date: the expected birth follows, 63 days later.
    void GdateExit();
    virtual void suiButton1Click() = 0;

    QLineEdit* DBEdit1;     // Gono
    QLineEdit* DBEdit2;     // Name
    QComboBox* DBComboBox1; // PetName
    DateEdit* Gdate;
    DateEdit* BDate;
    QComboBox* DBComboBox2; // Damdang
    QLineEdit* DBEdit4;     // Bigo
    AmountEdit* DBEdit3;    // OutPay
    AmountEdit* DBEdit6;    // InPay
    AmountEdit* DBEdit7;    // MiPay
    QComboBox* DBComboBox4; // PayGubun
    DateEdit* edtBirthDay;
    QLineEdit* DBEdit5; // Female
    QLineEdit* DBEdit8; // Male
    QPushButton* suiButton1;
    QPushButton* suiButton2;

protected:
    CrossForm(const QString& objectName, QWidget* parent);
    // The payment kind must be one the mating offers; otherwise the operator is told and false.
    bool payKindChosen() const;
    // Called when a box is left.
    virtual void boxLeft(QWidget* box);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
};
