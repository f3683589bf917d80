#pragma once
#include "receipts/ReceiptDocument.h"

#include <QString>

// "마감 정산": the day's takings by line of business and by way of paying (the daily summary's own
// sums for the one day), the counts of bookings, returns, payments and payouts, and the cash
// book's income, expense and balance at the end of the day.
class ClosingSlip {
public:
    struct Figures {
        QString date;
        double pet = 0, product = 0, grooming = 0, treatment = 0, mating = 0, hotel = 0, total = 0;
        double cash = 0, card = 0, owed = 0, points = 0;
        int bookings = 0, returns = 0, payments = 0, payouts = 0;
        double cashIncome = 0, cashExpense = 0, cashBalance = 0;
    };

    // StoreError when the store fails.
    static Figures of(const QString& date);
    static ReceiptDocument layout(const Figures& figures, int columns, const QString& operatorName,
                                  const QString& printedAt);
};
