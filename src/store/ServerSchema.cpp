#include "store/ServerSchema.h"

#include "store/ChangeFeed.h"
#include "store/SchemaBuilder.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

namespace {
// One lock number for making the shop's tables, so that counters starting together take turns.
constexpr qint64 LayoutLock = 0x6e7576696b;

void runIgnoringFailure(const QString& sql) {
    try {
        SqlStatement::exec(sql);
    } catch (const StoreError&) {
        // Already there, or the server cannot make it (no ICU); the SQL that needs it says so when run.
    }
}
} // namespace

void ServerSchema::addSqliteFunctions() {
    runIgnoringFailure(QStringLiteral("CREATE COLLATION IF NOT EXISTS nocase (provider = icu, locale = "
                                      "'und-u-ks-level2', deterministic = false)"));
    runIgnoringFailure(QStringLiteral("CREATE OR REPLACE AGGREGATE total(double precision) "
                                      "(sfunc = float8pl, stype = double precision, initcond = '0')"));
    runIgnoringFailure(QStringLiteral(
        "CREATE OR REPLACE FUNCTION ifnull(anycompatible, anycompatible) RETURNS anycompatible "
        "LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, $2)'"));
    runIgnoringFailure(QStringLiteral("CREATE TABLE IF NOT EXISTS nuvik_layout (version BIGINT NOT NULL)"));
}

bool ServerSchema::hasTable(const QString& name) {
    SqlStatement st;
    // A stored table: a connection's temporary table of the same name does not count.
    st.prepare(QStringLiteral("SELECT 1 FROM pg_class WHERE relkind IN ('r', 'p') AND relname = lower(?) AND "
                              "relpersistence <> 't' AND pg_table_is_visible(oid)"));
    st.bindAll({name});
    const bool found = st.step();
    st.reset();
    return found;
}

namespace {
// Runs the work in its own transaction holding the layout lock, so counters starting together make the
// catalogue one after the other instead of racing on the server's own catalogue.
template <class Work> void underLayoutLock(Work work) {
    SqlStatement::exec(QStringLiteral("BEGIN"));
    try {
        SqlStatement lock;
        lock.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
        lock.bindAll({LayoutLock});
        lock.run();
        work();
        SqlStatement::exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            SqlStatement::exec(QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) {
        }
        throw;
    }
}
} // namespace

bool ServerSchema::ensureTable(const TableDef& table, void (*fillSettings)(const TableDef&)) {
    bool created = false;
    underLayoutLock([&] {
        created = !hasTable(table.name);
        if (created)
            SqlStatement::exec(SchemaBuilder::serverCreateTableSql(table));
        else
            for (const FieldDef& field : table.fields)
                if (field.addedLater)
                    SqlStatement::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2")
                                           .arg(SchemaBuilder::quoted(table.name.toLower()),
                                                SchemaBuilder::serverColumnSql(field)));
        for (const SchemaBuilder::SqlIndex& index : SchemaBuilder::serverIndexes(table))
            SqlStatement::exec(
                QString(index.sql).replace(QStringLiteral("INDEX "), QStringLiteral("INDEX IF NOT EXISTS ")));
        if (created && fillSettings && table.name.compare(QLatin1String("Setup"), Qt::CaseInsensitive) == 0)
            fillSettings(table);
        if (ChangeFeed::announces(table.name))
            ensureChangeTrigger(table);
    });
    return created;
}

bool ServerSchema::hasChangeTrigger(const QString& table) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass(?) AND tgname = ?"));
    st.bindAll({table.toLower(), QLatin1String(SchemaBuilder::ServerNotifyTrigger)});
    const bool found = st.step();
    st.reset();
    return found;
}

void ServerSchema::ensureChangeTrigger(const TableDef& table) {
    // Databases made before the other counters were told of changes get their triggers at the next start.
    if (hasChangeTrigger(table.name))
        return;
    SqlStatement has;
    has.prepare(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'nuvik_notify_change'"));
    const bool haveFunction = has.step() && has.int64(0) != 0;
    has.reset();
    if (!haveFunction)
        SqlStatement::exec(SchemaBuilder::serverNotifyFunctionSql(QLatin1String(ChangeFeed::Channel)));
    SqlStatement::exec(SchemaBuilder::serverNotifyTriggerSql(table));
}

void ServerSchema::execUnderLayoutLock(const QString& sql) {
    underLayoutLock([&] { SqlStatement::exec(sql); });
}

int ServerSchema::version() {
    try {
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT max(version) FROM nuvik_layout"));
        const int v = st.step() ? int(st.int64(0)) : 0;
        st.reset();
        return v;
    } catch (const StoreError&) {
        return 0;
    }
}

void ServerSchema::setVersion(int version) {
    SqlStatement::exec(QStringLiteral("BEGIN"));
    try {
        SqlStatement::exec(QStringLiteral("DELETE FROM nuvik_layout"));
        SqlStatement st;
        st.prepare(QStringLiteral("INSERT INTO nuvik_layout (version) VALUES (?)"));
        st.bindAll({version});
        st.run();
        SqlStatement::exec(QStringLiteral("COMMIT"));
    } catch (...) {
        SqlStatement::exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}
