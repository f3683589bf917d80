#pragma once
#include "store/AliasRegistry.h"

#include <QString>
#include <QStringList>
#include <functional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;
class StoreError;

// The program's one connection to a PostgreSQL server, when the registry names one (DRIVER=PGSQL). It keeps
// what SQLite tells by itself and libpq does not: the rows changed so far (the table objects' cache
// stamp), the rows of the last statement, and a counter of layout changes for cached table layouts.
class PgConnection {
public:
    // Connects with the registry's settings; the password is left to libpq (~/.pgpass, environment).
    static bool open(const AliasRegistry::ServerSettings& settings, QString* error = nullptr);
    static void close();
    static bool isOpen();
    static PGconn* handle();
    // "pgsql:host:port/database", to tell databases apart where a file path would.
    static QString identity();

    // Runs statements without parameters or results; StoreError with the server's message on failure.
    static void exec(const QString& sql);
    static bool inTransaction();
    // A statement of the transaction failed: the server refuses everything until it ends.
    static bool inFailedTransaction();
    // Runs a statement without parameters and returns the rows its command tag names ("MOVE 42": 42).
    static qint64 rowsOf(const QString& sql);

    // Checks a result: the server's error as StoreError (the result is freed), else the result itself.
    static PGresult* checked(PGresult* result, const QString& context);
    static StoreError errorOf(const PGresult* result, const QString& context);

    static qint64 totalChanges();
    static qint64 lastChanges();
    static void noteChanges(qint64 rows);
    // The rows a finished statement wrote, from its command tag.
    static void noteResult(const PGresult* result);
    static quint64 layoutGeneration();
    static void layoutChanged();
    static QString nextStatementName();

    // Other counters' commits. After listen(), the server's notifications on the channel arrive with any
    // result this connection reads, or on the socket while it is idle; those this connection caused itself
    // are dropped. Each one collected calls the hook; takeNotifications() hands the payloads over, each once.
    static void listen(const QString& channel);
    static void unlisten();
    // The connection's socket, -1 when none is open.
    static int socket();
    // Reads what arrived on the socket and collects its notifications; false when the connection broke.
    static bool consumeInput();
    static QStringList takeNotifications();
    static void setNotificationHook(std::function<void()> hook);
};
