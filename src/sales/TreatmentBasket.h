#pragma once
#include "sales/PaymentKind.h"

#include <QString>

// The treatments chosen for one visit (the shared table Clinictmp, empty between visits): items taken
// from the treatment price list at their price, each line's price and note changed by hand, their
// total, and the booking of the whole basket. Every call works on the data module's tables.
class TreatmentBasket {
public:
    // A line for the price list's current item; the same item may be added again. False when the list
    // is empty.
    static bool addCurrentItem();
    // The current line's price, or note; false when the basket is empty.
    static bool setPrice(double price);
    static bool setNote(const QString& note);
    static bool removeLine();
    static double total();
    static bool isEmpty();
    static void empty();

    // Books every line for the current customer on the treatment date: one Clinic row per line in basket
    // order with the pet and staff given, the basket emptied, the customer's totals, the visit and the
    // last-booking note, all in one transaction. False, and nothing written, when the basket is empty.
    static bool book(PayKind kind, const QString& date, const QString& petName, const QString& staff);
};
