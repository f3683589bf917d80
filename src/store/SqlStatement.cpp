/*
 * Runs one SQL statement on whichever engine is open: prepare() builds either a PgStatement in
 * m_pg or an sqlite3_stmt in m_stmt, and the later calls go to the one that exists. prepare()
 * therefore comes before binding, stepping and reading; bindAll() rewinds and binds, step() walks
 * the rows, the column readers look at the row step() stopped on, and reset() ends the read. The
 * static helpers work on the program-wide connection, and exec() also decides when the work queued
 * by afterCommit() runs. Failures reported by SQLite leave as StoreError.
 */
#include "store/SqlStatement.h"

#include "platform/CodePage.h"
#include "store/Database.h"
#include "store/PgConnection.h"
#include "store/PgSqlText.h"
#include "store/PgStatement.h"
#include "store/StoreError.h"

#include <QMap>
#include <sqlite3.h>
#include <utility>

namespace {
// Typed text is stored and searched composed (NFC), whichever box or query it came through.
QVariant composedText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Equal text returns the given variant itself, so a string that is already composed is not
    // wrapped in a new QVariant.
    const QString composed = CodePage::composed(text);
    return composed == text ? value : QVariant(composed);
}
} // namespace

// The constructors and the destructor are defined here because the header only forward-declares
// PgStatement, and unique_ptr needs the complete type to destroy it.
SqlStatement::SqlStatement() = default;

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_stmt(other.m_stmt), m_pg(std::move(other.m_pg)), m_sql(std::move(other.m_sql)) {
    // Without this both destructors would finalize the same sqlite3_stmt. m_pg needs no such line,
    // since a moved-from unique_ptr is null.
    other.m_stmt = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    // Moving a statement onto itself must do nothing, because finalize() would destroy the very
    // statement that is to be kept.
    if (this != &other) {
        finalize();
        m_stmt = other.m_stmt;
        m_pg = std::move(other.m_pg);
        m_sql = std::move(other.m_sql);
        other.m_stmt = nullptr;
    }
    return *this;
}

SqlStatement::~SqlStatement() {
    finalize();
}

void SqlStatement::requireOpen() {
    if (!Database::isOpen())
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
}

// SQLite keeps this number until the next INSERT, UPDATE or DELETE completes, so it has to be read
// before any other write on the connection.
qint64 SqlStatement::changes() {
    if (PgConnection::isOpen())
        return PgConnection::lastChanges();
    sqlite3* db = Database::isOpen() ? Database::handle() : nullptr;
    return db ? sqlite3_changes64(db) : 0;
}

bool SqlStatement::inTransaction() {
    if (PgConnection::isOpen())
        return PgConnection::inTransaction();
    // SQLite leaves autocommit mode at BEGIN and returns to it when the transaction ends, so the
    // negated flag is the answer.
    sqlite3* db = Database::isOpen() ? Database::handle() : nullptr;
    return db && !sqlite3_get_autocommit(db);
}

sqlite3* SqlStatement::connection() {
    if (PgConnection::isOpen())
        throw StoreError(QStringLiteral("이 작업은 내장 데이터베이스(SQLite)에서만 할 수 있습니다."));
    sqlite3* db = Database::isOpen() ? Database::handle() : nullptr;
    if (!db)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    return db;
}

void SqlStatement::fail(sqlite3* db, const QString& context) {
    if (!db)
        throw StoreError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    // Message and extended code describe the latest call on the connection, so nothing else may be
    // run on db between the failure and this point.
    QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (!context.isEmpty())
        message += QStringLiteral(" (%1)").arg(context);
    throw StoreError::fromSqlite(sqlite3_extended_errcode(db), message);
}

qint64 SqlStatement::integer(const QString& sql, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(sql);
    st.bindAll(binds);
    // step() is tested first, so no column is read without a row. "SELECT max(x)" on an empty
    // table does give a row, but with NULL in it, which isNull() turns into 0.
    const qint64 value = st.step() && !st.isNull(0) ? st.int64(0) : 0;
    st.reset();
    return value;
}

QStringList SqlStatement::texts(const QString& sql, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(sql);
    st.bindAll(binds);
    QStringList values;
    while (st.step())
        values << st.text(0);
    st.reset();
    return values;
}

