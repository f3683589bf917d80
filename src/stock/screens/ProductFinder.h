#pragma once
#include <QObject>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;

// How the basket screens find a product: a search box whose mode (barcode or name) the screen remembers
// in the ini file, a name typed into it moving the product list, a barcode typed into it and Enter looking
// the product up and adding it, and a scanner typing a barcode and Enter into the product list doing the
// same. The screen places the box and the mode group in its own layout and tells the finder how its
// basket looks a barcode up and adds the current product.
class ProductFinder : public QObject {
    Q_OBJECT
public:
    enum SearchMode { ByBarcode = 0, ByName = 1 };

    // iniKey: the key of the screen's mode in the ini section "FindSangpum".
    ProductFinder(QWidget* screen, const QString& iniKey);

    // The product list the scanner types into; a double click in it adds the product too.
    void watch(QTableView* products);
    // The basket's look-up (true: the product list moved to the product) and its adding of the current
    // product; both run guarded.
    std::function<bool(const QString& barcode)> findBarcode;
    std::function<void()> addCurrent;

    SearchMode mode() const;
    void setMode(SearchMode mode);
    // The mode of last time (name when none was stored), and storing it when the screen closes.
    void restoreMode();
    void storeMode();
    // Empties the box without a new search.
    void clearBox();

    // Enter in the box; a change of its text.
    void boxReturn();
    void boxChanged(const QString& text);
    // Characters typed into the product list, then its Enter.
    void listTyped(const QString& text);
    void listEnter();

    QLineEdit* box;
    QGroupBox* modes;
    QRadioButton* rbBarcode;
    QRadioButton* rbName;
    QButtonGroup* group;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUp(const QString& barcode);

    QString m_iniKey;
    QTableView* m_products = nullptr;
    QString m_typed; // what a scanner typed into the product list so far
};
