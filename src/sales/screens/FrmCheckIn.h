#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "동물호텔 체크인": a stay in the pet hotel, on the Hotel row the workspace appended for the current
// customer (check-in) or put in edit from the boarding list (a stay corrected). "적용" stores it with
// its arrival and planned departure and counts the arrival as a visit of the stay's customer.
class TFrmCheckIn : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCheckIn(QWidget* parent = nullptr);

    void suiButton1Click();

    QLineEdit* DBEdit1;     // Gono
    QLineEdit* DBEdit2;     // Name
    QLineEdit* DBEdit3;     // Tel
    QLineEdit* DBEdit4;     // Handphone
    QComboBox* DBComboBox1; // PetKinds
    QComboBox* DBComboBox2; // PetName
    DateEdit* DateEdit1;    // arrival
    DateEdit* DateEdit2;    // planned departure
    QPlainTextEdit* DBMemo1;
    QPushButton* suiButton1;
    QPushButton* suiButton2;

protected:
    void done(int result) override;
};