namespace {
// Work waiting for the open transaction, shared by the whole program like the connection itself. A
// QMap runs it in the order of the keys, not in the order it was queued.
QMap<QString, std::function<void()>> s_afterCommit;
}

void SqlStatement::afterCommit(const QString& key, std::function<void()> work) {
    // insert() replaces an entry with the same key, so of several calls before the commit the last
    // work given is the one that runs.
    if (inTransaction())
        s_afterCommit.insert(key, std::move(work));
    else
        work();
}

void SqlStatement::exec(const QString& sql) {
    // The whole text is compared, in any letter case, so the queue is handled when a transaction
    // ends through the bare word COMMIT or ROLLBACK. "ROLLBACK TO x" leaves the queue alone, as
    // the transaction is still open then.
    const bool ending = sql.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0;
    if (sql.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
        s_afterCommit.clear();
    if (PgConnection::isOpen()) {
        PgConnection::exec(PgSqlText::translate(sql).sql);
    } else {
        sqlite3* db = connection();
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(db, sql);
    }
    // On SQLite a COMMIT that fails has thrown above, so the queue is still there for a second
    // COMMIT or for the ROLLBACK that drops it.
    if (ending && !inTransaction()) {
        // The queue is emptied before the work runs, so work that calls afterCommit() or commits a
        // transaction of its own neither changes the map being walked nor runs twice.
        const QMap<QString, std::function<void()>> work = std::exchange(s_afterCommit, {});
        for (const auto& each : work)
            each();
    }
}

// Doubles the quotes inside the name, as SQL asks: a"b becomes "a""b".
QString SqlStatement::quoted(const QString& identifier) {
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// SQLite counts from the opening of the connection, so two values can be compared only within one
// connection.
qint64 SqlStatement::totalChanges() {
    if (PgConnection::isOpen())
        return PgConnection::totalChanges();
    sqlite3* db = Database::isOpen() ? Database::handle() : nullptr;
    return db ? sqlite3_total_changes64(db) : 0;
}

void SqlStatement::prepare(const QString& sql) {
    // A second text is ignored without an error; finalize() has to come first to give the object
    // other SQL.
    if (isPrepared())
        return;
    if (PgConnection::isOpen()) {
        // Tested here so that an empty text gives the same error as in the SQLite branch below.
        if (PgSqlText::splitStatements(sql).isEmpty()) // only blanks or comments
            throw StoreError(QStringLiteral("The SQL text is empty."));
        m_pg = std::make_unique<PgStatement>(sql);
        m_sql = sql;
        return;
    }
    sqlite3* db = connection();
    const QByteArray utf8 = sql.toUtf8();
    // The persistent flag tells SQLite that the statement will be kept for long. No tail pointer
    // is passed, so sql must hold a single statement: text after the first one is not compiled.
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           nullptr) != SQLITE_OK) {
        // Keeps isPrepared() false after a failure, so that prepare() can be tried again.
        m_stmt = nullptr;
        fail(db);
    }
    if (!m_stmt) // only blanks or comments
        throw StoreError(QStringLiteral("The SQL text is empty."));
    m_sql = sql;
}

