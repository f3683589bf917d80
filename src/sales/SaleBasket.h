#pragma once
#include "sales/PaymentKind.h"
#include "stock/BasketTable.h"

#include <QString>

// The basket of the product sale: lines taken from the current product at its sale price or typed by hand
// as unlisted products, and the sale of the whole basket. The line operations are BasketTable's. Every
// call works on the data module's tables.
class SaleBasket : public BasketTable {
public:
    // A line for the current product: quantity 1 at its sale price. False when there is no product.
    static bool addCurrentProduct();
    // A line for an unlisted product (code 0, price 0, quantity 1), left in insert state for its dialog.
    static void appendUnlisted();

    // Sells every line to the current customer on the sale date: one SangpumOut row per line in basket
    // order, each product's stock lowered, the basket emptied, the customer's totals, the visit and the
    // last-booking note, all in one transaction. False, and nothing written, when the basket is empty.
    static bool sell(PayKind kind, const QString& date, const QString& staff);
};
