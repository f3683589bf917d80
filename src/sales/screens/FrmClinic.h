#pragma once
#include "sales/PaymentKind.h"

#include <QDialog>

class AmountEdit;
class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "진  료": the treatments one of the current customer's pets gets on one day. Items of the treatment
// price list are collected in a basket, their prices and notes may be changed, and one of the three
// payment buttons books the whole basket and closes the screen. The basket is emptied whenever the
// screen closes.
class TFrmClinic : public QDialog {
    Q_OBJECT
public:
    explicit TFrmClinic(QWidget* parent = nullptr);

    void edtFindChange(const QString& text);
    void addItem();
    void removeLine();
    void btnPayClick();
    void FlatSpeedButton2Click();
    void btnOK_CashClick() { finish(PayKind::Cash); }
    void btnOk_CreditClick() { finish(PayKind::Credit); }
    void btnOk_MisuClick() { finish(PayKind::Owed); }
    void recomputeTotal();

    QLineEdit* edtGono;
    QLineEdit* edtName;
    DateEdit* edtDate;
    QComboBox* cbDamdang;
    QComboBox* cbPetName;
    AmountEdit* edtTotal;
    QLineEdit* edtFind;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    AmountEdit* edtPay;
    QLineEdit* edtBigo;
    QPushButton* btnPay;
    QPushButton* FlatSpeedButton2;
    QPushButton* btnOK_Cash;
    QPushButton* btnOk_Credit;
    QPushButton* btnOk_Misu;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void finish(PayKind kind);
    // A basket line counts as chosen while the basket list has the focus, and still after the operator
    // went on from it to the amount or note box to type the new value.
    bool lineChosen() const;

    bool m_basketChosen = false;
};
