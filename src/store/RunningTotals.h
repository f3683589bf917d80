#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class TTable;

// Running totals (a customer's sales, debt and points, a product's stock, a supplier's balances) changed
// in the database itself, as one UPDATE relative to what is stored at that moment:
//
//     RunningTotals(*Dm->DbGomast).add("Outpay", 50000).add("MiPay", 20000).apply();
//
// never as a value read earlier and written back, which would undo what another connection or program
// wrote in between. The table object then reads its current row again. Inside a TransactionGuard the
// update is part of the group.
class RunningTotals {
public:
    // The table's current row.
    explicit RunningTotals(TTable& table);
    // Every row whose field holds the value (a product by its code); none changes when no row does.
    RunningTotals(TTable& table, const QString& keyField, const QVariant& key);

    RunningTotals& add(const QString& field, double amount);
    // The stored value is read as a whole number before the amount is added (stock counts).
    RunningTotals& addToWhole(const QString& field, double amount);
    // Adds only when the stored date text of dateField, without blanks, comes before the date
    // ("YYYY-MM-DD" texts compared as texts; an empty date comes before every date).
    RunningTotals& addIfBefore(const QString& field, double amount, const QString& dateField,
                               const QString& date);
    // dateField becomes the date when its stored text comes before it, as for addIfBefore().
    RunningTotals& raiseDate(const QString& dateField, const QString& date);

    bool isEmpty() const { return m_assignments.isEmpty(); }
    // Runs the update (nothing when empty) and returns the number of rows changed.
    int apply();

private:
    QString column(const QString& field) const;
    void assign(const QString& field, const QString& expression, const QVariantList& binds);

    TTable& m_table;
    bool m_byKey = false;
    QString m_keyColumn;
    QVariant m_key;
    QStringList m_assignments;
    QStringList m_fields;
    QVariantList m_binds;
};
