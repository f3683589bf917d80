#pragma once
#include <QString>

// The spellings that differ between the two engines, for the SQL the store builds. SQLite compares texts
// of a case-insensitive key with COLLATE NOCASE; PostgreSQL compares lower() of both sides in byte order
// (text columns there are COLLATE "C", so lower() folds ASCII letters only, exactly as NOCASE does), and its
// indexes are built on the same lower() expressions, so a keyset move walks an index on both.
namespace SqlDialect {
bool postgres();
// ORDER BY term for a column compared by the collation ("NOCASE", "BINARY", "" ...), ascending and
// descending. NULL comes first, as in SQLite (PostgreSQL's indexes are made NULLS FIRST to match).
QString orderTerm(const QString& column, const QString& collation);
QString orderTermDesc(const QString& column, const QString& collation);
// The column side and the value side of a comparison in that collation.
QString compareColumn(const QString& column, const QString& collation);
QString compareMark(const QString& collation);
// "column equals the bound text, letter case aside".
QString nocaseEquals(const QString& column);
// "column <op> value, letter case aside", value being a mark ("?", "?2"), another column or a literal;
// spelled as the engine's case-insensitive indexes are, so that one of them serves it.
QString nocaseCompare(const QString& column, const QString& op, const QString& value);
// ORDER BY term of a column, ascending or descending, texts letter case aside (as their indexes sort).
QString textOrder(const QString& column, bool text, bool descending);
// "the text column holds digits only" (an empty text counts as digits only).
QString digitsOnly(const QString& column);
// The schema of a connection's temporary tables, with its dot.
QString tempSchema();
// What an INSERT adds to hand back the new row's rowid as its one result row (empty on SQLite, which
// tells it through the connection).
QString returningRowid();
// The start of a write transaction that takes the write lock at once.
QString beginWrite();
QString explainPlan();
// A query of the rowid the connection's last INSERT gave its row.
QString lastInsertRowidQuery();
// The column that numbers a table's rows in the order they were stored: ORDER BY it for that order, or
// after a sort's own terms to make the order total (on the server the store keeps it for every table).
QString storedOrder();
// The sum of an expression as a real number, 0.0 over no rows or only NULLs.
QString realSum(const QString& expression);

// Queries of a SQLite file opened on its own (an archive's database, a shop moving to a server), whatever
// engine the program's own database is.
// The file's own check: one row "ok" when it is sound.
QString fileIntegrityCheck();
// One row when the file has the table named by the one mark, letter case aside.
QString fileHasTable();
// The next AutoInc number of the table named by the one mark; no row when it has handed out none.
QString fileNextNumber();
// The names of the file's own tables, SQLite's inner ones left out.
QString fileTables();
// type, name and table of the file's own triggers, views, indexes and tables, in the order they are
// dropped (triggers and views before the tables they name); indexes SQLite makes for a key (no SQL of
// their own) go with their table and are not listed.
QString fileSchemaObjects();
// Settings of a work copy that is thrown away after use: no journal, no waiting for the disk.
QString fileWorkCopySettings();
} // namespace SqlDialect
