#pragma once
#include <QString>

// The next number a table's AutoInc column hands out, which the engine keeps apart from the rows (SQLite in
// sqlite_sequence, the server in the column's identity sequence): numbers of rows deleted from the end are
// not handed out again. A dump carries it, so that a restore or a copy on either engine goes on from the
// same number. The shop's stored tables only: a counter's scratch tables number their lines on their own.
namespace AutoIncNumbers {
// 0 when the table has no AutoInc column or has handed out no number yet.
qint64 next(const QString& table);
// After rows were loaded with their own numbers: the next number handed out is `next` (0 when not known),
// or the one after the highest number stored when that is higher. Part of the loading transaction on
// both engines: rolled back with it, the counter stays as it was.
void restore(const QString& table, qint64 next);
} // namespace AutoIncNumbers
