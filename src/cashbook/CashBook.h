#pragma once
#include <QString>

class TTable;

// The cash book's rules. Entries are kept in date order, ties in the order they were made (No2 = No);
// every entry carries the running balance after it (Janpay). Each write keeps every balance right: it
// recomputes the balances from its entry's date onward in the same transaction, so a failure leaves the
// book exactly as it was.
class CashBook {
public:
    struct Totals {
        double income = 0;
        double expense = 0;
        double difference() const { return income - expense; }
    };

    static constexpr const char* CarriedCode = "0000";
    static constexpr const char* CarriedName = "자료삭제";

    // Sums of Inpay and Outpay of the entries dated from..to, both included.
    static Totals totals(const QString& from, const QString& to);

    // Stores the row that the cash book's table object holds in insert or edit mode, dated date, with its
    // order number and the balances. StoreError when it cannot; the row is then still being entered.
    static void postEntry(TTable& account, const QString& date);
    // Deletes the entry with that order number and corrects the balances after it; false when there is
    // no such entry.
    static bool deleteEntry(qint64 no2);
    // Replaces the entries dated from..to by one carried entry dated to ("0000" "자료삭제", their summed
    // income and expense, "from~to" as its text), all or nothing.
    static void deletePeriod(const QString& from, const QString& to);
    // Every balance from the first entry on.
    static void recalculate();
    // Number of entries in the book.
    static int entryCount();

    // The code the next account gets: one above the highest numeric code, four digits ("0001" for the
    // first). Empty when "9999" is taken.
    static QString nextAccountCode();

private:
    // Balances of the entries dated date or later; inside the caller's transaction.
    static void rebalanceFrom(const QString& date);
    static void refreshTable();
};
