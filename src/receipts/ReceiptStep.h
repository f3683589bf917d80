#pragma once
#include <QString>

struct TPostedBooking;

// What the counter does about receipts: after a booking screen has closed, print the booking's receipt
// as the settings say (always, after asking, never); print a stored booking's receipt again, marked as
// a reprint; print the day's closing slip. A printer that cannot print gives one message, and the
// booking stays as it was stored. The operator printed is the one logged in.
class ReceiptStep {
public:
    static void afterBooking(const TPostedBooking& posted);
    // False when there is nothing to print for that row (the message has been shown).
    static bool reprint(const QString& table, qint64 no);
    static void closingSlip(const QString& date);
};
