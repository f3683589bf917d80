/*
 * Gives a test its own database on the chosen engine, with helpers to look into it, change it and
 * make its writes fail. The engine must be set before a fixture is constructed, because the
 * constructor registers a server database, if one is wanted, and then creates and upgrades the
 * tables. Most helpers run through SqlStatement on the program's connection; sqlElsewhere opens
 * one of its own. The engine choice and the list of failing triggers are shared by the whole
 * process, so fixtures are meant to live one at a time.
 */
#include "support/DatabaseFixture.h"

#include "support/PgServer.h"

#include "platform/IniFile.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/PgSqlText.h"
#include "store/SqlStatement.h"

#include <QDir>
#include <QList>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

namespace {
// Read when a fixture is constructed. The helpers below ask Database::isPostgres() instead, so
// they follow the database in use.
DatabaseFixture::Engine s_engine = DatabaseFixture::Engine::Sqlite;
// The triggers failWritesTo made, by name, with their tables.
QList<std::pair<QString, QString>> s_failingWrites;
} // namespace

DatabaseFixture::Engine DatabaseFixture::engine() {
    return s_engine;
}

void DatabaseFixture::setEngine(Engine engine) {
    s_engine = engine;
}

const char* DatabaseFixture::engineName() {
    return s_engine == Engine::Postgres ? "PostgreSQL" : "SQLite";
}

// Returns the new database's name, which the caller needs to drop it later.
QString DatabaseFixture::useServerDatabase() {
    PgServer& server = PgServer::instance();
    const QString name = server.createDatabase();
    const QString section = QLatin1String(AliasRegistry::ProgramAlias);
    QDir().mkpath(AliasRegistry::AliasDataDir(section));
    IniFile registry(AliasRegistry::path());
    registry.setValue(section, QStringLiteral("DRIVER"), QStringLiteral("PGSQL"));
    registry.setValue(section, QStringLiteral("PATH"), AliasRegistry::AliasDataDir(section));
    registry.setValue(section, QStringLiteral("HOST"), server.socketDir());
    registry.setValue(section, QStringLiteral("PORT"), server.port());
    registry.setValue(section, QStringLiteral("DATABASE"), name);
    registry.setValue(section, QStringLiteral("USER"), server.user());
    // Saved before returning, so the settings are in place when the constructor goes on to create
    // the tables.
    registry.save();
    return name;
}

DatabaseFixture::DatabaseFixture() {
    // Stays empty on SQLite, which tells the destructor that there is no server database to drop.
    if (s_engine == Engine::Postgres)
        m_serverDatabase = useServerDatabase();
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
}

DatabaseFixture::~DatabaseFixture() {
    s_failingWrites.clear(); // gone with the database
    // Closed before the drop below: PostgreSQL refuses to drop a database that still has a
    // session.
    Database::close();
    if (!m_serverDatabase.isEmpty()) {
        // An exception leaving a destructor would end the test program.
        try {
            PgServer::instance().dropDatabase(m_serverDatabase);
        } catch (const std::exception&) {
            // Removed with the server's directory at the end of the program.
        }
    }
}

void DatabaseFixture::sql(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    st.run();
}

// The first column of the first row, or an invalid QVariant when no row comes back. The value is
// taken before the reset, which ends a query that may have more rows.
QVariant DatabaseFixture::scalar(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    QVariant v = st.step() ? st.storedValue(0) : QVariant();
    st.reset();
    return v;
}

// A query without rows gives an empty list.
QStringList DatabaseFixture::column(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    QStringList values;
    while (st.step())
        values << st.storedValue(0).toString();
    st.reset();
    return values;
}

