#pragma once
#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of the test program's own: made with initdb in a temporary directory the first time
// a test asks for it, listening only on a Unix socket there, and stopped and removed when the program
// ends. Where the tests run as root the server runs as the unprivileged user "nobody". Each test gets a
// database of its own. Missing server programs are a failure (std::runtime_error), never a skip.
class PgServer {
public:
    static PgServer& instance();
    ~PgServer();

    QString socketDir() const { return m_dir.path(); }
    QString port() const { return QStringLiteral("5432"); }
    QString user() const { return QStringLiteral("nuvik"); }
    // A new empty database; its name.
    QString createDatabase();
    void dropDatabase(const QString& name);
    // Stops the server as a power cut or a crash would (pg_ctl stop -m immediate): every connection breaks,
    // nothing uncommitted survives. start() brings it back on the same directory, recovering its log.
    void stopAbruptly();
    void start();

private:
    PgServer();
    void run(const QString& program, const QStringList& arguments);
    void admin(const QString& sql);

    QTemporaryDir m_dir;
    int m_next = 0;
};
