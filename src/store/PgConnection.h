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
    // How long a statement waits for a lock another counter holds before the server gives it up (SQLSTATE
    // 55P03): a booking then runs again (BookingRetry) instead of freezing the counter.
    static constexpr int LockTimeoutMs = 3000;
    // How often the waiting hook runs while the server has not answered yet.
    static constexpr int WaitSliceMs = 50;

    // Connects with the registry's settings; the password is left to libpq (~/.pgpass, environment).
    static bool open(const AliasRegistry::ServerSettings& settings, QString* error = nullptr);
    static void close();
    static bool isOpen();
    // The connection is open but the server is gone (it stopped, the network broke).
    static bool broken();
    // Connects again with the same settings (libpq's reset), without blocking: beginReset() starts it
    // (false when it cannot even start), pollReset() moves it on whenever called. Ready: the server answers
    // again, in a new session that has nothing of the old one (temporary tables, LISTEN, prepared
    // statements).
    enum class ResetState { Waiting, Ready, Failed };
    static bool beginReset();
    static ResetState pollReset();
    // Counts the sessions the connection had: a statement prepared in an earlier one is prepared again.
    static quint64 session();
    // Called once each time a statement finds the connection broken (ServerLink reconnects).
    static void setBrokenHook(std::function<void()> hook);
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

    // Sends a statement with `send` (a PQsend... call on the handle) and waits for its whole answer, running
    // the waiting hook every WaitSliceMs until the server has answered: the last result, or the first that
    // failed (nullptr when it could not be sent). For checked().
    static PGresult* await(const std::function<int(PGconn*)>& send);
    // What runs while a statement waits (the program keeps its windows painted); nothing by default.
    static void setWaitingHook(std::function<void()> hook);
    static bool waiting();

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