// Being a separate session, it sees only what the program has committed and can be held up by the
// program's locks.
QString DatabaseFixture::sqlElsewhere(const QString& text) {
    QString error;
    if (Database::isPostgres()) {
        const AliasRegistry::ServerSettings server =
            AliasRegistry::Server(QLatin1String(AliasRegistry::ProgramAlias));
        // The quotes keep an empty value, or one with a space, as one setting.
        const QByteArray conninfo = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4'")
                                        .arg(server.host, server.port, server.database, server.user)
                                        .toUtf8();
        PGconn* conn = PQconnectdb(conninfo.constData());
        // libpq hands back a connection object even when connecting fails; it holds the message
        // and still needs PQfinish.
        if (PQstatus(conn) != CONNECTION_OK) {
            error = QString::fromUtf8(PQerrorMessage(conn));
        } else {
            PGresult* r = PQexec(conn, PgSqlText::translate(text).sql.toUtf8().constData());
            // Two statuses mean success: one for commands without a result, one for statements
            // that return rows.
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
                error = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        PQfinish(conn);
        return error;
    }
    sqlite3* other = nullptr;
    // Without the create flag a missing file is an error, not a new empty database. The handle is
    // normally set even on failure, so it is read for the message and closed on both paths.
    if (sqlite3_open_v2(Database::filePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(other));
    } else {
        // Waits up to 5 seconds for a lock held by the program; after that the busy error is
        // returned as text.
        sqlite3_busy_timeout(other, 5000);
        if (sqlite3_exec(other, text.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errmsg(other));
    }
    sqlite3_close(other);
    return error;
}

QStringList DatabaseFixture::storedTables() {
    if (Database::isPostgres())
        return column(
            QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND relnamespace = "
                           "'public'::regnamespace AND relname <> 'nuvik_layout' ORDER BY relname"));
    return column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
}

QStringList DatabaseFixture::storedColumns(const QString& table) {
    if (Database::isPostgres())
        return column(
            QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                           "'public' AND table_name = lower(?) AND column_name <> 'rowid' ORDER BY "
                           "ordinal_position"),
            {table});
    return column(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
}

// SQLite answers 0 for a file whose version was never set.
int DatabaseFixture::keptLayoutVersion() {
    return scalar(Database::isPostgres() ? QStringLiteral("SELECT max(version) FROM nuvik_layout")
                                         : QStringLiteral("PRAGMA user_version"))
        .toInt();
}

void DatabaseFixture::failWritesTo(const QString& table, const QString& event, const QString& when) {
    // Numbered from the list's size: the first is nuvik_fail_write_1, the next nuvik_fail_write_2.
    // allowWrites() empties the list, so numbering starts again at 1.
    const QString name = QStringLiteral("nuvik_fail_write_%1").arg(s_failingWrites.size() + 1);
    if (Database::isPostgres()) {
        // Replaced on each call, since all the triggers share this one function. The quotes are
        // doubled because the body is itself a quoted string.
        sql(QStringLiteral("CREATE OR REPLACE FUNCTION nuvik_fail_write() RETURNS trigger LANGUAGE plpgsql "
                           "AS 'BEGIN RAISE EXCEPTION ''disk is full''; END'"));
        // FOR EACH ROW lets the condition read NEW and OLD, and PostgreSQL wants that condition in
        // brackets: "NEW.Code = 2" becomes WHEN (NEW.Code = 2).
        sql(QStringLiteral(
                "CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION nuvik_fail_write()")
                .arg(name, event, SqlStatement::quoted(table),
                     when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
    } else {
        // ABORT undoes the failing statement but leaves the transaction open. SQLite triggers run
        // per row without being told.
        sql(QStringLiteral(
                "CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                .arg(name, event, SqlStatement::quoted(table),
                     when.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(when)));
    }
    s_failingWrites.append({name, table});
}

void DatabaseFixture::allowWrites() {
    // The list is emptied before the drops, so a second call finds nothing to do.
    const QList<std::pair<QString, QString>> triggers = std::exchange(s_failingWrites, {});
    for (const auto& [name, table] : triggers) {
        // PostgreSQL names triggers per table and needs the table in the drop; in SQLite the name
        // is enough.
        if (Database::isPostgres())
            sql(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, SqlStatement::quoted(table)));
        else
            sql(QStringLiteral("DROP TRIGGER %1").arg(name));
    }
}
