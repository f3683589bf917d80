/*
 * Holds the program's one libpq connection in a static State that all functions share. A statement
 * is sent through await(), which polls the socket and calls the waiting hook, and its result goes
 * through checked(), which gathers notifications and turns failures into a StoreError. open()
 * comes first; after a break, beginReset() is followed by repeated pollReset() calls. The session
 * and layout counters let callers notice that prepared statements, listening or table layouts they
 * remember are out of date.
 */
#include "store/PgConnection.h"

#include "store/Catalogue.h"
#include "store/StoreError.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QRegularExpression>

#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {
struct State {
    PGconn* conn = nullptr;
    QString identity;
    qint64 total = 0;
    qint64 last = 0;
    // Only grows: raised on open, close, a finished reset and layout changes, so a remembered
    // value that differs means the layouts have to be read again.
    quint64 layout = 0;
    quint64 statements = 0;
    QByteArray channel;
    QStringList notifications;
    std::function<void()> hook;
    std::function<void()> waitingHook;
    std::function<void()> brokenHook;
    bool waiting = false;
    quint64 session = 0;
};
State& state() {
    static State s;
    return s;
}

void ignoreNotice(void*, const char*) {
    // Server notices ("table does not exist, skipping") are not the operator's business.
}

// libpq queues notifications while it reads any result; they wait there until asked for.
void collectNotifications() {
    State& s = state();
    if (!s.conn || s.channel.isEmpty())
        return;
    const int own = PQbackendPID(s.conn);
    bool collected = false;
    while (PGnotify* n = PQnotifies(s.conn)) {
        // Skips notifications this session sent itself, and those of a channel no longer followed.
        if (n->be_pid != own && s.channel == n->relname) {
            // Kept once per payload: a program that never asks for them holds a short list, not a long one.
            const QString payload = QString::fromUtf8(n->extra);
            if (!s.notifications.contains(payload))
                s.notifications << payload;
            // Set for a repeated payload too, so the hook runs even when the list didn't grow.
            collected = true;
        }
        PQfreemem(n);
    }
    if (collected && s.hook)
        s.hook();
}

