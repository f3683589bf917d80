#pragma once
#include "store/Catalogue.h"
#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class PgStatement;
struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on the program's connection, kept by the table and query objects so that a move
// costs one bind and one step. The statement is always reset after its rows are read: a statement left
// half-read would pin a read snapshot and block VACUUM and DDL.
//
// The same statement runs on either engine: SQLite directly, PostgreSQL through PgStatement (which takes
// the same SQL, see PgSqlText). What only one engine speaks is asked of SqlDialect when building SQL.
class SqlStatement {
public:
    SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    ~SqlStatement();

    // The open SQLite connection; StoreError when the database is not open or is on PostgreSQL.
    static sqlite3* connection();
    // StoreError when no database is open.
    static void requireOpen();
    // Runs statements without results ("BEGIN", "VACUUM"); StoreError with SQLite's message on failure.
    static void exec(const QString& sql);
    static QString quoted(const QString& identifier);
    // The first column of the query's first row as an integer; 0 without a row or for NULL.
    static qint64 integer(const QString& sql, const QVariantList& binds = {});
    // The first column of every row of the query, as texts.
    static QStringList texts(const QString& sql, const QVariantList& binds = {});
    // Changes made through the connection so far; a cheap way to see whether anything was written.
    static qint64 totalChanges();
    // Rows changed by the last INSERT, UPDATE or DELETE.
    static qint64 changes();
    // True while a transaction is open on the connection.
    static bool inTransaction();
    // Runs work once the open transaction commits (at once when none is open); a rollback drops it. A
    // second call with the same key before the commit is the same work.
    static void afterCommit(const QString& key, std::function<void()> work);

    bool isPrepared() const { return m_stmt != nullptr || m_pg != nullptr; }
    // Prepares once; a prepared statement is kept as it is.
    void prepare(const QString& sql);
    void finalize();

    // Binds from position 1 on, after reset. Integers, doubles, booleans, texts, byte arrays and nulls.
    void bindAll(const QVariantList& values);
    void bind(int position, const QVariant& value);
    // True while a row is available.
    bool step();
    void reset();
    // Runs to the end and resets.
    void run();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;
    // The column's value in the shape the field type keeps (int, double, bool, QString, QByteArray).
    QVariant value(int column, FieldType type) const;
    // The value as SQLite stored it (integer -> qlonglong, real -> double, text, blob, null).
    QVariant storedValue(int column) const;
    int storageClass(int column) const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QString originTable(int column) const;
    QString originColumn(int column) const;

    int parameterCount() const;
    QString parameterName(int position) const;
    QString sql() const { return m_sql; }
    // The SQLite statement; nullptr on PostgreSQL.
    sqlite3_stmt* handle() const { return m_stmt; }

    [[noreturn]] static void fail(sqlite3* db, const QString& context = QString());

private:
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<PgStatement> m_pg;
    QString m_sql;
};
