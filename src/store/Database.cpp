/*
 * Opens and closes the program's single connection, either to the SQLite file or to the PostgreSQL
 * server. Both ways of opening first close what was open and end by making the scratch tables; if
 * that fails, the connection is closed again. The engine is not stored but derived from whether
 * the server connection is open, so most calls ask that first.
 */
#include "store/Database.h"

#include "store/ChangeFeed.h"
#include "store/PgConnection.h"
#include "store/ScratchTables.h"
#include "store/ServerLink.h"
#include "store/StoreError.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
QString& openPath() {
    static QString path;
    return path;
}

// The counter's own scratch tables come with the connection; without them it is not opened.
bool makeScratchTables(QString* error) {
    try {
        ScratchTables::make();
        return true;
    } catch (const StoreError& failure) {
        if (error)
            *error = failure.message();
        // Leaves nothing half open: the caller gets false and a closed database.
        Database::close();
        return false;
    }
}
} // namespace

bool Database::openConfigured(QString* error) {
    const QString alias = QLatin1String(AliasRegistry::ProgramAlias);
    if (AliasRegistry::IsServer(alias))
        return openServer(AliasRegistry::Server(alias), error);
    return open(AliasRegistry::AliasDataDir(alias), error);
}

bool Database::openServer(const AliasRegistry::ServerSettings& server, QString* error) {
    close();
    // The scratch tables need the open connection, so they are tried only once the server has
    // answered.
    if (!PgConnection::open(server, error) || !makeScratchTables(error))
        return false;
    ChangeFeed::instance().start();
    ServerLink::instance(); // from now on a lost connection is made again
    return true;
}

Database::Engine Database::engine() {
    return PgConnection::isOpen() ? Engine::Postgres : Engine::Sqlite;
}

bool Database::open(const QString& dataDir, QString* error) {
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    const QString path = QDir(dataDir).filePath(QLatin1String(FileName));
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = StoreError::textOf(db.lastError());
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the local one is
        // emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
        return false;
    }
    QSqlQuery q(db);
    // These settings belong to the connection, apart from the WAL mode, which the file keeps. The
    // busy timeout waits up to 5000 ms for a lock held by another connection.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                               "PRAGMA foreign_keys=OFF", "PRAGMA busy_timeout=5000"}) {
        if (!q.exec(QLatin1String(pragma))) {
            if (error)
                *error = StoreError::textOf(q.lastError());
            // The query is let go before its connection, as an unfinished statement can keep
            // SQLite from closing the file.
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
            return false;
        }
    }
    openPath() = path;
    return makeScratchTables(error);
}

void Database::close() {
    // The feed is stopped while the server connection still exists; after PgConnection::close()
    // this test would no longer hold.
    if (PgConnection::isOpen())
        ChangeFeed::instance().stop();
    PgConnection::close();
    if (!QSqlDatabase::contains(QLatin1String(ConnectionName)))
        return;
    {
        // The false argument keeps Qt from opening a closed connection just to close it. The block
        // ends the local copy before the connection is removed.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    openPath().clear();
}

bool Database::isOpen() {
    if (PgConnection::isOpen())
        return true;
    return QSqlDatabase::contains(QLatin1String(ConnectionName)) &&
           QSqlDatabase::database(QLatin1String(ConnectionName), false).isOpen();
}

QSqlDatabase Database::connection() {
    return QSqlDatabase::database(QLatin1String(ConnectionName), false);
}

QString Database::filePath() {
    if (PgConnection::isOpen())
        return PgConnection::identity();
    return openPath();
}

sqlite3* Database::handle() {
    if (PgConnection::isOpen())
        return nullptr;
    const QVariant v = connection().driver()->handle();
    // The driver hands its pointer over inside a QVariant, so the type name is checked before the
    // cast.
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}
