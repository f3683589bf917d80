#pragma once
#include <QDialog>

class AmountEdit;
class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

// "미용시술": one grooming service for the current customer, on the Inout row the workspace appended.
// The service is picked from the grooming price list, which fills in its name and price; the operator
// chooses pet, groomer, date and way of paying, may take part of the price now, and books it.
class TFrmSisul : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSisul(QWidget* parent = nullptr);

    // The price list page, and back to the booking page.
    void showPriceList();
    void showBookingPage();
    // The price list's current entry becomes the service: code, name, price, received.
    void pickStyle();
    // Leaving "입금액": what is not received now stays owing.
    void InPayExit();
    void btnApplyClick();

    QStackedWidget* Pages;
    QLineEdit* Gono;
    QLineEdit* Name;
    QComboBox* PetName;
    QLineEdit* SiSulName;
    DateEdit* edtDate;
    QComboBox* Damdang;
    AmountEdit* OutPay;
    AmountEdit* InPay;
    AmountEdit* MiPay;
    QComboBox* PayGubun;
    QLineEdit* Bigo;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QTableView* DBGrid1;
    QPushButton* btnTypeName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool m_typeName = false; // the operator chose to type the service's name himself
};
