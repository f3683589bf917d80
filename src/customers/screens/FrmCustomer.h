#pragma once
#include "customers/CardBuffer.h"
#include "customers/CustomerDeletion.h"
#include "customers/screens/BookingButtons.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class CardDevices;
class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class TDataSet;
class ValueBox;

// "고객관리": the customer workspace. Lists every customer with the current one's record, pets and
// booking history, every animal boarded now, and opens every customer screen for the current customer.
// Every list is a view of a shared table of the data module, so the customer current here is the
// customer of every screen opened from here.
//
// The toolbar buttons never take the focus: the keys (Insert, Enter, Delete, Space, F1-F9, Esc) act on
// the list that has it. With a keyboard-type card reader ("KBTYPE") the digits typed into a list are a
// card read, ended by Enter.
class TFrmCustomer : public QDialog {
    Q_OBJECT
public:
    // Lines the card devices' trace box keeps.
    static constexpr int TraceLines = 2000;

    explicit TFrmCustomer(QWidget* parent = nullptr);
    ~TFrmCustomer() override;

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnFindClick();
    void btnPetClick();
    void btnSalesClick();
    void btnSisulClick();
    void btnClinicClick();
    void btnCrossClick();
    void btnCareClick();
    void btnCheckoutClick();
    void btnInpayClick();
    void btnServiceClick();
    void btnYeyakClick();
    void btnReadyClick();
    void btnInitClick();
    void btnPhotoClick();
    void FlatSpeedButton1Click();
    void menuContractClick();
    void FormActivate();

    // A customer number read from a member card: that customer becomes current, or an unknown number
    // is offered for registration. Used by the keyboard reader and by the serial card readers.
    void selectCustomerByCard(const QString& number);
    CardBuffer& cardBuffer() { return m_card; }
    // A line of the card-terminal trace box; kept only while the box is shown.
    void appendTrace(const QString& line);
    // The reservation reminder (every minute): "예약" red while a reservation falls due soon.
    void checkReservation();
    bool reservationAlert() const { return m_alert; }
    // The list whose row the edit and delete keys act on.
    QTableView* focusedList() const;
    void setCardButtonsEnabled(bool enabled);

    void done(int result) override;

    // Toolbar
    QPushButton* btnInsert;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnFind;
    QPushButton* btnPet;
    QPushButton* btnSales;
    QPushButton* btnSisul;
    QPushButton* btnClinic;
    QPushButton* btnCross;
    QPushButton* btnCare;
    QPushButton* btnCheckout;
    QPushButton* btnInpay;
    QPushButton* btnService;
    QPushButton* btnYeyak;
    QPushButton* btnReady;
    QPushButton* btnInit;
    QPushButton* btnClose;

    // Lists
    QTableView* DBGrid1; // customers
    QTableView* DBGrid2; // pets of the customer
    QTableView* DBGrid3; // sales, payments, payouts
    QTableView* DBGrid4; // grooming
    QTableView* DBGrid5; // animals boarded now
    QTableView* DBGrid6; // treatments
    QTableView* DBGrid7; // matings
    QTableView* DBGrid8; // finished hotel stays
    QTabWidget* PageControl1;
    QLabel* lblCount;
    QLabel* lblGono;
    QLabel* lblName;

    QPlainTextEdit* DBMemo1; // pet memo
    QPlainTextEdit* DBMemo2; // customer memo
    QPlainTextEdit* DBMemo3; // boarding memo
    QLabel* DBImage1;        // pet photo
    QPushButton* btnPhoto;
    QPushButton* FlatSpeedButton1;
    QMenu* PopupMenu1;
    QAction* menuContract;
    QPlainTextEdit* Memo1; // card-terminal trace, hidden
    QTimer* tmYeyak;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildCustomerList();
    QWidget* buildDetails();
    QWidget* buildPets();
    QWidget* buildHistory();
    QWidget* buildBoarding();
    QTableView* grid(const char* name, TDataSet* dataSet);
    QPushButton* toolButton(const char* name, const QString& caption, const QString& hint);
    bool listKey(QTableView* list, QKeyEvent* event);
    void cardEnter();
    void openRecordEntry();
    void openEdit(WorkspaceScreen screen, TDataSet* row);
    void runBooking(BookingButtons::Button button);
    void showCount();
    void showPhoto();
    void enableScreens();
    std::optional<CustomerDeletion::Target> deleteTarget(const QTableView* list) const;

    CardBuffer m_card;
    std::unique_ptr<CardDevices> m_devices;
    QPointer<QTableView> m_lastList;
    bool m_alert = false;
};
