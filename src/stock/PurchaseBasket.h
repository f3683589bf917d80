#pragma once
#include "stock/BasketTable.h"

#include <QString>

// The basket of the purchase screen: lines taken from the current product at its purchase price, and the
// booking of the whole basket as a purchase from or a return to the current supplier. The line operations
// are BasketTable's. A booking is one transaction: the supplier's balances, one ledger row per line, the
// products' stock and the emptied basket are stored together or not at all.
class PurchaseBasket : public BasketTable {
public:
    enum class Booking { Purchase, Return };

    // Adds a line for the current product (quantity 1 at its purchase price, its sale price and label
    // choice beside); false when there is none.
    static bool addCurrentProduct();
    // Books every line against the current supplier on the date ("YYYY-MM-DD"), then empties the
    // basket; false when the basket was empty or there is no supplier (nothing is written).
    static bool book(Booking booking, const QString& date);
};
