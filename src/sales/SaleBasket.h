#pragma once
#include "PaymentKind.h"

#include <QString>

// The basket of the product sale (the shared table SangpumInTmp, empty between sales): lines taken from
// the current product at its sale price or typed by hand, their quantities, unit prices and total, and
// the sale of the whole basket. Every call works on the data module's tables.
class SaleBasket {
public:
    // A line for the current product: quantity 1 at its sale price. False when there is no product.
    static bool addCurrentProduct();
    // Moves the product list to the product with exactly this barcode; false (and no move) when none
    // has it.
    static bool findBarcode(const QString& barcode);
    // A line for an unlisted product (code 0, price 0, quantity 1), left in insert state for its dialog.
    static void appendUnlisted();
    // The current line's quantity (its amount follows its unit price); false when the basket is empty.
    static bool setQuantity(int quantity);
    // The current line's unit price (its amount follows its quantity); false when the basket is empty.
    static bool setPrice(double price);
    static bool removeLine();
    static double total();
    static bool isEmpty();
    static void empty();

    // Sells every line to the current customer on the sale date: one SangpumOut row per line in basket
    // order, each product's stock lowered, the basket emptied, the customer's totals, the visit and the
    // last-booking note, all in one transaction. False, and nothing written, when the basket is empty.
    static bool sell(PayKind kind, const QString& date, const QString& staff);
};