// The shop's table a lock wait was about: the relation the server names ("while locking tuple (0,1) in
// relation "sangpum""), else the first table the statement writes or reads; by its catalogue name.
QString busyTable(const QString& text) {
    static const QRegularExpression named(QStringLiteral("relation \"([^\"]+)\""));
    static const QRegularExpression statement(
        QStringLiteral("\\b(?:INTO|UPDATE|FROM|TABLE)\\s+(?:[a-z_]+\\.)?\"?([A-Za-z_][A-Za-z0-9_]*)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = named.match(text);
    if (!match.hasMatch())
        match = statement.match(text);
    if (!match.hasMatch())
        return QString();
    const TableDef* def = Catalogue::table(match.captured(1));
    return def ? def->name : match.captured(1);
}
} // namespace

bool PgConnection::open(const AliasRegistry::ServerSettings& settings, QString* error) {
    // Ends the previous connection first, so a failed open leaves none behind.
    close();
    // Keywords and values apart: nothing in the registry can add settings of its own to the connection.
    QList<QByteArray> keys, values;
    // An empty setting is left out, which lets libpq use its own default for it.
    auto add = [&](const char* key, const QString& value) {
        if (value.isEmpty())
            return;
        keys << QByteArray(key);
        values << value.toUtf8();
    };
    add("host", settings.host);
    add("port", settings.port);
    add("dbname", settings.database);
    add("user", settings.user);
    add("sslmode", settings.sslMode);
    add("application_name", QStringLiteral("nuvik"));
    add("client_encoding", QStringLiteral("UTF8"));
    add("options", QStringLiteral("-c lock_timeout=%1").arg(LockTimeoutMs));
    // A server that does not answer is given up in seconds, at the start and at every reconnection.
    add("connect_timeout", QStringLiteral("3"));
    add("keepalives_idle", QStringLiteral("10"));
    add("keepalives_interval", QStringLiteral("3"));
    add("keepalives_count", QStringLiteral("3"));
    // These pointers refer to the bytes held in keys and values, so both lists must stay unchanged
    // until the connect call returns. The null entries end the arrays.
    std::vector<const char*> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys.at(i).constData());
        v.push_back(values.at(i).constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The last argument 0 makes libpq take dbname as a plain name, not expand it as a connection
    // string.
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = StoreError::explained(
                QStringLiteral("데이터베이스 서버에 연결하지 못했습니다.\r"
                               "databases.ini의 서버 설정과 서버가 켜져 있는지 확인하세요."),
                conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString());
        // Needed for a failed connection as well, since libpq still allocates the object. Its
        // error message has to be read before this.
        PQfinish(conn);
        return false;
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    State& s = state();
    s.conn = conn;
    ++s.session;
    s.identity = QStringLiteral("pgsql:%1:%2/%3")
                     .arg(QString::fromUtf8(PQhost(conn)), QString::fromUtf8(PQport(conn)),
                          QString::fromUtf8(PQdb(conn)));
    ++s.layout;
    return true;
}

// Hooks, change totals and the session and statement counters survive, so their numbers don't
// start over with the next connection.
void PgConnection::close() {
    State& s = state();
    if (s.conn)
        PQfinish(s.conn);
    s.conn = nullptr;
    s.identity.clear();
    s.channel.clear();
    s.notifications.clear();
    ++s.layout;
}

bool PgConnection::isOpen() {
    return state().conn != nullptr;
}

bool PgConnection::broken() {
    const PGconn* conn = state().conn;
    // Reports what libpq has noticed so far; it doesn't ask the server, so a silent loss shows
    // only after the next traffic.
    return conn && PQstatus(conn) == CONNECTION_BAD;
}

bool PgConnection::beginReset() {
    State& s = state();
    // Only starts the reset, without blocking. The same PGconn is kept, so handle() stays valid.
    return s.conn && PQresetStart(s.conn) == 1;
}

PgConnection::ResetState PgConnection::pollReset() {
    State& s = state();
    if (!s.conn)
        return ResetState::Failed;
    switch (PQresetPoll(s.conn)) {
    case PGRES_POLLING_OK:
        break;
    case PGRES_POLLING_FAILED:
        return ResetState::Failed;
    // Still reading or writing: the caller waits for the socket and polls again.
    default:
        return ResetState::Waiting;
    }
    // A new session: nothing listens, nothing is prepared, the layouts are read again.
    ++s.session;
    s.channel.clear();
    s.notifications.clear();
    ++s.layout;
    return ResetState::Ready;
}

quint64 PgConnection::session() {
    return state().session;
}

void PgConnection::setBrokenHook(std::function<void()> hook) {
    state().brokenHook = std::move(hook);
}

PGconn* PgConnection::handle() {
    return state().conn;
}

QString PgConnection::identity() {
    return state().identity;
}

StoreError PgConnection::errorOf(const PGresult* result, const QString& context) {
    PGconn* conn = state().conn;
    QString message = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
    if (message.isEmpty() && conn)
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (!context.isEmpty())
        message += QStringLiteral(" (%1)").arg(context);
    const char* code = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString sqlState = code ? QString::fromLatin1(code) : QString();
    // Failures found by the client carry no SQLSTATE, so a lost connection gets one here that
    // fromPostgres() can tell apart.
    if (sqlState.isEmpty() && conn && PQstatus(conn) != CONNECTION_OK)
        sqlState = QStringLiteral("08006"); // the connection itself broke
    // 55P03 is PostgreSQL's lock_not_available, raised when the lock_timeout set in open() runs
    // out. The server's context comes before the statement text, so a relation it names is
    // preferred.
    if (sqlState == QLatin1String("55P03")) {
        const char* where = result ? PQresultErrorField(result, PG_DIAG_CONTEXT) : nullptr;
        return StoreError::lockTimeout(busyTable(QString::fromUtf8(where) + QLatin1Char('\n') + context),
                                       message);
    }
    return StoreError::fromPostgres(sqlState, message);
}

// Takes over the result: on success the caller gets it back and must clear it, on failure it is
// cleared here before the throw. A null result, as from a failed send, counts as a fatal error.
PGresult* PgConnection::checked(PGresult* result, const QString& context) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    collectNotifications();
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return result;
    // Built before PQclear(), because it reads the message and SQLSTATE out of the result, and
    // before the hook, which may change the connection's state.
    const StoreError error = errorOf(result, context);
    PQclear(result);
    if (broken() && state().brokenHook)
        state().brokenHook();
    throw error;
}

PGresult* PgConnection::await(const std::function<int(PGconn*)>& send) {
    State& s = state();
    PGconn* conn = s.conn;
    if (!conn || !send(conn))
        return nullptr;
    // Only the outermost wait calls the hook and resets the flag, so a wait begun inside the hook
    // neither recurses into it nor ends the outer one's waiting state.
    const bool outer = !s.waiting;
    s.waiting = true;
    // Waits on the socket in slices: a statement stuck behind another counter's lock leaves the windows
    // painted until the server answers or gives the lock up.
    while (PQisBusy(conn)) {
        pollfd fd{PQsocket(conn), POLLIN, 0};
        // Returns 0 when the slice passes without data, and only then does the hook run. An answer
        // that arrives sooner ends the wait without the slice's delay.
        const int ready = ::poll(&fd, 1, WaitSliceMs);
        if (ready > 0 && !PQconsumeInput(conn))
            break; // the connection broke: PQgetResult tells
        if (ready == 0 && outer && s.waitingHook)
            s.waitingHook();
    }
    if (outer)
        s.waiting = false;
    PGresult* kept = nullptr;
    // libpq accepts no new statement until this has returned null, so every result is fetched. The
    // last one is kept, except that a success doesn't replace an earlier fatal error.
    while (PGresult* r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        const bool failed = status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE;
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR && !failed) {
            PQclear(r); // the first failure is the one to tell
            continue;
        }
        if (kept)
            PQclear(kept);
        kept = r;
    }
    return kept;
}

