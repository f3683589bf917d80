#pragma once
#include <QString>

class TDataSet;
class TTable;

// What a booking changes on its customer: the sales total Outpay, the amount owed MiPay and the point
// balance BonusJanPay, each by an amount that may be negative (nothing stops a balance or a debt from
// going below zero), and the visit rule for the visit date.
struct CustomerChange {
    double outpay = 0;
    double owed = 0;
    double points = 0;
    QString visitDate; // empty: the booking counts no visit

    bool isEmpty() const { return outpay == 0 && owed == 0 && points == 0 && visitDate.isEmpty(); }
    CustomerChange& operator+=(const CustomerChange& other);

    // Changes the current customer's stored totals by the amounts and the visit rule in one update, and
    // the table object reads the row again.
    void applyTo(TTable& customer) const;

    // What deleting a booking row takes back: its OutPay, MiPay and BonusPoint come off the customer's
    // totals. A pet's price never entered Outpay, so it does not leave it; a payment ("입금") had lowered
    // the debt by its InPay, which comes back. Visits are never taken back.
    static CustomerChange reversalOf(const TDataSet& row);
};
