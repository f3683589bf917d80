#include "store/PgConnection.h"

#include "store/StoreError.h"

#include <QByteArray>
#include <QList>

#include <libpq-fe.h>
#include <vector>

namespace {
struct State {
    PGconn* conn = nullptr;
    QString identity;
    qint64 total = 0;
    qint64 last = 0;
    quint64 layout = 0;
    quint64 statements = 0;
    QByteArray channel;
    QStringList notifications;
    std::function<void()> hook;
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
        if (n->be_pid != own && s.channel == n->relname) {
            // Kept once per payload: a program that never asks for them holds a short list, not a long one.
            const QString payload = QString::fromUtf8(n->extra);
            if (!s.notifications.contains(payload))
                s.notifications << payload;
            collected = true;
        }
        PQfreemem(n);
    }
    if (collected && s.hook)
        s.hook();
}
} // namespace

bool PgConnection::open(const AliasRegistry::ServerSettings& settings, QString* error) {
    close();
    // Keywords and values apart: nothing in the registry can add settings of its own to the connection.
    QList<QByteArray> keys, values;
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
    std::vector<const char*> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys.at(i).constData());
        v.push_back(values.at(i).constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = StoreError::explained(
                QStringLiteral("데이터베이스 서버에 연결하지 못했습니다.\r"
                               "databases.ini의 서버 설정과 서버가 켜져 있는지 확인하세요."),
                conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString());
        PQfinish(conn);
        return false;
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    State& s = state();
    s.conn = conn;
    s.identity = QStringLiteral("pgsql:%1:%2/%3")
                     .arg(QString::fromUtf8(PQhost(conn)), QString::fromUtf8(PQport(conn)),
                          QString::fromUtf8(PQdb(conn)));
    ++s.layout;
    return true;
}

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
    if (sqlState.isEmpty() && conn && PQstatus(conn) != CONNECTION_OK)
        sqlState = QStringLiteral("08006"); // the connection itself broke
    return StoreError::fromPostgres(sqlState, message);
}

PGresult* PgConnection::checked(PGresult* result, const QString& context) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    collectNotifications();
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return result;
    const StoreError error = errorOf(result, context);
    PQclear(result);
    throw error;
}

void PgConnection::exec(const QString& sql) {
    PGconn* conn = state().conn;
    if (!conn)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    PGresult* r = checked(PQexec(conn, sql.toUtf8().constData()), sql);
    noteResult(r);
    const QByteArray head = sql.trimmed().left(6).toUpper().toLatin1();
    if (head.startsWith("CREATE") || head.startsWith("DROP") || head.startsWith("ALTER"))
        layoutChanged();
    PQclear(r);
}

bool PgConnection::inTransaction() {
    PGconn* conn = state().conn;
    return conn && PQtransactionStatus(conn) != PQTRANS_IDLE;
}

bool PgConnection::inFailedTransaction() {
    PGconn* conn = state().conn;
    return conn && PQtransactionStatus(conn) == PQTRANS_INERROR;
}

qint64 PgConnection::rowsOf(const QString& sql) {
    PGconn* conn = state().conn;
    if (!conn)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    PGresult* r = checked(PQexec(conn, sql.toUtf8().constData()), sql);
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
    return QStringLiteral("nuvik_%1").arg(++state().statements);
}

void PgConnection::listen(const QString& channel) {
    exec(QStringLiteral("LISTEN %1").arg(channel));
    state().channel = channel.toUtf8();
}

void PgConnection::unlisten() {
    State& s = state();
    if (!s.conn || s.channel.isEmpty())
        return;
    PQclear(PQexec(s.conn, "UNLISTEN *"));
    s.channel.clear();
    s.notifications.clear();
}

int PgConnection::socket() {
    return state().conn ? PQsocket(state().conn) : -1;
}

bool PgConnection::consumeInput() {
    State& s = state();
    if (!s.conn || !PQconsumeInput(s.conn))
        return false;
    collectNotifications();
    return true;
}

QStringList PgConnection::takeNotifications() {
    QStringList taken;
    taken.swap(state().notifications);
    return taken;
}

void PgConnection::setNotificationHook(std::function<void()> hook) {
    state().hook = std::move(hook);
}
