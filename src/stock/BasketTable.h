#pragma once
#include <QList>
#include <QString>
#include <functional>

class TTable;

// One line of the shared basket table (SangpumInTmp), which both the purchase and the product sale fill.
struct BasketLine {
    int code = 0;
    QString barcode;
    QString name;
    double price = 0;
    int quantity = 0;
    double sum = 0;
    QString remark;
};

// The line operations both baskets share on the data module's basket table (SangpumInTmp, empty between
// bookings): a line for the current product, the look-up by barcode, a line's quantity and unit price
// (its amount follows), removing, the total, and emptying. SaleBasket and PurchaseBasket add what their
// screens book.
class BasketTable {
public:
    static TTable& table();
    // Moves the product list to the product with exactly this barcode; false (and no move) when none has
    // it or the text is empty.
    static bool findBarcode(const QString& barcode);
    // The current line's quantity and its amount; false when the basket is empty.
    static bool setQuantity(int quantity);
    // The current line's unit price and its amount; false when the basket is empty.
    static bool setPrice(double price);
    // Removes the current line; false when the basket is empty.
    static bool removeLine();
    // The sum of the lines' amounts.
    static double total();
    static bool isEmpty();
    // Drops a line being entered and every stored line.
    static void empty();
    // The lines in basket order, read at once so that writing a booking cannot disturb the walk.
    static QList<BasketLine> lines();

protected:
    // A line for the current product: quantity 1 at the product's price in `priceField`; `more` fills the
    // basket's other fields from the product. False when there is no product.
    static bool addProduct(const QString& priceField,
                           const std::function<void(TTable& line, const TTable& product)>& more = {});
};
