#include "store/TableUpkeep.h"

#include "store/Database.h"
#include "store/ScratchTables.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

namespace {
// main: a scratch table's name alone finds the connection's own temporary copy.
TableUpkeep::Report repairInFile(const QString& table) {
    TableUpkeep::Report report;
    const QString stored = QStringLiteral("main.") + SqlStatement::quoted(table);
    SqlStatement::exec(QStringLiteral("REINDEX ") + stored);
    report.indexes = int(SqlStatement::integer(
        QStringLiteral(
            "SELECT count(*) FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE "
            "NOCASE"),
        {table}));
    for (const QString& verdict : SqlStatement::texts(
             QStringLiteral("PRAGMA main.integrity_check(%1)").arg(SqlStatement::quoted(table))))
        if (verdict != QLatin1String("ok"))
            report.problems << verdict;
    report.indexesRead = report.problems.isEmpty() ? report.indexes : 0;
    report.rows = SqlStatement::integer(QStringLiteral("SELECT count(*) FROM ") + stored);
    return report;
}

// The stored table as the server names it from any search path: schema and name, quoted. A scratch
// table's temporary copy, found first by the bare name, is passed over.
QString storedOnServer(const QString& table) {
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) FROM pg_class c "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relname = lower(?) AND "
                       "c.relkind IN ('r', 'p') AND c.relpersistence <> 't' AND "
                       "n.nspname = ANY (current_schemas(false)) "
                       "ORDER BY array_position(current_schemas(false), n.nspname) LIMIT 1"));
    st.bindAll({table});
    const QString name = st.step() ? st.text(0) : QString();
    st.reset();
    if (name.isEmpty())
        throw StoreError(QStringLiteral("%1 테이블이 없습니다.").arg(table));
    return name;
}

// amcheck, the server's own reader of B-tree indexes, where the server has it and lets it be added.
bool serverHasIndexChecker() {
    try {
        SqlStatement::exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
    } catch (const StoreError&) {
        // Not installed with the server, or not ours to add: the rebuild and the row read remain.
    }
    return SqlStatement::integer(
               QStringLiteral("SELECT count(*) FROM pg_extension WHERE extname = 'amcheck'")) > 0;
}

TableUpkeep::Report repairOnServer(const QString& table) {
    TableUpkeep::Report report;
    const QString stored = storedOnServer(table);
    // Both read every row: a page that cannot be read stops them with the server's error.
    SqlStatement::exec(QStringLiteral("REINDEX TABLE ") + stored);
    SqlStatement::exec(QStringLiteral("VACUUM ANALYZE ") + stored);
    report.rows = SqlStatement::integer(QStringLiteral("SELECT count(*) FROM ") + stored);
    const QStringList indexes = SqlStatement::texts(
        QStringLiteral("SELECT i.indexrelid::regclass::text FROM pg_index i JOIN pg_class c ON c.oid = "
                       "i.indexrelid JOIN pg_am a ON a.oid = c.relam WHERE i.indrelid = ?::regclass "
                       "AND a.amname = 'btree' ORDER BY 1"),
        {stored});
    report.indexes = int(indexes.size());
    if (!serverHasIndexChecker())
        return report;
    for (const QString& index : indexes) {
        try {
            // Every row of the table is looked for in the index as well as the index's own order.
            SqlStatement::integer(
                QStringLiteral("SELECT 1 FROM (SELECT bt_index_check(?::regclass, true)) AS checked"),
                {index});
            ++report.indexesRead;
        } catch (const StoreError& error) {
            report.problems << index + QStringLiteral(": ") + error.message();
        }
    }
    return report;
}
} // namespace

TableUpkeep::Report TableUpkeep::repair(const QString& table) {
    return Database::isPostgres() ? repairOnServer(table) : repairInFile(table);
}

void TableUpkeep::compact() {
    if (Database::isPostgres())
        return; // each table was vacuumed on its own
    ScratchTables::vacuum();
    SqlStatement::exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); // the file shrinks now
}
