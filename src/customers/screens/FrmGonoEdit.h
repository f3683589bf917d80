#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "고객번호변경": gives the customer being edited in the record entry a new number, carried into its pets
// and bookings. The old number cannot be typed over, so the change stays tied to this customer.
class TFrmGonoEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGonoEdit(QWidget* parent = nullptr);

    void btnChangeClick();

    QLineEdit* edtOld;
    QLineEdit* edtNew;
    QPushButton* btnChange;
    QPushButton* btnCancel;
};
