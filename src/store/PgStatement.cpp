/*
 * Carries one SQL text through translation, preparation, binding, running and reading on the
 * shared connection. The constructor prepares the statement and asks the server for its parameter
 * and column types, and these types decide how bound values are written. Values and results travel
 * as text, except blobs bound to bytea parameters. The first step() fetches the complete result,
 * and later ones only advance the row index that the column readers use. An index of -1 means "not
 * run yet", and binding returns to that state. An empty statement name marks a plain query, which
 * has no description and takes no parameters.
 */
#include "store/PgStatement.h"

#include "store/PgConnection.h"
#include "store/PgSqlText.h"
#include "store/StoreError.h"

#include <QHash>
#include <libpq-fe.h>
#include <vector>

namespace {

// Type OIDs of the server's built-in types.
constexpr Oid BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26,
              Float4Oid = 700, Float8Oid = 701, NumericOid = 1700;

bool isIntegerType(Oid t) {
    return t == Int8Oid || t == Int2Oid || t == Int4Oid || t == OidOid;
}
bool isFloatType(Oid t) {
    return t == Float4Oid || t == Float8Oid;
}

// Throws rather than returning null, so callers can use the handle without a test. The destructor
// asks PgConnection directly, because it must not throw.
PGconn* connection() {
    PGconn* conn = PgConnection::handle();
    if (!conn)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    return conn;
}

// Names of tables and columns by their numbers, asked once per connection.
QString lookup(const char* sql, Oid table, int column) {
    static QHash<QString, QString> cache;
    // The first 12 characters are enough to tell the two queries apart ("SELECT relna" and "SELECT
    // attna"). The connection's identity is part of the key because the same OID can mean another
    // table in another database.
    const QString key = QString::fromLatin1(sql).left(12) + QString::number(table) + QLatin1Char('.') +
                        QString::number(column) + PgConnection::identity();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    // Column 0 stands for a question about the table itself, and then only the first value is
    // passed. Both byte arrays must outlive the call, since values only points into them.
    const QByteArray t = QByteArray::number(table), c = QByteArray::number(column);
    const char* values[2] = {t.constData(), c.constData()};
    PGresult* r = PQexecParams(connection(), sql, column ? 2 : 1, nullptr, values, nullptr, nullptr, 0);
    QString name;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        name = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    cache.insert(key, name);
    return name;
}

QByteArray numberText(double d) {
    return QByteArray::number(d, 'g', 17);
}

} // namespace

PgStatement::PgStatement(const QString& sql) {
    const PgSqlText::Translated t = PgSqlText::translate(sql);
    m_text = t.sql.toUtf8();
    m_parameterNames = t.parameterNames;
    PGconn* conn = connection();
    if (PgSqlText::isUtility(t.sql) && t.parameterNames.isEmpty())
        return; // run as a plain query at the first step
    // Utility statements that do have parameters also come here, since a plain query has no way to
    // carry values.
    m_name = PgConnection::nextStatementName().toLatin1();
    m_session = PgConnection::session();
    // No parameter types are given, so the server infers them from the statement. On failure
    // checked() throws with the caller's SQL, not the translated text, as its context.
    PQclear(PgConnection::checked(PQprepare(conn, m_name.constData(), m_text.constData(), 0, nullptr), sql));
    try {
        m_desc = PgConnection::checked(PQdescribePrepared(conn, m_name.constData()), sql);
    } catch (...) {
        m_name.clear();
        throw;
    }
    const int n = PQnparams(m_desc);
    for (int i = 0; i < n; ++i)
        m_parameterTypes << PQparamtype(m_desc, i);
    while (m_parameterNames.size() < n)
        m_parameterNames << QString();
    // Each parameter starts as NULL, so one that is never bound is sent as NULL, as in SQLite.
    m_values = QList<QByteArray>(n);
    m_nulls = QList<bool>(n, true);
    m_formats = QList<int>(n, 0);
}

// reset() frees only the rows; the description from the constructor lasts as long as the object
// and is freed here.
PgStatement::~PgStatement() {
    reset();
    if (m_desc)
        PQclear(m_desc);
    PGconn* conn = PgConnection::handle();
    // A failed transaction refuses even this; the name then lives until the connection closes. A session
    // since lost took it with it.
    if (conn && !m_name.isEmpty() && m_session == PgConnection::session() &&
        PQtransactionStatus(conn) != PQTRANS_INERROR)
        PQclear(PQexec(conn, QByteArray("DEALLOCATE " + m_name).constData()));
}

// The old bytes stay in m_values, but the null flag takes precedence when step() builds its
// argument list.
void PgStatement::clearBindings() {
    reset();
    for (int i = 0; i < m_nulls.size(); ++i) {
        m_nulls[i] = true;
        m_formats[i] = 0;
    }
}

