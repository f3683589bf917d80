#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

typedef struct pg_result PGresult;

// One statement prepared on the PostgreSQL connection, in the shape SqlStatement offers: bind, step through
// the rows, read columns. The statement runs at the first step and its rows are read from the one result;
// reset() forgets the result. Utility statements (VACUUM, BEGIN, CREATE ...) are run as plain queries.
class PgStatement {
public:
    explicit PgStatement(const QString& sql);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    void clearBindings();
    void bind(int position, const QVariant& value);
    bool step();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;
    QVariant storedValue(int column) const;
    // SQLite's storage class of the value (1 integer, 2 float, 3 text, 4 blob, 5 null).
    int storageClass(int column) const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QString originTable(int column) const;
    QString originColumn(int column) const;
    int parameterCount() const;
    QString parameterName(int position) const;

private:
    const char* raw(int column) const;
    unsigned typeOf(int column) const;

    QByteArray m_name;     // the prepared statement's, empty for a plain query
    quint64 m_session = 0; // the connection's session it was prepared in
    QByteArray m_text;     // the translated SQL
    PGresult* m_desc = nullptr;
    PGresult* m_result = nullptr;
    int m_row = -1;
    int m_rows = 0;
    QStringList m_parameterNames;
    QList<unsigned> m_parameterTypes;
    QList<QByteArray> m_values;
    QList<bool> m_nulls;
    QList<int> m_formats;
};
