#pragma once
#include <QString>

// The basket of the purchase screen (DbSangpumIntmp): product lines taken from the current product,
// their quantities and total, and the booking of the whole basket as a purchase from or a return to
// the current supplier. A booking is one transaction: the supplier's balances, one ledger row per line,
// the products' stock and the emptied basket are stored together or not at all.
class PurchaseBasket {
public:
    enum class Booking { Purchase, Return };

    // Adds a line for the current product (quantity 1 at its purchase price); false when there is none.
    static bool addCurrentProduct();
    // Moves the products to the one with exactly this barcode; false (and no move) when none has it or
    // the text is empty.
    static bool findBarcode(const QString& barcode);
    // Sets the quantity of the current line and its amount; false when the basket is empty.
    static bool setQuantity(int quantity);
    // Removes the current line; false when the basket is empty.
    static bool removeLine();
    // The sum of the lines' amounts.
    static double total();
    static bool isEmpty();
    // Books every line against the current supplier on the date ("YYYY-MM-DD"), then empties the
    // basket; false when the basket was empty or there is no supplier (nothing is written).
    static bool book(Booking booking, const QString& date);
    // Removes every line.
    static void empty();
};