void PgConnection::setWaitingHook(std::function<void()> hook) {
    state().waitingHook = std::move(hook);
}

bool PgConnection::waiting() {
    return state().waiting;
}

namespace {
// PQsendQuery uses the simple protocol, so the text may hold several statements separated by
// semicolons.
PGresult* execText(const QByteArray& sql) {
    return PgConnection::await([&sql](PGconn* conn) { return PQsendQuery(conn, sql.constData()); });
}
} // namespace

void PgConnection::exec(const QString& sql) {
    PGconn* conn = state().conn;
    if (!conn)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    // The statement goes along as context: it ends up in the error message and gives busyTable()
    // its fallback.
    PGresult* r = checked(execText(sql.toUtf8()), sql);
    noteResult(r);
    // Six characters are enough for the longest word, CREATE. Leading blanks and lower case don't
    // matter.
    const QByteArray head = sql.trimmed().left(6).toUpper().toLatin1();
    if (head.startsWith("CREATE") || head.startsWith("DROP") || head.startsWith("ALTER"))
        layoutChanged();
    PQclear(r);
}

bool PgConnection::inTransaction() {
    PGconn* conn = state().conn;
    // A broken connection has no transaction left: the server rolled it back when the session ended.
    const PGTransactionStatusType status = conn ? PQtransactionStatus(conn) : PQTRANS_UNKNOWN;
    // A failed transaction counts as one too, since it stays open until it is rolled back.
    return status != PQTRANS_IDLE && status != PQTRANS_UNKNOWN;
}

bool PgConnection::inFailedTransaction() {
    PGconn* conn = state().conn;
    return conn && PQtransactionStatus(conn) == PQTRANS_INERROR;
}

qint64 PgConnection::rowsOf(const QString& sql) {
    PGconn* conn = state().conn;
    if (!conn)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    PGresult* r = checked(execText(sql.toUtf8()), sql);
    // PQcmdTuples gives an empty text for commands without a row count, which becomes 0. Unlike
    // exec(), this leaves the change counters and the layout generation alone.
    const qint64 rows = QByteArray(PQcmdTuples(r)).toLongLong();
    PQclear(r);
    return rows;
}

qint64 PgConnection::totalChanges() {
    return state().total;
}

qint64 PgConnection::lastChanges() {
    return state().last;
}

void PgConnection::noteResult(const PGresult* result) {
    // Only writes count; a SELECT's row count is no change.
    const char* status = PQcmdStatus(const_cast<PGresult*>(result));
    const bool write = status && (qstrncmp(status, "INSERT", 6) == 0 || qstrncmp(status, "UPDATE", 6) == 0 ||
                                  qstrncmp(status, "DELETE", 6) == 0 || qstrncmp(status, "MERGE", 5) == 0);
    // For "UPDATE 3" this is "3", and for "INSERT 0 5" it is "5". Any other command notes 0, so
    // lastChanges() speaks of the latest noted statement and not of the last write.
    const char* rows = PQcmdTuples(const_cast<PGresult*>(result));
    noteChanges(write && rows && *rows ? QByteArray(rows).toLongLong() : 0);
}

void PgConnection::noteChanges(qint64 rows) {
    state().last = rows;
    state().total += rows;
}

quint64 PgConnection::layoutGeneration() {
    return state().layout;
}

void PgConnection::layoutChanged() {
    ++state().layout;
}

QString PgConnection::nextStatementName() {
    // The number isn't reset by a reconnection, so a name is not handed out twice while the
    // program runs.
    return QStringLiteral("nuvik_%1").arg(++state().statements);
}

void PgConnection::listen(const QString& channel) {
    // The channel is remembered only once LISTEN succeeded, as exec() throws otherwise. PostgreSQL
    // folds the unquoted name to lower case while collectNotifications() compares it exactly, so
    // pass a plain lower-case identifier.
    exec(QStringLiteral("LISTEN %1").arg(channel));
    state().channel = channel.toUtf8();
}

void PgConnection::unlisten() {
    State& s = state();
    if (!s.conn || s.channel.isEmpty())
        return;
    // Sent directly, past checked(), so a failure here neither throws nor runs the broken hook.
    PQclear(PQexec(s.conn, "UNLISTEN *"));
    s.channel.clear();
    s.notifications.clear();
}

int PgConnection::socket() {
    // A reset may bring another descriptor, so whoever watches this one must ask again afterwards.
    return state().conn ? PQsocket(state().conn) : -1;
}

bool PgConnection::consumeInput() {
    State& s = state();
    // Reads what has arrived without waiting for more; false means there is no connection or
    // reading failed.
    if (!s.conn || !PQconsumeInput(s.conn))
        return false;
    collectNotifications();
    return true;
}

QStringList PgConnection::takeNotifications() {
    QStringList taken;
    // The swap empties the shared list, so a payload is handed out once per collection.
    taken.swap(state().notifications);
    return taken;
}

void PgConnection::setNotificationHook(std::function<void()> hook) {
    state().hook = std::move(hook);
}
