/*
 * Runs a private PostgreSQL server in a temporary directory, one for the whole test program. The
 * first instance() call creates the cluster and starts the server; tests then create and drop
 * databases through admin(). The server programs go through run(), which gives up root when needed
 * and turns a failure into an exception. A detached shell process cleans up if the program dies
 * without running the destructor.
 */
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString BinDir = QStringLiteral("/usr/lib/postgresql/15/bin");

// Checks up front, so a missing installation is reported by path instead of as a process that
// failed to start.
QString binary(const QString& name) {
    const QString path = QDir(BinDir).filePath(name);
    if (!QFileInfo(path).isExecutable())
        throw std::runtime_error(
            QStringLiteral("PostgreSQL server program missing: %1 (the launcher installs "
                           "postgresql)")
                .arg(path)
                .toStdString());
    return path;
}

// initdb and the server refuse to run as root.
struct Unprivileged {
    uid_t uid = 0;
    gid_t gid = 0;
    bool needed = false;
};
Unprivileged unprivileged() {
    Unprivileged u;
    // Without root there is nothing to give up, and needed stays false, so run() and the
    // constructor skip the change of user.
    if (geteuid() != 0)
        return u;
    const passwd* pw = getpwnam("nobody");
    if (!pw)
        throw std::runtime_error("running as root and there is no user 'nobody' to run the test server");
    u.uid = pw->pw_uid;
    u.gid = pw->pw_gid;
    u.needed = true;
    return u;
}
} // namespace

PgServer& PgServer::instance() {
    // If the constructor throws, the static stays uninitialised and the next call tries again.
    static PgServer server;
    return server;
}

void PgServer::run(const QString& program, const QStringList& arguments) {
    QProcess p;
    const Unprivileged u = unprivileged();
    if (u.needed)
        p.setChildProcessModifier([u] {
            // Groups are changed before the user, because the process may no longer change them
            // once it has stopped being root. Exit code 126 makes run() report the failure instead
            // of starting the program as root.
            if (setgroups(0, nullptr) != 0 || setgid(u.gid) != 0 || setuid(u.uid) != 0)
                _exit(126);
        });
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The caller's current directory may be closed to 'nobody'; this one has been handed over.
    p.setWorkingDirectory(m_dir.path());
    p.start(program, arguments);
    // A timeout of 60 seconds, a crash and a nonzero exit code all end in the same exception,
    // which carries the program's merged output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAll())).toStdString());
}

PgServer::PgServer() {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory for the test server");
    const QString initdb = binary(QStringLiteral("initdb"));
    binary(QStringLiteral("pg_ctl")); // missing: a failure before initdb runs
    const Unprivileged u = unprivileged();
    // The temporary directory is open to its owner only, so initdb could not create "data" in it
    // as another user.
    if (u.needed && ::chown(QFile::encodeName(m_dir.path()).constData(), u.uid, u.gid) != 0)
        throw std::runtime_error("cannot hand the test server's directory to 'nobody'");
    const QString data = QDir(m_dir.path()).filePath(QStringLiteral("data"));
    run(initdb, {QStringLiteral("-D"), data, QStringLiteral("-U"), user(), QStringLiteral("-A"),
                 QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                 QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
    // Comes before the watcher, which finds the server through the postmaster.pid file that a
    // running server keeps.
    start();
    // A test program that aborts skips the destructor: a watcher stops the server and removes its directory
    // once the program is gone.
    QProcess::startDetached(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 1; done; "
                        "pid=$(head -n1 \"$2/data/postmaster.pid\" 2>/dev/null) && "
                        "kill -QUIT \"$pid\"; n=0; while [ -e \"$2/data/postmaster.pid\" ] && "
                        "[ $n -lt 20 ]; do sleep 0.5; n=$((n+1)); done; rm -rf \"$2\""),
         QStringLiteral("watch"), QString::number(QCoreApplication::applicationPid()), m_dir.path()});
}

// Also brings the server back after stopAbruptly(), on the same data, socket directory and port.
// The empty listen_addresses leaves only the Unix socket, and -w returns once the server accepts
// connections.
void PgServer::start() {
    const QString data = QDir(m_dir.path()).filePath(QStringLiteral("data"));
    // Durability is the server's business, not the tests': fsync off keeps a test program in seconds. A
    // stop by the test itself is recovered from the server's log, which fsync off does not change.
    run(binary(QStringLiteral("pg_ctl")),
        {QStringLiteral("-D"), data, QStringLiteral("-l"), QDir(m_dir.path()).filePath(QStringLiteral("log")),
         QStringLiteral("-w"), QStringLiteral("-o"),
         QStringLiteral("-k %1 -p %2 -c listen_addresses= -c fsync=off -c full_page_writes=off "
                        "-c synchronous_commit=off")
             .arg(m_dir.path(), port()),
         QStringLiteral("start")});
}

// Immediate mode skips the shutdown checkpoint, so the next start() goes through recovery as after
// a crash.
void PgServer::stopAbruptly() {
    run(binary(QStringLiteral("pg_ctl")),
        {QStringLiteral("-D"), QDir(m_dir.path()).filePath(QStringLiteral("data")), QStringLiteral("-m"),
         QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

PgServer::~PgServer() {
    // An exception leaving a destructor would end the program, so a failed stop is swallowed.
    try {
        run(QDir(BinDir).filePath(QStringLiteral("pg_ctl")),
            {QStringLiteral("-D"), QDir(m_dir.path()).filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    } catch (const std::exception&) {
        // The directory goes anyway; a server left without it stops at its next check.
    }
}

// Connects to the "postgres" database, since a database cannot be dropped over a connection to
// itself. The error is copied and the connection closed before anything is thrown.
void PgServer::admin(const QString& sql) {
    const QByteArray conninfo =
        QStringLiteral("host=%1 port=%2 user=%3 dbname=postgres").arg(socketDir(), port(), user()).toUtf8();
    PGconn* conn = PQconnectdb(conninfo.constData());
    QString error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = QString::fromUtf8(PQerrorMessage(conn));
    } else {
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    PQfinish(conn);
    if (!error.isEmpty())
        throw std::runtime_error((sql + QStringLiteral(": ") + error).toStdString());
}

QString PgServer::createDatabase() {
    // Process id plus a counter raised before use: process 4711 gets shop_4711_3 when m_next was
    // 2.
    const QString name = QStringLiteral("shop_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_next);
    admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'").arg(name));
    return name;
}

void PgServer::dropDatabase(const QString& name) {
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}
