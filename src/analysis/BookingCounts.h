#pragma once
#include <QString>

// How many bookings a day had, counted as the staff count them: one press of a paying button is one
// booking, however many lines its basket had. Returns, payments of amounts owed and point payouts are
// counted apart from the sales.
class BookingCounts {
public:
    struct Day {
        int bookings = 0;
        int returns = 0;
        int payments = 0;
        int payouts = 0;
    };
    // StoreError when the store fails.
    static Day of(const QString& date);
};
