#pragma once
#include "Catalogue.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on the program's connection, kept by the table and query objects so that a move
// costs one bind and one step. The statement is always reset after its rows are read: a statement left
// half-read would pin a read snapshot and block VACUUM and DDL.
class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    ~SqlStatement();

    // The open connection; StoreError when the database is not open.
    static sqlite3* connection();
    // Runs statements without results ("BEGIN", "VACUUM"); StoreError with SQLite's message on failure.
    static void exec(const QString& sql);
    static QString quoted(const QString& identifier);
    // Changes made through the connection so far; a cheap way to see whether anything was written.
    static qint64 totalChanges();

    bool isPrepared() const { return m_stmt != nullptr; }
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
    sqlite3_stmt* handle() const { return m_stmt; }

    [[noreturn]] static void fail(sqlite3* db, const QString& context = QString());

private:
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};
