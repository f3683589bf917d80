#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDataSet;

// "우편번호 수정": one row of the postal code directory, which the directory has appended or put in edit.
// "적용" confirms; the caller posts or cancels.
class TFrmZipcodeInput : public QDialog {
    Q_OBJECT
public:
    TFrmZipcodeInput(TDataSet* zipcode, QWidget* parent = nullptr);

    QLineEdit* sido;
    QLineEdit* gugun;
    QLineEdit* dong;
    QLineEdit* ri;
    QLineEdit* Bunji;
    QLineEdit* iland;
    QLineEdit* abulk;
    QLineEdit* zipcode;
    QPushButton* btnOk;
    QPushButton* tbnCancel;
};