// May be called repeatedly, as both pointers are null afterwards. m_sql keeps the old text until
// the next prepare().
void SqlStatement::finalize() {
    m_pg.reset();
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void SqlStatement::bindAll(const QVariantList& values) {
    if (m_pg) {
        m_pg->reset();
        // This path does not go through bind(), so the text is composed here. Positions start at
        // 1: values.at(0) goes to position 1.
        for (int i = 0; i < values.size(); ++i)
            m_pg->bind(i + 1, composedText(values.at(i)));
        return;
    }
    // SQLite refuses to bind while a statement is still running. A reset keeps the earlier
    // bindings, so a list shorter than the parameters would leave the rest with the values of the
    // last run.
    sqlite3_reset(m_stmt);
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void SqlStatement::bind(int position, const QVariant& given) {
    const QVariant value = composedText(given);
    if (m_pg)
        return m_pg->bind(position, value);
    int rc = SQLITE_OK;
    // A variant that holds a null QString is not itself null in Qt 6, so it goes on to the default
    // case as text instead of becoming NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, position, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is gone when
            // the case ends. The text below is copied for the same reason.
            rc = sqlite3_bind_blob64(m_stmt, position, b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Types without a case of their own, such as QDate, are stored as the text
            // QVariant::toString() makes of them.
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, position, t.constData(), sqlite3_uint64(t.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    // A position outside 1 to parameterCount() ends here too, as SQLITE_RANGE.
    if (rc != SQLITE_OK)
        fail(sqlite3_db_handle(m_stmt), m_sql);
}

bool SqlStatement::step() {
    if (m_pg)
        return m_pg->step();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // The caller has to stop at the first false, since another sqlite3_step would run the
    // statement from the start.
    if (rc == SQLITE_DONE)
        return false;
    // The error must be read before the reset replaces it.
    sqlite3* db = sqlite3_db_handle(m_stmt);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
    sqlite3_reset(m_stmt);
    throw StoreError::fromSqlite(code, message);
}

void SqlStatement::reset() {
    if (m_pg)
        m_pg->reset();
    // The result is ignored because sqlite3_reset repeats the error of the last step, which step()
    // has already thrown.
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

void SqlStatement::run() {
    while (step()) {
    }
    reset();
}

int SqlStatement::columnCount() const {
    if (m_pg)
        return m_pg->columnCount();
    return sqlite3_column_count(m_stmt);
}
bool SqlStatement::isNull(int column) const {
    if (m_pg)
        return m_pg->isNull(column);
    // Has to be asked before the value is read as another type: after such a conversion SQLite
    // does not define the answer. value() keeps to this order.
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
qint64 SqlStatement::int64(int column) const {
    if (m_pg)
        return m_pg->int64(column);
    return sqlite3_column_int64(m_stmt, column);
}
double SqlStatement::real(int column) const {
    if (m_pg)
        return m_pg->real(column);
    return sqlite3_column_double(m_stmt, column);
}
int SqlStatement::storageClass(int column) const {
    if (m_pg)
        return m_pg->storageClass(column);
    return sqlite3_column_type(m_stmt, column);
}

QString SqlStatement::text(int column) const {
    if (m_pg)
        return m_pg->text(column);
    // The text comes before its length, because this call may convert the value to UTF-8 and
    // sqlite3_column_bytes must measure the result. The explicit length also keeps characters
    // after an embedded zero.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QByteArray SqlStatement::bytes(int column) const {
    if (m_pg)
        return m_pg->bytes(column);
    // SQLite gives a null pointer for a blob of length zero as well, so it and NULL both come back
    // as an empty array; isNull() tells them apart.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    return p ? QByteArray(p, sqlite3_column_bytes(m_stmt, column)) : QByteArray();
}

QVariant SqlStatement::value(int column, FieldType type) const {
    if (isNull(column))
        return QVariant();
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        // Integer fields are held as int, so their values must fit 32 bits; storedValue() returns
        // all 64.
        return QVariant(int(int64(column)));
    case FieldType::Float:
        return QVariant(real(column));
    case FieldType::Boolean:
        return QVariant(int64(column) != 0);
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(text(column));
    case FieldType::Blob:
    case FieldType::Graphic:
        return QVariant(bytes(column));
    }
    return storedValue(column);
}

QVariant SqlStatement::storedValue(int column) const {
    if (m_pg)
        return m_pg->storedValue(column);
    // Goes by this one value, not by the declared type, since an SQLite column may hold another
    // type in each row.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(int64(column)));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB:
        return QVariant(bytes(column));
    default:
        return QVariant();
    }
}

QString SqlStatement::columnName(int column) const {
    if (m_pg)
        return m_pg->columnName(column);
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// An expression has no declared type: SQLite returns a null pointer, which fromUtf8 turns into an
// empty string.
QString SqlStatement::declaredType(int column) const {
    if (m_pg)
        return m_pg->declaredType(column);
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QString SqlStatement::originTable(int column) const {
    if (m_pg)
        return m_pg->originTable(column);
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString SqlStatement::originColumn(int column) const {
    if (m_pg)
        return m_pg->originColumn(column);
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

int SqlStatement::parameterCount() const {
    if (m_pg)
        return m_pg->parameterCount();
    // For numbered parameters SQLite returns the highest number: a statement with just ?5 gives 5.
    return sqlite3_bind_parameter_count(m_stmt);
}

QString SqlStatement::parameterName(int position) const {
    if (m_pg)
        return m_pg->parameterName(position);
    // The name keeps its prefix, as in ":code"; a plain ? has no name and gives an empty string.
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, position));
}
