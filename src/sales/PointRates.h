#pragma once
#include "sales/PaymentKind.h"

#include <QString>

// The shop's point rates: a percentage per kind of booking and way of paying, ten fields of the settings
// row, read at the moment a booking is posted so that a rate changed in the settings applies at once.
class PointRates {
public:
    enum class Kind { Sale, Grooming, Treatment, Hotel, Mating };

    // "CashSale", "CreditSisul", ...
    static QString fieldName(Kind kind, bool cash);
    // The rate for the kind of booking and the way of paying: the cash rate for cash, the card rate for a
    // card of either name, 0 for every other way of paying.
    static double rate(Kind kind, PayKind pay);
    // Points earned on an amount at a rate in percent, unrounded (12,345 at 10 gives 1,234.5).
    static double points(double base, double rate) { return base * rate / 100.0; }
};