void PgStatement::bind(int position, const QVariant& value) {
    // Positions count from 1. A plain query has no value slots, so binding to it throws for every
    // position.
    const int i = position - 1;
    if (i < 0 || i >= m_values.size())
        throw StoreError(QStringLiteral("column index out of range (%1)").arg(QString::fromUtf8(m_text)));
    // Dropping the result makes the next step() run the statement again with the new value. The
    // format returns to text because an earlier blob may have left this slot binary.
    reset();
    m_formats[i] = 0;
    if (!value.isValid() || value.isNull()) {
        m_nulls[i] = true;
        return;
    }
    m_nulls[i] = false;
    const Oid type = m_parameterTypes.at(i);
    QByteArray& out = m_values[i];
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A boolean parameter gets t or f; any other type gets 1 or 0, since an integer parameter
        // cannot read a letter.
        out =
            type == BoolOid ? QByteArray(value.toBool() ? "t" : "f") : QByteArray(value.toBool() ? "1" : "0");
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        out = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Large whole numbers need the integer route: 1e17 would otherwise be written as "1e+17",
        // which the server does not read as an integer. With it the text is 100000000000000000.
        const double d = value.toDouble();
        // A whole number compares with an integer column as SQLite compares it.
        out = isIntegerType(type) && d == double(qint64(d)) ? QByteArray::number(qint64(d)) : numberText(d);
        break;
    }
    case QMetaType::QByteArray:
        out = value.toByteArray();
        // Format 1 sends the bytes raw, zero bytes included, with the length that step() passes
        // along. For other parameter types they are sent as text.
        if (type == ByteaOid)
            m_formats[i] = 1;
        break;
    default:
        out = value.toString().toUtf8();
        if (isIntegerType(type) || isFloatType(type) || type == NumericOid) {
            // A text that is not a number equals no number, as in SQLite.
            bool ok = false;
            // Only the test uses the trimmed copy; the text is sent as it was given. For an
            // integer parameter "12" stays, while "abc" becomes NULL, because the server would
            // reject it with an error instead of just finding no row.
            out.trimmed().toDouble(&ok);
            if (!ok)
                m_nulls[i] = true;
        }
        break;
    }
}

bool PgStatement::step() {
    // With two rows the calls return true, true, false, and then false until reset(); a finished
    // statement does not start again by itself. A statement without rows, such as a plain INSERT,
    // runs and returns false at once.
    if (m_row < 0) {
        PGconn* conn = connection();
        // The connection was made again since (ServerLink): the new session knows nothing of the statement.
        if (!m_name.isEmpty() && m_session != PgConnection::session()) {
            PQclear(PgConnection::checked(PQprepare(conn, m_name.constData(), m_text.constData(), 0, nullptr),
                                          QString::fromUtf8(m_text)));
            // Set only after the server has accepted the statement, so that a failed attempt is
            // repeated at the next step.
            m_session = PgConnection::session();
        }
        PGresult* r;
        if (m_name.isEmpty()) {
            r = PgConnection::await([this](PGconn* c) { return PQsendQuery(c, m_text.constData()); });
        } else {
            const int n = int(m_values.size());
            // These arrays only point into m_values. A null pointer is how libpq is told of NULL,
            // whatever bytes the slot still holds.
            std::vector<const char*> values(static_cast<size_t>(n));
            std::vector<int> lengths(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                values[size_t(i)] = m_nulls.at(i) ? nullptr : m_values.at(i).constData();
                lengths[size_t(i)] = int(m_values.at(i).size());
            }
            r = PgConnection::await([&](PGconn* c) {
                return PQsendQueryPrepared(c, m_name.constData(), n, values.data(), lengths.data(),
                                           m_formats.constData(), 0);
            });
        }
        // When this throws, m_row is still -1 and m_result still null: the readers see no row, and
        // another step() runs the statement again.
        m_result = PgConnection::checked(r, QString::fromUtf8(m_text));
        PgConnection::noteResult(m_result);
        if (m_name.isEmpty()) {
            // Layout statements without parameters come through as plain queries, so the check is
            // made only for those. Raising the counter tells holders of cached table layouts that
            // theirs may be out of date.
            const QByteArray head = m_text.trimmed().left(6).toUpper();
            if (head.startsWith("CREATE") || head.startsWith("DROP") || head.startsWith("ALTER"))
                PgConnection::layoutChanged();
        }
        m_rows = PQntuples(m_result);
        m_row = 0;
    } else if (m_row < m_rows) {
        ++m_row;
    }
    return m_row < m_rows;
}

// Bound values are kept, so step() can run again with the same ones. Pointers obtained from raw()
// are invalid from here on.
void PgStatement::reset() {
    if (m_result)
        PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    m_rows = 0;
}

// Null stands for SQL NULL as well as for no current row (before the first step or past the last
// one). The readers below therefore answer 0 or empty in all these cases. The text belongs to
// m_result and must not be freed.
const char* PgStatement::raw(int column) const {
    if (!m_result || m_row < 0 || m_row >= m_rows || PQgetisnull(m_result, m_row, column))
        return nullptr;
    return PQgetvalue(m_result, m_row, column);
}

