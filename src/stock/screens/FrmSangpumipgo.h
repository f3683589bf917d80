#pragma once
#include "stock/screens/ProductFinder.h"

#include <QDialog>

class AmountEdit;
class DateEdit;
class KeypadPanel;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// "상품입고": products are found by barcode or name and put into the basket with their quantities,
// then the whole basket is booked as a purchase from, or a return to, the supplier that was current
// when the screen opened. Lines not booked are dropped when the screen closes.
class TFrmSangpumipgo : public QDialog {
    Q_OBJECT
public:
    using SearchMode = ProductFinder::SearchMode;
    static constexpr SearchMode ByBarcode = ProductFinder::ByBarcode;
    static constexpr SearchMode ByName = ProductFinder::ByName;

    explicit TFrmSangpumipgo(QWidget* parent = nullptr);

    // When the screen is first shown: the search mode of last time, today's date, the focus in the search
    // box.
    void FormActivate();
    void btnAddClick();
    void btnRemoveClick();
    void digitClick(int digit);
    void btnClearClick();
    void btnQuantityClick();
    void btnBarPrintClick();
    void btnPurchaseClick();
    void btnReturnClick();
    // Enter in the search box.
    void edtFindReturn();
    // The search box's text changed.
    void edtFindChange(const QString& text);
    // Characters typed into the product grid (a scanner), then Enter.
    void gridTyped(const QString& text);
    void gridEnter();

    SearchMode searchMode() const;
    void setSearchMode(SearchMode mode);
    void recomputeTotal();

    DateEdit* edtDate;
    QLineEdit* edtCompany;
    AmountEdit* edtTotal;
    QLineEdit* edtFind;
    QRadioButton* rbBarcode;
    QRadioButton* rbName;
    QButtonGroup* RadioGroup1;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    AmountEdit* edtSu;
    QPushButton* btnDigits[10];
    QPushButton* btnClear;
    QPushButton* btnQuantity;
    QPushButton* btnBarPrint;
    QPushButton* btnPurchase;
    QPushButton* btnReturn;
    QPushButton* btnCancel;

    static constexpr const char* IniSection = "FindSangpum";
    static constexpr const char* IniKey = "0";

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void book(bool purchase);

    ProductFinder* m_finder;
    KeypadPanel* m_keypad;
    bool m_activated = false;
};
