/*
 * Builds the SQL fragments whose spelling depends on the engine, asking postgres() at each call,
 * so nothing is remembered between them. The file queries at the end are SQLite text whatever the
 * engine. Columns and expressions are pasted in as given, so callers must pass valid SQL, with
 * values bound to the marks. A keyset comparison needs compareColumn(), compareMark() and the
 * order term under the same collation, or the rows compared and the order walked disagree.
 */
#include "store/SqlDialect.h"

#include "store/Database.h"

namespace {
bool nocase(const QString& collation) {
    return collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
}
QString collateClause(const QString& collation) {
    if (collation.isEmpty() || collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral(" COLLATE ") + collation;
}
} // namespace

bool SqlDialect::postgres() {
    return Database::isPostgres();
}

QString SqlDialect::orderTerm(const QString& column, const QString& collation) {
    if (!postgres())
        return column + collateClause(collation);
    // PostgreSQL sorts NULL last when ascending, hence the explicit clause: Name with NOCASE
    // becomes lower(Name) NULLS FIRST.
    return compareColumn(column, collation) + QStringLiteral(" NULLS FIRST");
}

QString SqlDialect::orderTermDesc(const QString& column, const QString& collation) {
    if (!postgres())
        return column + collateClause(collation) + QStringLiteral(" DESC");
    // The exact reverse of orderTerm(), NULLs included, so one index serves both directions.
    return compareColumn(column, collation) + QStringLiteral(" DESC NULLS LAST");
}

// On SQLite the column stays bare because compareMark() carries the COLLATE; the server needs
// lower() on both sides, so neither function is enough alone.
QString SqlDialect::compareColumn(const QString& column, const QString& collation) {
    if (!postgres())
        return column;
    return nocase(collation) ? QStringLiteral("lower(%1)").arg(column) : column;
}

QString SqlDialect::compareMark(const QString& collation) {
    if (!postgres())
        return QStringLiteral("?") + collateClause(collation);
    return nocase(collation) ? QStringLiteral("lower(?)") : QStringLiteral("?");
}

QString SqlDialect::nocaseEquals(const QString& column) {
    return postgres() ? QStringLiteral("lower(%1) = lower(?)").arg(column)
                      : column + QStringLiteral(" = ? COLLATE NOCASE");
}

QString SqlDialect::nocaseCompare(const QString& column, const QString& op, const QString& value) {
    return postgres() ? QStringLiteral("lower(%1) %2 lower(%3)").arg(column, op, value)
                      : QStringLiteral("%1 COLLATE NOCASE %2 %3").arg(column, op, value);
}

// Other columns get an empty collation, which keeps lower() off numbers, where PostgreSQL would
// reject it.
QString SqlDialect::textOrder(const QString& column, bool text, bool descending) {
    const QString collation = text ? QStringLiteral("NOCASE") : QString();
    return descending ? orderTermDesc(column, collation) : orderTerm(column, collation);
}

// SQLite rejects a text with a non-digit anywhere, PostgreSQL matches the whole text: "120" passes
// and "12a" fails on both. NULL gives NULL, so a WHERE leaves that row out.
QString SqlDialect::digitsOnly(const QString& column) {
    return postgres() ? QStringLiteral("%1 ~ '^[0-9]*$'").arg(column)
                      : QStringLiteral("%1 NOT GLOB '*[^0-9]*'").arg(column);
}

QString SqlDialect::tempSchema() {
    return postgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
}

QString SqlDialect::returningRowid() {
    return postgres() ? QStringLiteral(" RETURNING rowid") : QString();
}

// A plain BEGIN on SQLite would wait for the first write to ask for the lock, and could then fail
// after the transaction had already read.
QString SqlDialect::beginWrite() {
    return postgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

QString SqlDialect::lastInsertRowidQuery() {
    // A table's rowid on the server is its identity (or mirrors its AutoInc identity): the session's last
    // number drawn.
    return postgres() ? QStringLiteral("SELECT lastval()") : QStringLiteral("SELECT last_insert_rowid()");
}

QString SqlDialect::explainPlan() {
    return postgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
}

QString SqlDialect::storedOrder() {
    return QStringLiteral("rowid");
}

// PostgreSQL's sum() over no rows is NULL, which coalesce turns into 0. The inner brackets make
// the cast cover a whole expression such as a + b.
QString SqlDialect::realSum(const QString& expression) {
    return postgres() ? QStringLiteral("coalesce(sum((%1)::double precision), 0)").arg(expression)
                      : QStringLiteral("total(%1)").arg(expression);
}

QString SqlDialect::fileIntegrityCheck() {
    return QStringLiteral("PRAGMA integrity_check");
}

QString SqlDialect::fileHasTable() {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
}

QString SqlDialect::fileTables() {
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
}

// Indexes and triggers come before tables because dropping a table takes its own along, and a
// later DROP of them by name would fail.
QString SqlDialect::fileSchemaObjects() {
    return QStringLiteral(
        "SELECT type, name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND NOT (type = 'index' AND sql IS NULL) "
        "ORDER BY CASE type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 WHEN 'index' THEN 2 ELSE 3 END, name");
}

// Without a journal SQLite cannot roll back, so a failed change leaves the copy unusable.
QString SqlDialect::fileWorkCopySettings() {
    return QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF");
}

// sqlite_sequence keeps the highest number handed out: a stored 41 gives 42, even when row 41 has
// been deleted.
QString SqlDialect::fileNextNumber() {
    return QStringLiteral("SELECT seq + 1 FROM sqlite_sequence WHERE name = ? COLLATE NOCASE");
}