unsigned PgStatement::typeOf(int column) const {
    // Before the first step the description answers, so the column types of a prepared statement
    // are known without running it. A plain query has neither yet and gives 0, as columnCount()
    // also does.
    const PGresult* r = m_result ? m_result : m_desc;
    return r ? PQftype(r, column) : 0;
}

int PgStatement::columnCount() const {
    const PGresult* r = m_result ? m_result : m_desc;
    return r ? PQnfields(r) : 0;
}

bool PgStatement::isNull(int column) const {
    return raw(column) == nullptr;
}

qint64 PgStatement::int64(int column) const {
    const char* p = raw(column);
    if (!p)
        return 0;
    if (typeOf(column) == BoolOid)
        return *p == 't' ? 1 : 0;
    bool ok = false;
    // Text that is not a whole number is read as a double and cut: a NUMERIC 12.7 gives 12. Trying
    // the integer first keeps large values exact that a double would round.
    const qint64 v = QByteArray(p).toLongLong(&ok);
    return ok ? v : qint64(QByteArray(p).toDouble());
}

double PgStatement::real(int column) const {
    const char* p = raw(column);
    if (!p)
        return 0;
    if (typeOf(column) == BoolOid)
        return *p == 't' ? 1 : 0;
    return QByteArray(p).toDouble();
}

QString PgStatement::text(int column) const {
    const char* p = raw(column);
    if (!p)
        return QString();
    // A bytea value arrives in its escaped text form and has to be decoded before its bytes can be
    // read as UTF-8.
    if (typeOf(column) == ByteaOid)
        return QString::fromUtf8(bytes(column));
    return QString::fromUtf8(p, PQgetlength(m_result, m_row, column));
}

QByteArray PgStatement::bytes(int column) const {
    const char* p = raw(column);
    if (!p)
        return QByteArray();
    if (typeOf(column) != ByteaOid)
        return QByteArray(p, PQgetlength(m_result, m_row, column));
    size_t length = 0;
    // libpq allocates the decoded buffer, so it is copied first and then released with PQfreemem.
    // The text \x4142, for example, becomes the two bytes "AB".
    unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &length);
    QByteArray out(reinterpret_cast<const char*>(b), qsizetype(length));
    PQfreemem(b);
    return out;
}

int PgStatement::storageClass(int column) const {
    if (isNull(column))
        return 5;
    const Oid t = typeOf(column);
    if (isIntegerType(t) || t == BoolOid)
        return 1;
    if (isFloatType(t))
        return 2;
    if (t == NumericOid)
        return QByteArray(raw(column)).contains('.') ? 2 : 1;
    return t == ByteaOid ? 4 : 3;
}

QVariant PgStatement::storedValue(int column) const {
    switch (storageClass(column)) {
    case 1:
        // Booleans take this way too and come out as 0 or 1, not as a bool. Types without a class
        // of their own, such as dates, are returned as text.
        return QVariant(qlonglong(int64(column)));
    case 2:
        return QVariant(real(column));
    case 3:
        return QVariant(text(column));
    case 4:
        return QVariant(bytes(column));
    default:
        return QVariant();
    }
}

QString PgStatement::columnName(int column) const {
    const PGresult* r = m_result ? m_result : m_desc;
    return r ? QString::fromUtf8(PQfname(r, column)) : QString();
}

QString PgStatement::declaredType(int column) const {
    const Oid t = typeOf(column);
    if (isIntegerType(t))
        return QStringLiteral("INTEGER");
    if (isFloatType(t))
        return QStringLiteral("REAL");
    if (t == BoolOid)
        return QStringLiteral("BOOLEAN");
    if (t == ByteaOid)
        return QStringLiteral("BLOB");
    // An expression belongs to no table, so PQftable gives 0 and the declared type stays empty.
    if (t == NumericOid) // a stored DECIMAL column; sum() of integers is typed by its values, as in SQLite
        return PQftable(m_result ? m_result : m_desc, column) ? QStringLiteral("NUMERIC") : QString();
    return QStringLiteral("TEXT");
}

QString PgStatement::originTable(int column) const {
    const PGresult* r = m_result ? m_result : m_desc;
    const Oid table = r ? PQftable(r, column) : 0;
    // A computed column such as count(*) has no table behind it, and its origin is empty without
    // asking the server.
    if (!table)
        return QString();
    return lookup("SELECT relname FROM pg_class WHERE oid = $1::oid", table, 0);
}

QString PgStatement::originColumn(int column) const {
    const PGresult* r = m_result ? m_result : m_desc;
    const Oid table = r ? PQftable(r, column) : 0;
    if (!table)
        return QString();
    // The number passed is the column's place in its table, not in the result. For "SELECT name AS
    // n" this returns name, while columnName() returns n.
    return lookup("SELECT attname FROM pg_attribute WHERE attrelid = $1::oid AND attnum = $2::int", table,
                  PQftablecol(r, column));
}

int PgStatement::parameterCount() const {
    return int(m_values.size());
}

QString PgStatement::parameterName(int position) const {
    // value() gives an empty string for a position outside the list, the same answer as for an
    // unnamed parameter. Names include their colon.
    return m_parameterNames.value(position - 1);
}
