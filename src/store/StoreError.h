#pragma once
#include <QString>
#include <stdexcept>

class QSqlError;

// A failure of the table store that stops what the program was doing; message() is shown to the user as is.
// Failures that SQLite or the system report by a code carry a Korean explanation of what went wrong (the
// disk is full, the file is read-only, another program holds the database, the file is damaged) first and
// the technical text after it, so the operator knows what to do and the dealer still sees the cause.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
    // SQLite's (extended) result code, 0 when the failure did not come from SQLite.
    int sqliteCode() const { return m_sqliteCode; }
    // PostgreSQL's SQLSTATE ("40001"), empty when the failure did not come from the server.
    const QString& sqlState() const { return m_sqlState; }
    // True when the failure came from another connection's work at the same moment (the database was
    // busy or locked, a serialization or deadlock conflict): nothing of the group was kept, and running
    // the whole group again may well succeed.
    bool retryable() const { return m_retryable; }
    void setRetryable(bool retryable) { m_retryable = retryable; }

    // The server gave up waiting for a lock another counter holds on the table (SQLSTATE 55P03); table
    // empty when the server does not say. Retryable: the other counter's work ends sooner or later.
    static StoreError lockTimeout(const QString& table, const QString& technical);
    bool isLockTimeout() const { return m_sqlState == QLatin1String("55P03"); }

    // From an SQLite result code and SQLite's own text.
    static StoreError fromSqlite(int resultCode, const QString& technical);
    // From a PostgreSQL SQLSTATE and the server's own text.
    static StoreError fromPostgres(const QString& sqlState, const QString& technical);
    // From a failure of Qt's SQLite driver (opening the file, a query of the set-up).
    static StoreError fromSqlError(const QSqlError& error, const QString& context = QString());
    // From an errno of the operating system and its text.
    static StoreError fromSystem(int errorNumber, const QString& technical);

    // The Korean explanation that begins the message of a failure for a lost server connection.
    static QString connectionLost();
    bool isConnectionLost() const {
        return m_sqlState.startsWith(QLatin1String("08")) || m_sqlState.startsWith(QLatin1String("57"));
    }

    // The Korean explanation of an SQLite result code; empty for codes the operator cannot act on.
    static QString explainSqlite(int resultCode);
    // The Korean explanation of an SQLSTATE; empty for the ones the operator cannot act on.
    static QString explainPostgres(const QString& sqlState);
    // The Korean explanation of an errno; empty for the ones without one.
    static QString explainSystem(int errorNumber);
    // The explanation, a blank line, then the technical text; the technical text alone without one.
    static QString explained(const QString& explanation, const QString& technical);
    // The text of a Qt SQL error with the Korean explanation of its SQLite code in front.
    static QString textOf(const QSqlError& error, const QString& context = QString());

private:
    QString m_message;
    int m_sqliteCode = 0;
    QString m_sqlState;
    bool m_retryable = false;
};
