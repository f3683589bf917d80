#pragma once
#include "platform/Keypad.h"
#include "sales/PaymentKind.h"
#include "stock/screens/ProductFinder.h"

#include <QDialog>

class AmountEdit;
class DateEdit;
class KeypadPanel;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// "상품판매": the current customer buys products. They are collected in the basket by scanner, by a
// barcode or name typed into the search box, or typed by hand as unlisted products; quantities and unit
// prices are keyed on the keypad; one of the four payment buttons sells the whole basket and closes the
// screen. The basket is emptied whenever the screen closes.
class TFrmSangpumOut : public QDialog {
    Q_OBJECT
public:
    using SearchMode = ProductFinder::SearchMode;
    static constexpr SearchMode ByBarcode = ProductFinder::ByBarcode;
    static constexpr SearchMode ByName = ProductFinder::ByName;

    explicit TFrmSangpumOut(QWidget* parent = nullptr);

    // When the screen is first shown: the search mode of last time, the staff list, today's date, the
    // focus on the product list.
    void FormActivate();
    void btnInputClick();
    void btnDeleteClick();
    void btnAddClick();
    void digitClick(int digit);
    void btn_minusClick();
    void btn_CLClick();
    void btn_OkClick();
    void FlatSpeedButton1Click();
    void btnOk_CashClick() { sell(PayKind::Cash); }
    void btnOk_CreditClick() { sell(PayKind::Credit); }
    void btnOk_BonusClick() { sell(PayKind::Points); }
    void btnOK_MisuClick() { sell(PayKind::Owed); }
    void edtFindReturn();
    void edtFindChange(const QString& text);
    // Characters a scanner typed into the product list, then its Enter.
    void DBGrid1Typed(const QString& text);
    void DBGrid1Enter();

    SearchMode searchMode() const;
    void setSearchMode(SearchMode mode);
    void recomputeTotal();
    const Keypad& keypad() const;

    DateEdit* edtDate;
    QComboBox* cbDamdang;
    QLineEdit* edtName;
    AmountEdit* edtBonus;
    AmountEdit* edtTotal;
    QLineEdit* edtFind;
    QRadioButton* rbBarcode;
    QRadioButton* rbName;
    QButtonGroup* RadioGroup1;
    QPushButton* btnInput;
    QPushButton* btnDelete;
    QPushButton* btnAdd;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    AmountEdit* edtKeypad;
    QPushButton* btnDigits[10]; // btn_0 .. btn_9 (the 3 is Fbtn_3)
    QPushButton* btn_minus;
    QPushButton* btn_CL;
    QPushButton* btn_Ok;
    QPushButton* FlatSpeedButton1;
    QPushButton* btnOk_Cash;
    QPushButton* btnOk_Credit;
    QPushButton* btnOk_Bonus;
    QPushButton* btnOK_Misu;
    QPushButton* FlatSpeedButton5;

    static constexpr const char* IniSection = "FindSangpum";
    static constexpr const char* IniKey = "1";

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sell(PayKind kind);
    // The keypad's actions need a chosen basket line.
    bool lineChosen() const;

    ProductFinder* m_finder;
    KeypadPanel* m_keypad;
    bool m_activated = false;
};
