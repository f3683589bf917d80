#pragma once
#include "store/TableLayout.h"

#include <QVariantList>

// Which writes of the table objects go into the change record, and how: the corrections and deletions
// of bookings, payments, cash book entries, purchases and returns; customers deleted, renumbered or
// their totals corrected by hand; products' prices and stock corrected; operators added, changed or
// removed. New bookings and what only the program derives (balances, running totals) are not recorded.
// The rows hold the values before and after ("Field=value; ..."); a customer's personal data and an
// operator's password never go into them.
namespace ChangeWatch {
bool watches(const TableLayout& table);
// Record the change of one stored row; nothing when the rule for its table leaves it out.
void updated(const TableLayout& table, const QVariantList& before, const QVariantList& after);
void deleted(const TableLayout& table, const QVariantList& before);
void inserted(const TableLayout& table, qint64 rowid, const QVariantList& after);
// Before a delete by SQL: records every row of the table that the condition ("Gono = ?") takes, as
// deleted() does for one. Nothing for a table the record leaves out.
void deleting(const QString& table, const QString& condition, const QVariantList& binds);
// "Field=value; ..." of the fields given (every field when empty).
QString valuesText(const TableLayout& table, const QVariantList& values, const QList<int>& fields = {});
} // namespace ChangeWatch
