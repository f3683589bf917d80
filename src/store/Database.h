#pragma once
#include "store/AliasRegistry.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

// The one connection of the program to the database the shop knows as ZoravelII: by default the SQLite
// file Data/nuvik.db, or a PostgreSQL database when the registry says DRIVER=PGSQL (several counters
// sharing one shop). Every write is durable when its call returns: WAL journal with synchronous=FULL on
// SQLite, the server's own commit on PostgreSQL.
class Database {
public:
    enum class Engine { Sqlite, Postgres };

    static constexpr const char* ConnectionName = "ZoravelII";
    static constexpr const char* FileName = "nuvik.db";

    // Opens (creating when missing) the database file in the data directory; the error text on failure.
    static bool open(const QString& dataDir, QString* error = nullptr);
    // The database the registry names for the program: the server's, or nuvik.db in the data directory.
    static bool openConfigured(QString* error = nullptr);
    static bool openServer(const AliasRegistry::ServerSettings& server, QString* error = nullptr);
    // The engine of the open connection (SQLite while none is open).
    static Engine engine();
    static bool isPostgres() { return engine() == Engine::Postgres; }
    static void close();
    static bool isOpen();
    // Qt's connection to the SQLite file; not valid on PostgreSQL.
    static QSqlDatabase connection();
    // The SQLite file, or "pgsql:host:port/database" on PostgreSQL: what tells two databases apart.
    static QString filePath();
    // The raw handle, for the backup API and raw benchmarks; nullptr on PostgreSQL.
    static sqlite3* handle();
};
