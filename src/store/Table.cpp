/*
 * Implements a table cursor over SQL: it holds one current row in m_row and moves by asking for
 * the neighbour of that row's key values, so no result set stays open. buildOrder() and
 * buildShape() prepare the text pieces that sqlFor() and the searches join into statements. Cached
 * counts, record numbers and NULL checks hold as long as stamp() stays the same. Append() and
 * Edit() fill m_buffer, which Post() writes; a linked master supplies the filter values through
 * masterMoved(). Listeners hear of changes through notifyData() and notifyScroll(), which
 * DisableControls() holds back.
 */
#include "store/Table.h"

#include "store/ChangeFeed.h"
#include "store/ChangeWatch.h"
#include "store/ResidentSeal.h"
#include "store/ScratchTables.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"
#include "store/TableLayout.h"
#include "store/TransactionGuard.h"
#include "store/WriteTransaction.h"

#include <QTimer>
#include <sqlite3.h>

namespace {

// The table objects that exist, open or closed; constructor and destructor keep the list. As a
// static inside a function it is built at first use, whatever the order in which the program's
// globals are set up.
QList<TTable*>& liveTables() {
    static QList<TTable*> tables;
    return tables;
}

bool isTextType(FieldType t) {
    return t == FieldType::Text || t == FieldType::Memo;
}

// Takes names separated by semicolons and drops blanks and empty parts: "Code; Name;" gives Code
// and Name.
QStringList splitNames(const QString& names) {
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

QString joinWhere(const QStringList& parts) {
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QLatin1String(" AND "));
}

// Where the VACUUM of Pack() last left the file: nothing written since means nothing to give back.
qint64& lastVacuumStamp() {
    // -1 stands for no VACUUM yet.
    static qint64 s = -1;
    return s;
}

} // namespace

TTable::TTable(const QString& tableName, QObject* parent) : TDataSet(parent), m_tableName(tableName) {
    liveTables().append(this);
    connect(&ChangeFeed::instance(), &ChangeFeed::tableChanged, this, &TTable::changedElsewhere);
}

TTable::~TTable() {
    // Leaves the list first, so that nothing walking over the live tables meets an object that is
    // being taken down.
    liveTables().removeAll(this);
    for (const auto& c : m_masterConnections)
        disconnect(c);
    clearStatements();
    m_adhoc.clear();
}

void TTable::SetTableName(const QString& name) {
    if (Active())
        throw StoreError(
            QStringLiteral("Cannot change the table of an open table object (%1)").arg(m_tableName));
    m_tableName = name;
    // Without a layout Def() asks the catalogue for the new name, until Open() reads the layout of
    // the new table.
    m_layout.reset();
    m_recorded = false;
    clearFields();
}

// Can be null for a table the catalogue does not know, so callers test it before use.
const TableDef* TTable::Def() const {
    return m_layout ? m_layout->def : Catalogue::table(m_tableName);
}

// ---------------------------------------------------------------------------------------------------------
// Opening and the shape of the queries

void TTable::Open() {
    if (Active())
        return;
    SqlStatement::requireOpen();
    m_layout = TableLayout::of(m_tableName);
    m_recorded = ChangeWatch::watches(*m_layout);
    m_sealsNumbers = m_layout->name.compare(QLatin1String(ResidentSeal::Table), Qt::CaseInsensitive) == 0;
    defineFields(m_layout->fields);
    // The detail field names may have been set before the table was opened, so they are turned
    // into field numbers here, once the layout is known.
    m_linkFields.clear();
    for (const QString& name : m_detailFieldNames) {
        const int i = m_layout->fieldIndex(name);
        if (i < 0)
            throw StoreError(QStringLiteral("%1: Field '%2' not found").arg(m_tableName, name));
        m_linkFields << i;
    }
    // buildShape() reads m_keys and m_linkFields, so both must be complete before it runs.
    buildOrder();
    buildShape();
    m_buffer.clear();
    m_modified = false;
    // Set before the first read, because stamp() counts changes just for an active table and
    // setCurrent() stores a stamp with the row.
    m_state = DataSetState::Browse;
    bool empty = true;
    const QVariantList link = masterValues(&empty);
    // m_linkEmpty means that a master is set but gives no value to link by, so there are no rows
    // to show. Without a master it is false and the filter is empty.
    m_linkEmpty = m_master ? empty : false;
    m_linkValues = m_master ? link : QVariantList();
    try {
        showFirstRow();
        m_bof = true;
        m_eof = !m_hasRow;
    } catch (...) {
        // A failed first read leaves the table closed, before any signal has told listeners that
        // it opened.
        m_state = DataSetState::Inactive;
        clearStatements();
        throw;
    }
    // The signals come last, when row and flags are complete, since a listener may read the table
    // at once.
    emit stateChanged();
    emit afterOpen();
    notifyData();
    notifyScroll();
}

void TTable::Close() {
    if (!Active())
        return;
    // A pending edit is dropped here, not posted.
    m_buffer.clear();
    m_modified = false;
    clearStatements();
    setEmpty();
    m_state = DataSetState::Inactive;
    emit stateChanged();
    emit afterClose();
    notifyData();
    notifyScroll();
}

// Chooses the sort columns and prepares the SQL pieces for each. Field names win over an index
// name, and without either the primary key is used. A table without a primary key ends with no key
// parts and is sorted by rowid alone.
void TTable::buildOrder() {
    QStringList columns;
    if (!m_indexFieldNames.isEmpty()) {
        for (const QString& name : splitNames(m_indexFieldNames)) {
            const int i = m_layout->fieldIndex(name);
            if (i < 0)
                throw StoreError(QStringLiteral("%1: Field '%2' not found").arg(m_tableName, name));
            columns << m_layout->fields.at(i).name;
        }
    } else if (!m_indexName.isEmpty()) {
        const IndexDef* idx = m_layout->def ? m_layout->def->index(m_indexName) : nullptr;
        if (idx) {
            columns = idx->fields;
        } else {
            // An index the catalogue does not list is looked for among those of the database,
            // either as table_index or under its bare name: index BYDATE of table ORDERS is found
            // as ORDERS_BYDATE.
            const QString sqlName = m_layout->name + QLatin1Char('_') + m_indexName;
            for (const TableLayout::SqlIndex& s : m_layout->indexes)
                if (s.name.compare(sqlName, Qt::CaseInsensitive) == 0 ||
                    s.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
                    columns = s.columns;
        }
        if (columns.isEmpty())
            throw StoreError(QStringLiteral("%1: Index '%2' not found").arg(m_tableName, m_indexName));
    } else {
        columns = m_layout->primary;
    }
    m_keys.clear();
    for (int p = 0; p < columns.size(); ++p) {
        KeyPart k;
        k.field = m_layout->fieldIndex(columns.at(p));
        if (k.field < 0)
            throw StoreError(QStringLiteral("%1: Field '%2' not found").arg(m_tableName, columns.at(p)));
        k.column = SqlStatement::quoted(m_layout->fields.at(k.field).name);
        // An INTEGER PRIMARY KEY column is another name for the rowid in SQLite. It is a number,
        // so it gets no collation.
        const bool alias =
            m_layout->fields.at(k.field).name.compare(m_layout->rowidAlias, Qt::CaseInsensitive) == 0;
        k.rowidAlias = alias;
        const QString collation = alias ? QString() : m_layout->collationFor(columns, p);
        // order and orderDesc go into ORDER BY, while cmp and mark are the two sides of a
        // comparison. They have to come from the same collation: rows compared by another rule
        // than the one they are sorted by would be skipped or met twice while moving.
        k.order = SqlDialect::orderTerm(k.column, collation);
        k.orderDesc = SqlDialect::orderTermDesc(k.column, collation);
        k.cmp = SqlDialect::compareColumn(k.column, collation);
        k.mark = SqlDialect::compareMark(collation);
        m_keys << k;
    }
}

void TTable::buildShape() {
    // The kept statements were made from the old pieces, so they go before the pieces change.
    clearStatements();
    // The filter may change without anything being written, which stamp() would not show, so the
    // cached values are dropped by hand.
    m_count = -1;
    m_recNo = 0;
    m_nulls = Nulls::Unknown;

    // rowid is column 0 of each row query, so field i is read from column i + 1.
    QStringList cols{QStringLiteral("rowid")};
    for (const FieldDef& f : m_layout->fields)
        cols << SqlStatement::quoted(f.name);
    m_from = QStringLiteral(" FROM ") + SqlStatement::quoted(m_layout->name);
    m_select = QStringLiteral("SELECT ") + cols.join(QLatin1String(", ")) + m_from;

    // The detail filter compares like the index it follows, so that SQLite can seek in it.
    m_filter.clear();
    for (int field : m_linkFields) {
        const QString column = SqlStatement::quoted(m_layout->fields.at(field).name);
        QString condition;
        // When the linked field is also a sort key, its own comparison is used.
        for (const KeyPart& k : m_keys)
            if (k.field == field)
                condition = k.cmp + QStringLiteral(" = ") + k.mark;
        if (condition.isEmpty()) {
            const QStringList one{m_layout->fields.at(field).name};
            const QString collation =
                isTextType(m_layout->fields.at(field).type) ? m_layout->collationFor(one, 0) : QString();
            condition = SqlDialect::compareColumn(column, collation) + QStringLiteral(" = ") +
                        SqlDialect::compareMark(collation);
        }
        m_filter << condition;
    }

    // Order: the keys up to one that is the rowid itself, then the rowid as the tie-breaker.
    QList<KeyPart> ordered;
    for (const KeyPart& k : m_keys) {
        // A rowid is unique, so keys after it cannot change the order. With keys Day, Id, Name and
        // Id as the rowid, the order is Day, rowid.
        if (k.rowidAlias)
            break;
        ordered << k;
    }
    // Leading keys that are linked to the master have the same value in each row shown, so
    // comparing them again is needless. With keys OrderNo, Line and a link on OrderNo, m_cmpKeys
    // holds just Line. Counting stops at the first key that is not linked, since later ones still
    // take part in the comparison.
    int fixed = 0;
    while (fixed < ordered.size() && m_linkFields.contains(ordered.at(fixed).field))
        ++fixed;
    m_cmpKeys = ordered.mid(fixed);
    QStringList asc, desc, cmpCols, cmpMarks;
    for (const KeyPart& k : ordered) {
        asc << k.order;
        desc << k.orderDesc;
    }
    asc << QStringLiteral("rowid");
    desc << QStringLiteral("rowid DESC");
    for (const KeyPart& k : m_cmpKeys) {
        cmpCols << k.cmp;
        cmpMarks << k.mark;
    }
    // With the rowid at the end no two rows compare equal, so moving gets through rows with
    // duplicate keys one at a time.
    cmpCols << QStringLiteral("rowid");
    cmpMarks << QStringLiteral("?");
    m_orderAsc = QStringLiteral(" ORDER BY ") + asc.join(QLatin1String(", "));
    m_orderDesc = QStringLiteral(" ORDER BY ") + desc.join(QLatin1String(", "));
    m_cmpColumns = QLatin1Char('(') + cmpCols.join(QLatin1String(", ")) + QLatin1Char(')');
    m_cmpMarks = QLatin1Char('(') + cmpMarks.join(QLatin1String(", ")) + QLatin1Char(')');
    // May be empty; Post() then asks SQLite for the last rowid instead of reading it from the
    // INSERT.
    m_returning = SqlDialect::returningRowid();
}

// References handed out earlier by adhoc() and keyed() are no longer valid after this. The fixed
// statements stay in place and are prepared again at their next use.
void TTable::clearStatements() {
    for (auto& st : m_fixed)
        st.finalize();
    m_adhoc.clear();
    m_keyed.clear();
}

// The marks stand in a set order that the binds must follow: filter values, then key values with
// the rowid, then limit or offset. ByRowid is the exception, with the rowid before the filter.
QString TTable::sqlFor(Kind kind) const {
    auto where = [this](const QString& extra) {
        QStringList parts = m_filter;
        if (!extra.isEmpty())
            parts << extra;
        return joinWhere(parts);
    };
    // With one key Line this reads (Line, rowid) > (?, ?), a row value comparison that goes from
    // left to right like ORDER BY.
    const QString after = m_cmpColumns + QStringLiteral(" > ") + m_cmpMarks;
    const QString before = m_cmpColumns + QStringLiteral(" < ") + m_cmpMarks;
    switch (kind) {
    case Kind::First:
        return m_select + where(QString()) + m_orderAsc + QStringLiteral(" LIMIT 1");
    case Kind::Last:
        return m_select + where(QString()) + m_orderDesc + QStringLiteral(" LIMIT 1");
    // The offset skips the rows in between: a move by 5 binds 4. Next and Prior are the same
    // queries without an offset, for moves by one row.
    case Kind::After:
        return m_select + where(after) + m_orderAsc + QStringLiteral(" LIMIT 1 OFFSET ?");
    // Sorted downwards, so that the first row found is the nearest one before the current row and
    // not the first of the table.
    case Kind::Before:
        return m_select + where(before) + m_orderDesc + QStringLiteral(" LIMIT 1 OFFSET ?");
    case Kind::Next:
        return m_select + where(after) + m_orderAsc + QStringLiteral(" LIMIT 1");
    case Kind::Prior:
        return m_select + where(before) + m_orderDesc + QStringLiteral(" LIMIT 1");
    case Kind::AtOffset:
        return m_select + where(QString()) + m_orderAsc + QStringLiteral(" LIMIT 1 OFFSET ?");
    case Kind::ByRowid: {
        // The filter is kept here, so a row that belongs to another master is not found by its
        // rowid.
        QStringList parts{QStringLiteral("rowid = ?")};
        parts << m_filter;
        return m_select + joinWhere(parts);
    }
    case Kind::Count:
        return QStringLiteral("SELECT count(*)") + m_from + where(QString());
    case Kind::CountBefore:
        return QStringLiteral("SELECT count(*)") + m_from + where(before);
    case Kind::WindowAfter:
        return m_select + where(after) + m_orderAsc + QStringLiteral(" LIMIT ?");
    case Kind::NullCheck: {
        QStringList nulls;
        // Needs at least one key in m_cmpKeys, or the brackets would be empty; hasNullKeys()
        // returns before it comes to that.
        for (const KeyPart& k : m_cmpKeys)
            nulls << k.column + QStringLiteral(" IS NULL");
        return QStringLiteral("SELECT EXISTS(SELECT 1") + m_from +
               where(QLatin1Char('(') + nulls.join(QLatin1String(" OR ")) + QLatin1Char(')')) +
               QLatin1Char(')');
    }
    case Kind::Insert: {
        QStringList names, marks;
        for (const FieldDef& f : m_layout->fields) {
            // The database assigns this number. Post() leaves out the same fields when it binds,
            // so the two loops must stay in step.
            if (f.type == FieldType::AutoInc)
                continue;
            names << SqlStatement::quoted(f.name);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(SqlStatement::quoted(m_layout->name), names.join(QLatin1String(", ")),
                        marks.join(QLatin1String(", "))) +
               m_returning;
    }
    case Kind::Delete:
        return QStringLiteral("DELETE") + m_from + QStringLiteral(" WHERE rowid = ?");
    case Kind::KindCount:
        break;
    }
    return QString();
}

SqlStatement& TTable::statement(Kind kind) {
    SqlStatement& st = m_fixed[size_t(kind)];
    if (!st.isPrepared())
        st.prepare(sqlFor(kind));
    return st;
}

// Keeps statements by their SQL text, so values belong in the binds: written into the text they
// would make a new entry for each value. The returned reference has to be used before the next
// call, which may clear the cache.
SqlStatement& TTable::adhoc(const QString& sql) {
    auto it = m_adhoc.find(sql);
    if (it == m_adhoc.end()) {
        // A screen that searches on many different fields must not grow this without bound.
        if (m_adhoc.size() > 32)
            m_adhoc.clear();
        // Held by shared_ptr because Qt's containers copy their values and a SqlStatement cannot
        // be copied.
        auto st = std::make_shared<SqlStatement>();
        st->prepare(sql);
        it = m_adhoc.insert(sql, st);
    }
    return *it.value();
}

QStringList TTable::queryPlans() {
    requireActive();
    const QList<QPair<const char*, Kind>> kinds = {{"First", Kind::First},
                                                   {"Last", Kind::Last},
                                                   {"After", Kind::After},
                                                   {"Before", Kind::Before},
                                                   {"Next", Kind::Next},
                                                   {"Prior", Kind::Prior},
                                                   {"ByRowid", Kind::ByRowid},
                                                   {"CountBefore", Kind::CountBefore},
                                                   {"WindowAfter", Kind::WindowAfter}};
    QStringList plans;
    for (const auto& [name, kind] : kinds) {
        // A statement of its own for each plan, so the kept ones are neither reset nor replaced.
        SqlStatement st;
        st.prepare(SqlDialect::explainPlan() + sqlFor(kind));
        QStringList steps;
        // EXPLAIN QUERY PLAN of SQLite has its description in column 3; PostgreSQL returns each
        // plan line in column 0.
        while (st.step())
            steps << st.text(SqlDialect::postgres() ? 0 : 3);
        st.reset();
        plans << QLatin1String(name) + QStringLiteral(": ") + steps.join(QLatin1String("; "));
    }
    return plans;
}

// Looks a statement up by a short key and calls sql() just when there is none yet, which saves
// building the text for each search. The key must differ wherever the text would differ.
SqlStatement& TTable::keyed(const QString& key, const std::function<QString()>& sql) {
    auto it = m_keyed.find(key);
    if (it == m_keyed.end()) {
        auto st = std::make_shared<SqlStatement>();
        st->prepare(sql());
        it = m_keyed.insert(key, st);
    }
    return *it.value();
}

// ---------------------------------------------------------------------------------------------------------
// Reading rows

void TTable::readRow(const SqlStatement& st, qint64* rowid, QVariantList* values) const {
    *rowid = st.int64(0);
    const int n = int(m_layout->fields.size());
    // The list keeps its memory from the last read when the size is the same, and data() detaches
    // it once instead of for each field.
    values->resize(n);
    QVariant* out = values->data();
    for (int i = 0; i < n; ++i)
        out[i] = st.value(i + 1, m_layout->fields.at(i).type);
}

// Without a row, rowid and values stay as they were. The row is copied out before the reset, after
// which the columns can no longer be read.
bool TTable::query(SqlStatement& st, const QVariantList& binds, qint64* rowid, QVariantList* values) {
    st.bindAll(binds);
    const bool found = st.step();
    if (found)
        readRow(st, rowid, values);
    st.reset();
    return found;
}

qint64 TTable::scalar(SqlStatement& st, const QVariantList& binds) {
    st.bindAll(binds);
    const qint64 v = st.step() ? st.int64(0) : 0;
    st.reset();
    return v;
}

// Takes the row by swapping, so the caller's list holds the old row afterwards. recNo is the
// position from 1 on, 0 when it is not known, or LastRow when it is the last one and has not been
// counted.
void TTable::setCurrent(qint64 rowid, QVariantList& values, int recNo) {
    m_hasRow = true;
    m_rowid = rowid;
    m_row.swap(values); // the old row's buffer is read into next time
    m_recNo = recNo;
    // Ties the number to the present state of the data; RecNo() counts again once the stamp
    // differs.
    m_recNoStamp = stamp();
}

// Sets the row and leaves m_bof and m_eof to the caller, except without a row, where setEmpty()
// sets both.
void TTable::showFirstRow() {
    qint64 rowid = -1;
    QVariantList& values = m_scratch;
    if (!m_linkEmpty && query(statement(Kind::First), filterBinds(), &rowid, &values))
        setCurrent(rowid, values, 1);
    else
        setEmpty();
}

void TTable::setEmpty() {
    m_hasRow = false;
    m_rowid = -1;
    m_row = QVariantList();
    // One empty value per field, so that reading a field by its number still works when there is
    // no row.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_row.append(QVariant());
    m_recNo = 0;
    m_bof = true;
    m_eof = true;
}

QVariantList TTable::filterBinds() const {
    // One value for each condition in m_filter, in the same order. While m_linkEmpty is set there
    // are conditions but no values, so no filtered query may run then.
    return m_linkValues;
}

QVariantList TTable::keyBinds(const QVariantList& values, qint64 rowid) const {
    QVariantList binds;
    // The same order as the marks in m_cmpMarks, with the rowid last.
    for (const KeyPart& k : m_cmpKeys)
        binds << values.value(k.field);
    binds << rowid;
    return binds;
}

qint64 TTable::stamp() const {
    const qint64 changes = Active() ? SqlStatement::totalChanges() : 0;
    // Puts the generation above bit 40 and the change count below it, so that a step in either
    // gives another stamp. Generation 2 with 5 changes is 2 * 2^40 + 5 = 2199023255557.
    return changes + (qint64(TransactionGuard::generation()) << 40);
}

bool TTable::hasNullKeys() {
    // A rowid is not NULL, so when it is all there is to compare, the row values work and no check
    // is needed.
    if (m_cmpKeys.isEmpty() || m_linkEmpty)
        return false;
    const qint64 now = stamp();
    // The check may look through many rows, so its answer is kept until the stamp changes.
    if (m_nulls != Nulls::Unknown && m_nullsStamp == now)
        return m_nulls == Nulls::Some;
    m_nulls = scalar(statement(Kind::NullCheck), filterBinds()) ? Nulls::Some : Nulls::None;
    m_nullsStamp = now;
    return m_nulls == Nulls::Some;
}

// Row values cannot compare a NULL, so where a key field holds NULLs (rows written by plain SQL) the
// comparison is spelled out field by field; NULL sorts before every value, as in ORDER BY.
QString TTable::slowCompare(const QVariantList& values, qint64 rowid, bool after, QVariantList* binds) const {
    // Builds one alternative per key: all earlier keys equal and this one beyond, with the rowid
    // deciding at the end. After a row with A = 5, B = NULL and rowid 9 it gives (A > ?) OR (A = ?
    // AND B IS NOT NULL) OR (A = ? AND B IS NULL AND rowid > ?), and binds 5, 5, 5, 9. A value is
    // appended to binds at the moment its mark is written, which keeps the two in the same order.
    QStringList ors;
    const int n = int(m_cmpKeys.size());
    for (int i = 0; i <= n; ++i) {
        QStringList ands;
        for (int j = 0; j < i; ++j) {
            const KeyPart& k = m_cmpKeys.at(j);
            const QVariant v = values.value(k.field);
            if (v.isNull()) {
                ands << k.column + QStringLiteral(" IS NULL");
            } else {
                ands << k.cmp + QStringLiteral(" = ") + k.mark;
                *binds << v;
            }
        }
        if (i == n) {
            ands << (after ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"));
            *binds << rowid;
        } else {
            const KeyPart& k = m_cmpKeys.at(i);
            const QVariant v = values.value(k.field);
            if (after) {
                if (v.isNull()) {
                    ands << k.column + QStringLiteral(" IS NOT NULL");
                } else {
                    ands << k.cmp + QStringLiteral(" > ") + k.mark;
                    *binds << v;
                }
            } else {
                if (v.isNull()) {
                    // Nothing sorts before NULL, so this alternative can match no row; the
                    // condition keeps the SQL complete.
                    ands << QStringLiteral("1 = 0");
                } else {
                    // A plain < does not match NULL, although NULL sorts before the value, so it
                    // is asked for separately.
                    ands << QStringLiteral("(") + k.cmp + QStringLiteral(" < ") + k.mark +
                                QStringLiteral(" OR ") + k.column + QStringLiteral(" IS NULL)");
                    *binds << v;
                }
            }
        }
        ors << QLatin1Char('(') + ands.join(QLatin1String(" AND ")) + QLatin1Char(')');
    }
    return QLatin1Char('(') + ors.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

// Finds the row that lies skip + 1 places after or before the given key values and rowid. These
// are merely compared, so the row they came from need not exist any more; resync() relies on that.
bool TTable::neighbour(bool forward, int skip, const QVariantList& values, qint64 rowid, qint64* outRowid,
                       QVariantList* outValues) {
    if (m_linkEmpty)
        return false;
    if (!hasNullKeys()) {
        QVariantList binds = filterBinds();
        binds << keyBinds(values, rowid);
        // The move by one row has a statement of its own, without an offset.
        if (skip == 0)
            return query(statement(forward ? Kind::Next : Kind::Prior), binds, outRowid, outValues);
        binds << skip;
        return query(statement(forward ? Kind::After : Kind::Before), binds, outRowid, outValues);
    }
    // The SQL depends on which keys are NULL in this row, so it goes through adhoc(). Binds follow
    // the text: filter, the values slowCompare() adds, then the offset.
    QVariantList binds = filterBinds();
    const QString cmp = slowCompare(values, rowid, forward, &binds);
    QStringList parts = m_filter;
    parts << cmp;
    binds << skip;
    const QString sql = m_select + joinWhere(parts) + (forward ? m_orderAsc : m_orderDesc) +
                        QStringLiteral(" LIMIT 1 OFFSET ?");
    return query(adhoc(sql), binds, outRowid, outValues);
}

// Counts the rows that sort before the current one, so its record number is one more: with nothing
// before it, it is record 1.
int TTable::countBefore() {
    if (!m_hasRow || m_linkEmpty)
        return 0;
    if (!hasNullKeys()) {
        QVariantList binds = filterBinds();
        binds << keyBinds(m_row, m_rowid);
        return int(scalar(statement(Kind::CountBefore), binds));
    }
    QVariantList binds = filterBinds();
    QStringList parts = m_filter;
    parts << slowCompare(m_row, m_rowid, false, &binds);
    return int(scalar(adhoc(QStringLiteral("SELECT count(*)") + m_from + joinWhere(parts)), binds));
}

// Makes the row with this rowid current if the filter lets it through; otherwise the current row
// stays. The record number becomes unknown, and the flags are left to the caller.
bool TTable::readByRowid(qint64 rowid) {
    if (m_linkEmpty)
        return false;
    QVariantList binds{rowid};
    binds << filterBinds();
    qint64 found = -1;
    QVariantList& values = m_scratch;
    if (!query(statement(Kind::ByRowid), binds, &found, &values))
        return false;
    setCurrent(found, values, 0);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Navigation

void TTable::First() {
    requireActive();
    CheckBrowseMode();
    showFirstRow();
    m_bof = true;
    m_eof = !m_hasRow;
    notifyScroll();
}

void TTable::Last() {
    requireActive();
    CheckBrowseMode();
    qint64 rowid = -1;
    QVariantList& values = m_scratch;
    // LastRow saves a count here; RecNo() works the number out when it is asked for.
    if (!m_linkEmpty && query(statement(Kind::Last), filterBinds(), &rowid, &values))
        setCurrent(rowid, values, LastRow);
    else
        setEmpty();
    m_eof = true;
    m_bof = !m_hasRow;
    notifyScroll();
}

void TTable::Next() {
    MoveBy(1);
}

void TTable::Prior() {
    MoveBy(-1);
}

// Moves by distance rows and returns how far it really went. A move past either end stops on the
// last or first row.
int TTable::MoveBy(int distance) {
    requireActive();
    CheckBrowseMode();
    if (distance == 0 || !m_hasRow)
        return 0;
    const bool forward = distance > 0;
    const int steps = forward ? distance : -distance;
    // If nothing was written since, the new number follows from the old one; otherwise it is left
    // at 0, to be counted when asked for.
    const int knownRecNo = (m_recNo > 0 && m_recNoStamp == stamp()) ? m_recNo : 0;
    qint64 rowid = -1;
    QVariantList& values = m_scratch;
    // steps - 1 rows are passed over, so a move by 3 skips 2.
    if (neighbour(forward, steps - 1, m_row, m_rowid, &rowid, &values)) {
        setCurrent(rowid, values, knownRecNo ? knownRecNo + distance : 0);
        m_bof = false;
        m_eof = false;
        notifyScroll();
        return distance;
    }
    if (steps == 1) {
        // Already on the last (first) row: only the flag changes.
        (forward ? m_eof : m_bof) = true;
        return 0;
    }
    // Fewer rows are left than asked for. On row 8 of 10 a move by 5 ends on row 10 and returns 2.
    const int before = RecNo();
    if (forward)
        Last();
    else
        First();
    return RecNo() - before;
}

void TTable::SetRecNo(int recNo) {
    requireActive();
    CheckBrowseMode();
    const int count = RecordCount();
    if (count == 0)
        return;
    // Numbers outside the table go to the nearest end: with 10 rows, 0 gives row 1 and 15 gives
    // row 10.
    recNo = qBound(1, recNo, count);
    qint64 rowid = -1;
    QVariantList values;
    QVariantList binds = filterBinds();
    // OFFSET counts from 0, so record 1 is offset 0.
    binds << recNo - 1;
    if (!query(statement(Kind::AtOffset), binds, &rowid, &values))
        return;
    setCurrent(rowid, values, recNo);
    m_bof = false;
    m_eof = false;
    notifyScroll();
}

int TTable::RecNo() {
    if (!Active() || !m_hasRow)
        return 0;
    const qint64 now = stamp();
    // A kept number is good while the stamp is the same. LastRow is answered through
    // RecordCount(), which may be known already.
    if (m_recNo != 0 && m_recNoStamp == now)
        return m_recNo == LastRow ? RecordCount() : m_recNo;
    m_recNo = countBefore() + 1;
    m_recNoStamp = now;
    return m_recNo;
}

int TTable::RecordCount() {
    if (!Active() || m_linkEmpty)
        return 0;
    const qint64 now = stamp();
    // The count is asked from the database just when something was written since the last one or
    // the count was dropped.
    if (m_count >= 0 && m_countStamp == now)
        return m_count;
    m_count = int(scalar(statement(Kind::Count), filterBinds()));
    m_countStamp = now;
    return m_count;
}

void TTable::Refresh() {
    requireActive();
    CheckBrowseMode();
    resync();
}

// Finds the place again after rows changed under the cursor: the same rowid if it is still shown,
// else the row that follows the old key values, else the last row. nullsKnown keeps what is known
// about NULL keys.
void TTable::resync(bool nullsKnown) {
    m_count = -1;
    m_recNo = 0;
    if (!nullsKnown)
        m_nulls = Nulls::Unknown;
    if (!Active())
        return;
    const bool had = m_hasRow;
    const qint64 oldRowid = m_rowid;
    const QVariantList oldValues = m_row;
    if (!(had && readByRowid(oldRowid))) {
        qint64 rowid = -1;
        QVariantList values;
        if (!had) {
            showFirstRow();
        } else if (neighbour(true, 0, oldValues, oldRowid, &rowid, &values)) {
            setCurrent(rowid, values, 0);
        } else if (!m_linkEmpty && query(statement(Kind::Last), filterBinds(), &rowid, &values)) {
            setCurrent(rowid, values, LastRow);
        } else {
            setEmpty();
        }
    }
    // The cursor stands on a row again, so neither end flag is set unless the table shows nothing.
    m_bof = !m_hasRow;
    m_eof = !m_hasRow;
    notifyData();
    notifyScroll();
}

void TTable::changedElsewhere(const QString& table) {
    if (table.compare(m_layout ? m_layout->name : m_tableName, Qt::CaseInsensitive) != 0)
        return;
    // Whatever the table counted is stale now, open or not. Other counters write through the same store,
    // which never stores NULL in a key field: a table known to have none still has none, and its next
    // move need not look through every row for one.
    m_count = -1;
    m_recNo = 0;
    if (!Active())
        return;
    // Reading afresh now would disturb the edit or the code that switched the controls off. The
    // change is noted, and refreshWhenIdle() makes up for it later.
    if (isEditing() || m_disabled > 0) {
        m_changedElsewhere = true;
        return;
    }
    m_changedElsewhere = false;
    try {
        resync(true);
    } catch (const StoreError&) {
        // Left as it was; its next move reads afresh.
    }
}

void TTable::refreshWhenIdle() {
    if (!m_changedElsewhere)
        return;
    // After the post or cancel has told its listeners, not in the middle of it.
    QTimer::singleShot(0, this, [this] {
        // Tested again because a new edit may have begun, or another call may have refreshed the
        // table, before the event loop gets here. With this as context the call is dropped if the
        // table is destroyed first.
        if (m_changedElsewhere && !isEditing() && m_disabled == 0)
            changedElsewhere(m_layout ? m_layout->name : m_tableName);
    });
}

void TTable::discardEdits(const QList<QPointer<TTable>>& tables) {
    // Two passes: all edits are dropped before the first signal goes out, so a listener does not
    // find some of the tables still editing.
    QList<TTable*> dropped;
    for (TTable* t : tables) {
        // The QPointer is null for a table that was destroyed in the meantime.
        if (!t || !t->isEditing())
            continue;
        t->m_buffer.clear();
        t->m_modified = false;
        t->m_state = DataSetState::Browse;
        dropped << t;
    }
    for (TTable* t : dropped) {
        emit t->stateChanged();
        t->refreshWhenIdle();
    }
}

QList<TTable*> TTable::tablesBeingEdited() {
    QList<TTable*> tables;
    for (TTable* t : liveTables())
        if (t->isEditing())
            tables << t;
    return tables;
}

QStringList TTable::tablesShowingRows(const QStringList& tables) {
    QStringList showing;
    for (const TTable* t : liveTables()) {
        const TableDef* def = Catalogue::table(t->m_tableName);
        // Compares and returns the catalogue's spelling of the name, once per table however many
        // objects show it. Tables outside the catalogue are left out.
        if (def && t->Active() && t->m_hasRow && tables.contains(def->name, Qt::CaseInsensitive) &&
            !showing.contains(def->name))
            showing << def->name;
    }
    return showing;
}

void TTable::resyncAll() {
    // Unlike changedElsewhere() this does not wait for an edit to end, and it also drops what was
    // known about NULL keys. m_buffer is not touched.
    for (TTable* t : liveTables()) {
        if (!t->Active())
            continue;
        try {
            t->resync();
        } catch (const StoreError&) {
            // Left as it was; its next move reads afresh.
        }
    }
}

bool TTable::GotoBookmark(qint64 bookmark) {
    requireActive();
    CheckBrowseMode();
    // A bookmark is the rowid of a row; if that is no longer shown, the current row stays and the
    // result is false.
    if (!readByRowid(bookmark))
        return false;
    m_bof = false;
    m_eof = false;
    notifyScroll();
    return true;
}

void TTable::gotoRow(int row, qint64 id) {
    requireActive();
    CheckBrowseMode();
    if (readByRowid(id)) {
        // The caller knows the position, counted from 0, so it is stored here to save counting the
        // rows before it. If the row is gone, the fallback goes to whatever stands at that
        // position now.
        m_recNo = row + 1;
        m_recNoStamp = stamp();
        m_bof = false;
        m_eof = false;
        notifyScroll();
    } else {
        SetRecNo(row + 1);
    }
}

// Reads a window of rows without moving the cursor. With before, the last row of the window above,
// it continues from that row's keys; otherwise it skips first rows by offset, which costs more the
// further down it starts.
QList<DataRow> TTable::fetchRows(int first, int count, const DataRow* before, const QList<int>& fields) {
    QList<DataRow> rows;
    if (!Active() || m_linkEmpty || count <= 0 || first < 0)
        return rows;
    // Only the fields asked for, and the keys a later window continues from.
    QList<int> read;
    const int n = int(m_fields.size());
    if (fields.isEmpty()) {
        for (int i = 0; i < n; ++i)
            read << i;
    } else {
        // Marking the fields first removes duplicates and reads them in table order.
        QList<bool> wanted(n, false);
        for (int f : fields)
            if (f >= 0 && f < n)
                wanted[f] = true;
        // The caller may hand a row of this window back as before, and keyBinds() then takes the
        // key values from it.
        for (const KeyPart& k : m_cmpKeys)
            wanted[k.field] = true;
        for (int i = 0; i < n; ++i)
            if (wanted.at(i))
                read << i;
    }
    QStringList cols{QStringLiteral("rowid")};
    for (int i : read)
        cols << SqlStatement::quoted(m_layout->fields.at(i).name);
    const QString select = QStringLiteral("SELECT ") + cols.join(QLatin1String(", ")) + m_from;
    QStringList parts = m_filter;
    QVariantList binds = filterBinds();
    // Row values cannot compare NULL keys, so in that case the window is found by its offset.
    const bool continuing = before && before->id >= 0 && !hasNullKeys();
    if (continuing) {
        parts << m_cmpColumns + QStringLiteral(" > ") + m_cmpMarks;
        // Here the SQL ends in LIMIT ?, so count is the last bind; below it ends in LIMIT ? OFFSET
        // ?, so count comes before first.
        binds << keyBinds(before->values, before->id) << count;
    } else {
        binds << count << first;
    }
    SqlStatement& st = adhoc(select + joinWhere(parts) + m_orderAsc +
                             (continuing ? QStringLiteral(" LIMIT ?") : QStringLiteral(" LIMIT ? OFFSET ?")));
    st.bindAll(binds);
    while (st.step()) {
        DataRow r;
        r.id = st.int64(0);
        // One place per field of the table, so values are still found by field number; fields not
        // read stay empty. With fields {4} and key field 1, read is {1, 4}, and column 2 goes to
        // place 4.
        r.values = QVariantList(n);
        for (int c = 0; c < read.size(); ++c)
            r.values[read.at(c)] = st.value(c + 1, m_layout->fields.at(read.at(c)).type);
        rows.append(std::move(r));
    }
    st.reset();
    return rows;
}

// ---------------------------------------------------------------------------------------------------------
// Order and searching

QStringList TTable::IndexFields() const {
    QStringList names;
    for (const KeyPart& k : m_keys)
        names << m_fields.at(size_t(k.field))->FieldName();
    return names;
}

// Changes the order by index or by field names. If the new order cannot be used, the old one is
// put back before the error goes on, so the table stays usable.
void TTable::reorder(const QString& indexName, const QString& fieldNames) {
    if (Active())
        CheckBrowseMode();
    const QString oldName = m_indexName;
    const QString oldFields = m_indexFieldNames;
    m_indexName = indexName;
    m_indexFieldNames = fieldNames;
    if (!Active()) {
        // Checked against the catalogue now where it can be; the rest when the table opens.
        const TableDef* def = Catalogue::table(m_tableName);
        // Without a catalogue definition nothing can be checked here, and the names are taken as
        // given until Open().
        bool known = true;
        if (def && !indexName.isEmpty())
            known = def->index(indexName) != nullptr;
        for (const QString& f : splitNames(fieldNames))
            if (def && !def->field(f))
                known = false;
        if (!known) {
            m_indexName = oldName;
            m_indexFieldNames = oldFields;
            throw StoreError(
                QStringLiteral("%1: Index '%2' not found").arg(m_tableName, indexName + fieldNames));
        }
        return;
    }
    try {
        buildOrder();
    } catch (...) {
        m_indexName = oldName;
        m_indexFieldNames = oldFields;
        // The failed attempt may have left m_keys half filled, so the old keys are built again.
        buildOrder();
        throw;
    }
    // Follows buildOrder(), as the texts and the kept statements depend on m_keys.
    buildShape();
    // The current row stays current in the new order.
    if (!(m_hasRow && readByRowid(m_rowid)))
        showFirstRow();
    m_bof = !m_hasRow;
    m_eof = !m_hasRow;
    notifyData();
    notifyScroll();
}

void TTable::SetIndexName(const QString& name) {
    // Setting an index name clears the field names, and SetIndexFieldNames() does the reverse, so
    // buildOrder() finds at most one of them set.
    reorder(name.trimmed(), QString());
}

void TTable::SetIndexFieldNames(const QString& fields) {
    if (fields.trimmed().isEmpty())
        reorder(QString(), QString());
    else
        reorder(QString(), fields.trimmed());
}

QVariant TTable::coerceTo(int field, const QVariant& value) const {
    return m_fields.at(size_t(field))->coerce(value);
}

// Looks for the first row whose leading keys equal the values; fewer values than keys are allowed.
// If there is none, the current row stays.
bool TTable::FindKey(const QVariantList& values) {
    requireActive();
    CheckBrowseMode();
    if (values.isEmpty() || values.size() > m_keys.size())
        throw StoreError(QStringLiteral("%1: FindKey needs 1 to %2 values for the index fields %3")
                             .arg(m_tableName)
                             .arg(m_keys.size())
                             .arg(IndexFields().join(QLatin1Char(';'))));
    if (m_linkEmpty)
        return false;
    QVariantList binds = filterBinds();
    // The text differs by the number of values and by which of them are NULL, so the cache key
    // records just that: the values 5 and NULL give "key:vn". The same statement then serves other
    // values of that pattern.
    QString key = QStringLiteral("key:");
    QList<bool> isNull;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant v = coerceTo(m_keys.at(i).field, values.at(i));
        isNull << v.isNull();
        key += v.isNull() ? QLatin1Char('n') : QLatin1Char('v');
        // IS NULL has no mark, so a NULL adds no bind.
        if (!v.isNull())
            binds << v;
    }
    SqlStatement& st = keyed(key, [&] {
        QStringList parts = m_filter;
        for (int i = 0; i < isNull.size(); ++i) {
            const KeyPart& k = m_keys.at(i);
            parts << (isNull.at(i) ? k.column + QStringLiteral(" IS NULL")
                                   : k.cmp + QStringLiteral(" = ") + k.mark);
        }
        return m_select + joinWhere(parts) + m_orderAsc + QStringLiteral(" LIMIT 1");
    });
    qint64 rowid = -1;
    QVariantList& row = m_scratch;
    if (!query(st, binds, &rowid, &row))
        return false;
    setCurrent(rowid, row, 0);
    m_bof = false;
    m_eof = false;
    notifyScroll();
    return true;
}

// Goes to the first row at or after the values: with keys 10, 20, 30 the value 15 finds 20. Past
// the end, as with 35, it goes to the last row.
void TTable::FindNearest(const QVariantList& values) {
    requireActive();
    CheckBrowseMode();
    if (values.isEmpty() || values.size() > m_keys.size())
        throw StoreError(QStringLiteral("%1: FindNearest needs 1 to %2 values for the index fields %3")
                             .arg(m_tableName)
                             .arg(m_keys.size())
                             .arg(IndexFields().join(QLatin1Char(';'))));
    if (m_linkEmpty)
        return;
    QVariantList binds = filterBinds();
    for (int i = 0; i < values.size(); ++i)
        binds << coerceTo(m_keys.at(i).field, values.at(i));
    const int n = int(values.size());
    // The text depends just on how many values are given, so their number is the whole cache key.
    SqlStatement& st = keyed(QStringLiteral("nearest:%1").arg(n), [&] {
        QStringList cols, marks;
        for (int i = 0; i < n; ++i) {
            cols << m_keys.at(i).cmp;
            marks << m_keys.at(i).mark;
        }
        QStringList parts = m_filter;
        parts << QLatin1Char('(') + cols.join(QLatin1String(", ")) + QStringLiteral(") >= (") +
                     marks.join(QLatin1String(", ")) + QLatin1Char(')');
        return m_select + joinWhere(parts) + m_orderAsc + QStringLiteral(" LIMIT 1");
    });
    qint64 rowid = -1;
    QVariantList& row = m_scratch;
    if (query(st, binds, &rowid, &row)) {
        setCurrent(rowid, row, 0);
        m_bof = false;
        m_eof = false;
        notifyScroll();
    } else {
        Last();
    }
}

// Searches on any fields, not just those of the order. Several matches give the first in the
// present order; without a match the current row stays.
bool TTable::Locate(const QString& fields, const QVariantList& values, LocateOptions options) {
    requireActive();
    CheckBrowseMode();
    const QStringList names = splitNames(fields);
    if (names.isEmpty() || names.size() != values.size())
        throw StoreError(
            QStringLiteral("%1: Locate needs one value per field (%2)").arg(m_tableName, fields));
    QStringList parts = m_filter;
    QVariantList binds = filterBinds();
    for (int i = 0; i < names.size(); ++i) {
        const TField& f = FieldByName(names.at(i)); // only known columns reach the SQL text
        const QString column = SqlStatement::quoted(f.FieldName());
        if (isTextType(f.DataType())) {
            const QString text = values.at(i).isNull() ? QString() : values.at(i).toString();
            if (options.testFlag(LocateOption::PartialKey)) {
                if (text.isEmpty())
                    continue; // every text starts with nothing
                if (options.testFlag(LocateOption::CaseInsensitive)) {
                    QString pattern = text;
                    // The backslash is escaped first, or it would double those put in for % and _.
                    // The text 50%_ becomes 50\%\_, followed by the % that matches the rest.
                    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                        .replace(QLatin1Char('%'), QLatin1String("\\%"))
                        .replace(QLatin1Char('_'), QLatin1String("\\_"));
                    parts << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
                    binds << pattern + QLatin1Char('%');
                } else {
                    // The length is taken by the database from the bound text, so it counts
                    // characters as substr does and not the units of a QString. The text is
                    // therefore bound twice.
                    parts << QStringLiteral("substr(%1, 1, length(?)) = ?").arg(column);
                    binds << text << text;
                }
            } else if (text.isEmpty()) {
                // A field without text may hold an empty text or NULL, and a search for nothing
                // finds both.
                parts << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(column);
            } else {
                parts << (options.testFlag(LocateOption::CaseInsensitive) ? SqlDialect::nocaseEquals(column)
                                                                          : column + QStringLiteral(" = ?"));
                binds << text;
            }
        } else {
            // Brought to the field's type first, so that a number given as text is compared as a
            // number.
            const QVariant v = f.coerce(values.at(i));
            if (v.isNull()) {
                parts << column + QStringLiteral(" IS NULL");
            } else {
                parts << column + QStringLiteral(" = ?");
                binds << v;
            }
        }
    }
    // Tested after the names, so that an unknown field is reported even when the master has no
    // row.
    if (m_linkEmpty)
        return false;
    qint64 rowid = -1;
    QVariantList& row = m_scratch;
    if (!query(adhoc(m_select + joinWhere(parts) + m_orderAsc + QStringLiteral(" LIMIT 1")), binds, &rowid,
               &row))
        return false;
    setCurrent(rowid, row, 0);
    m_bof = false;
    m_eof = false;
    notifyScroll();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Editing

void TTable::Append() {
    requireActive();
    CheckBrowseMode();
    TransactionGuard::touched(this);
    // The new row lives in m_buffer alone. m_row keeps the row the cursor was on, which Cancel()
    // shows again.
    m_buffer.clear();
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_buffer.append(QVariant());
    // Fills in the master's values, so that the new row belongs to the rows shown here.
    if (m_master && !m_linkEmpty)
        for (int i = 0; i < m_linkFields.size(); ++i)
            m_buffer[m_linkFields.at(i)] = coerceTo(m_linkFields.at(i), m_linkValues.value(i));
    m_modified = false;
    setState(DataSetState::Insert);
    notifyScroll();
}

void TTable::Edit() {
    requireActive();
    if (isEditing())
        return;
    if (!m_hasRow)
        throw StoreError(
            QStringLiteral("Cannot perform this operation on an empty dataset (%1)").arg(m_tableName));
    TransactionGuard::touched(this);
    // m_row keeps the stored values, and Post() compares the two to find the changed fields.
    m_buffer = m_row;
    m_modified = false;
    setState(DataSetState::Edit);
}

QVariantList TTable::normalizedBuffer() const {
    // Works on a copy: if the write fails, m_buffer still holds what was entered.
    QVariantList values = m_buffer;
    for (int i = 0; i < values.size(); ++i) {
        const FieldType type = m_fields.at(size_t(i))->DataType();
        QVariant& v = values[i];
        if (!v.isNull()) {
            if (type == FieldType::Text)
                v = m_fields.at(size_t(i))->coerce(v);
            continue;
        }
        // Fields left empty are stored as an empty text, 0, 0.0 or false. The types in the default
        // case, such as AutoInc and Memo, stay NULL.
        switch (type) {
        case FieldType::Text:
            v = QString(QLatin1String(""));
            break;
        case FieldType::Integer:
            v = 0;
            break;
        case FieldType::Float:
            v = 0.0;
            break;
        case FieldType::Boolean:
            v = false;
            break;
        default:
            break;
        }
    }
    return values;
}

void TTable::afterWrite(int countDelta, qint64 before, bool countKnown) {
    const qint64 now = stamp();
    // If the count was right just before the write, it can be adjusted instead of asked for again:
    // 40 rows and one insert give 41. before must be the stamp taken ahead of the write, and
    // countKnown is false when the row may lie outside what the table shows.
    if (countKnown && m_count >= 0 && m_countStamp == before) {
        m_count += countDelta;
        m_countStamp = now;
    } else {
        m_count = -1;
    }
    // The store never writes NULL into a key field, so a table known to have none still has none.
    if (m_nulls == Nulls::None && m_nullsStamp == before)
        m_nullsStamp = now;
}

// Updates rows directly in the database, possibly many at once. assignments and condition are SQL
// text, and binds holds the values of the first and then of the second. changedFields must name
// each field that is set, because the kept count and record number rely on it.
int TTable::UpdateStored(const QString& assignments, const QString& condition, const QVariantList& binds,
                         const QStringList& changedFields) {
    requireActive();
    CheckBrowseMode();
    TransactionGuard::touched(this);
    const qint64 before = stamp();
    const bool recNoKnown = m_recNo != 0 && m_recNoStamp == before;
    SqlStatement& st = adhoc(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                 .arg(SqlStatement::quoted(m_layout->name), assignments, condition));
    st.bindAll(binds);
    st.run();
    // Read right after the run, before another write can replace it.
    const int changed = int(SqlStatement::changes());
    // If no sort key changed, each row kept its place and the record number can stay.
    bool orderKept = true;
    for (const KeyPart& key : m_keys)
        for (const QString& field : changedFields)
            if (key.field >= 0 &&
                m_layout->fields.at(key.field).name.compare(field, Qt::CaseInsensitive) == 0)
                orderKept = false;
    bool linkKept = true;
    for (int i : m_linkFields)
        for (const QString& field : changedFields)
            if (m_layout->fields.at(i).name.compare(field, Qt::CaseInsensitive) == 0)
                linkKept = false;
    // An update adds or removes no row: the count stays known unless rows left or entered the view.
    afterWrite(0, before, linkKept);
    if (changed == 0 || !m_hasRow)
        return changed;
    const int recNo = m_recNo;
    // The update may have moved the row out of the filter; resync() then looks for the nearest row
    // that is left.
    if (!readByRowid(m_rowid)) {
        resync();
        return changed;
    }
    if (orderKept && recNoKnown) {
        // readByRowid() has set the number to unknown, so the one saved above is put back.
        m_recNo = recNo;
        m_recNoStamp = stamp();
    }
    notifyData();
    notifyScroll();
    return changed;
}

// Writes the edit buffer as an INSERT or as an UPDATE of the changed fields, then reads the row
// back from the database. If the write throws, buffer and state are untouched, so the user can
// correct the entry and post again.
void TTable::Post() {
    if (!isEditing())
        return;
    TransactionGuard::touched(this);
    QVariantList values = normalizedBuffer();
    // Comes before both branches, so that they compare and bind what this step leaves in values.
    // The names are given in the same order as the values.
    if (m_sealsNumbers) {
        QStringList columns;
        for (const FieldDef& field : m_layout->fields)
            columns << field.name;
        ResidentSeal::sealRow(columns, values);
    }
    const qint64 before = stamp();
    // A new row with other link values than the master's is stored but not shown here, so it must
    // not be added to the count.
    bool inView = true;
    for (int i = 0; i < m_linkFields.size(); ++i)
        if (values.value(m_linkFields.at(i)) != coerceTo(m_linkFields.at(i), m_linkValues.value(i)))
            inView = false;
    qint64 rowid = m_rowid;
    if (m_state == DataSetState::Insert) {
        QVariantList binds;
        for (int i = 0; i < values.size(); ++i)
            if (m_fields.at(size_t(i))->DataType() != FieldType::AutoInc)
                binds << values.at(i);
        SqlStatement& st = statement(Kind::Insert);
        st.bindAll(binds);
        // When changes are recorded, the row and its record are written before one commit, so they
        // belong together.
        WriteTransaction transaction(m_recorded);
        // The rowid has to be taken before ChangeWatch writes, as an insert of its own would
        // replace SQLite's last rowid.
        if (m_returning.isEmpty()) {
            st.run();
            rowid = sqlite3_last_insert_rowid(SqlStatement::connection());
        } else {
            rowid = st.step() ? st.int64(0) : -1;
            st.reset();
        }
        if (m_recorded)
            ChangeWatch::inserted(*m_layout, rowid, values);
        transaction.commit();
        // Called after the commit, so that the new stamp also covers what ChangeWatch has written.
        afterWrite(1, before, inView);
    } else {
        QStringList sets;
        QVariantList binds;
        QString key;
        bool linkChanged = false;
        for (int i = 0; i < values.size(); ++i) {
            if (m_fields.at(size_t(i))->DataType() == FieldType::AutoInc)
                continue;
            const QVariant& old = m_row.value(i);
            // The second test catches a change between NULL and a value where the two compare as
            // equal.
            if (values.at(i) == old && values.at(i).isNull() == old.isNull())
                continue;
            sets << SqlStatement::quoted(m_layout->fields.at(i).name) + QStringLiteral(" = ?");
            binds << values.at(i);
            key += QString::number(i) + QLatin1Char(',');
            if (m_linkFields.contains(i))
                linkChanged = true;
        }
        // If nothing changed, nothing is written, and the stamp with all it keeps valid stays as
        // it is.
        if (!sets.isEmpty()) {
            // The rowid comes last, because its mark stands in the WHERE after those of the SET.
            binds << m_rowid;
            SqlStatement& st =
                adhoc(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                          .arg(SqlStatement::quoted(m_layout->name), sets.join(QLatin1String(", "))));
            st.bindAll(binds);
            WriteTransaction transaction(m_recorded);
            st.run();
            // m_row still holds the values from before the update here; it is read again further
            // down.
            if (m_recorded)
                ChangeWatch::updated(*m_layout, m_row, values);
            transaction.commit();
            afterWrite(0, before, !linkChanged);
        }
    }
    m_buffer.clear();
    m_modified = false;
    // A row written outside what this table shows (a detail row given another master's value) leaves the
    // table on its first row.
    if (!readByRowid(rowid))
        showFirstRow();
    m_bof = !m_hasRow;
    m_eof = !m_hasRow;
    // The state is back to Browse before the first signal, so listeners find the edit finished.
    m_state = DataSetState::Browse;
    emit stateChanged();
    notifyData();
    emit afterPost();
    notifyScroll();
    refreshWhenIdle();
}

void TTable::Cancel() {
    if (!isEditing())
        return;
    const bool wasInsert = m_state == DataSetState::Insert;
    m_buffer.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    // After an insert the view goes back from the new row to the old one, which counts as a move.
    // Ending an edit leaves the cursor where it was.
    if (wasInsert)
        notifyScroll();
    refreshWhenIdle();
}

void TTable::Delete() {
    requireActive();
    // A row that was not posted exists in the buffer alone, so cancelling is all that is needed.
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        Cancel();
    if (!m_hasRow)
        throw StoreError(
            QStringLiteral("Cannot perform this operation on an empty dataset (%1)").arg(m_tableName));
    TransactionGuard::touched(this);
    const int knownRecNo = (m_recNo > 0 && m_recNoStamp == stamp()) ? m_recNo : 0;
    qint64 nextRowid = -1, priorRowid = -1;
    QVariantList nextValues, priorValues;
    // The neighbours are read while the row still exists: the next one becomes current, or the one
    // before it when the last row is deleted.
    const bool hasNext = neighbour(true, 0, m_row, m_rowid, &nextRowid, &nextValues);
    const bool hasPrior = !hasNext && neighbour(false, 0, m_row, m_rowid, &priorRowid, &priorValues);
    const qint64 before = stamp();
    SqlStatement& st = statement(Kind::Delete);
    st.bindAll({m_rowid});
    WriteTransaction transaction(m_recorded);
    st.run();
    // Has to be read before ChangeWatch writes. It is false when the row was already gone; then
    // nothing is recorded and the count is dropped instead of lowered.
    const bool removed = SqlStatement::changes() == 1;
    if (removed && m_recorded)
        ChangeWatch::deleted(*m_layout, m_row);
    transaction.commit();
    afterWrite(-1, before, removed);
    if (hasNext) {
        // The next row moves up into the free place: after deleting record 4, the old record 5 is
        // number 4.
        setCurrent(nextRowid, nextValues, knownRecNo);
        m_bof = false;
        m_eof = false;
    } else if (hasPrior) {
        setCurrent(priorRowid, priorValues, knownRecNo > 1 ? knownRecNo - 1 : 0);
        m_bof = false;
        // The cursor would have moved beyond the last row, so the table reports its end although a
        // row is shown.
        m_eof = true;
    } else {
        setEmpty();
    }
    notifyData();
    emit afterDelete();
    notifyScroll();
}

// Deletes all rows of the table, not just those of the present master, and works on a closed table
// as well.
void TTable::EmptyTable() {
    if (Active() && isEditing())
        Cancel();
    TransactionGuard::touched(this);
    const QString table = m_layout ? m_layout->name : m_tableName;
    SqlStatement st;
    st.prepare(QStringLiteral("DELETE FROM %1").arg(SqlStatement::quoted(table)));
    st.run();
    if (!Active())
        return;
    m_count = -1;
    setEmpty();
    notifyData();
    notifyScroll();
}

void TTable::Pack() {
    if (Active())
        CheckBrowseMode();
    SqlStatement::requireOpen();
    // The same sum as in stamp(), which cannot be used here because it leaves out the changes
    // while this table is closed.
    const qint64 now = SqlStatement::totalChanges() + (qint64(TransactionGuard::generation()) << 40);
    // Neither engine vacuums inside a transaction (and on a server the refused statement would end the
    // whole transaction): the space comes back at the next Pack outside one. One VACUUM compacts every
    // table of the file; the rest of a run over all tables finds nothing to do.
    if (!SqlStatement::inTransaction() && (lastVacuumStamp() != now || now == 0)) {
        ScratchTables::vacuum();
        // Taken anew after the VACUUM, so that changes counted during it do not make the next
        // Pack() repeat the work.
        lastVacuumStamp() = SqlStatement::totalChanges() + (qint64(TransactionGuard::generation()) << 40);
        // Rows of tables without an INTEGER PRIMARY KEY may have new rowids now.
        for (TTable* t : liveTables())
            if (t != this && t->Active() && t->m_layout && t->m_layout->rowidAlias.isEmpty())
                t->relocateByKey();
    }
    // This table goes to its first row, so unlike the others it has no old rowid to look up.
    if (Active()) {
        m_count = -1;
        First();
        notifyData();
    }
}

// Finds the current row again after a VACUUM may have given it another rowid: m_rowid could now
// belong to a different row, so the primary key values in m_row are used. Without a row or a
// primary key the first row is shown.
void TTable::relocateByKey() {
    if (isEditing())
        Cancel();
    QStringList parts = m_filter;
    QVariantList binds = filterBinds();
    bool keyed = m_hasRow && !m_layout->primary.isEmpty();
    for (const QString& name : m_layout->primary) {
        const int i = m_layout->fieldIndex(name);
        if (i < 0) {
            keyed = false;
            break;
        }
        parts << SqlStatement::quoted(m_layout->fields.at(i).name) + QStringLiteral(" = ?");
        binds << m_row.value(i);
    }
    qint64 rowid = -1;
    QVariantList values;
    if (keyed &&
        query(adhoc(m_select + joinWhere(parts) + QStringLiteral(" LIMIT 1")), binds, &rowid, &values))
        setCurrent(rowid, values, 0);
    else
        showFirstRow();
    m_count = -1;
    notifyData();
    notifyScroll();
}

// ---------------------------------------------------------------------------------------------------------
// Master-detail

void TTable::SetMaster(TDataSet* master, const QString& masterFields, const QString& detailFields) {
    // The old link is cut first, so it is gone even if the new one is refused below.
    ClearMaster();
    const QStringList m = splitNames(masterFields);
    const QStringList d = splitNames(detailFields);
    // Names pair up by position: the first master field goes with the first detail field, and so
    // on.
    if (!master || m.isEmpty() || m.size() != d.size())
        throw StoreError(QStringLiteral("%1: the master fields (%2) and detail fields (%3) do not pair up")
                             .arg(m_tableName, masterFields, detailFields));
    m_master = master;
    m_masterFieldNames = m;
    m_detailFieldNames = d;
    // One move of the master may send several of these signals. masterMoved(false) compares the
    // link values, so just the first that brings new ones reads again. Opening and closing the
    // master force a read. The connections are kept so that ClearMaster() can cut exactly these.
    m_masterConnections << connect(master, &TDataSet::afterScroll, this, [this] { masterMoved(false); })
                        << connect(master, &TDataSet::stateChanged, this, [this] { masterMoved(false); })
                        << connect(master, &TDataSet::afterPost, this, [this] { masterMoved(false); })
                        << connect(master, &TDataSet::fieldChanged, this,
                                   [this](TField* f) {
                                       for (const QString& name : m_masterFieldNames)
                                           if (f && f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                                               masterMoved(false);
                                   })
                        << connect(master, &TDataSet::afterOpen, this, [this] { masterMoved(true); })
                        << connect(master, &TDataSet::afterClose, this, [this] { masterMoved(true); });
    // A closed table resolves the names when it opens; an open one has to do it now and read by
    // the new filter.
    if (Active()) {
        m_linkFields.clear();
        for (const QString& name : d) {
            const int i = m_layout->fieldIndex(name);
            if (i < 0) {
                ClearMaster();
                throw StoreError(QStringLiteral("%1: Field '%2' not found").arg(m_tableName, name));
            }
            m_linkFields << i;
        }
        buildShape();
        masterMoved(true);
    }
}

void TTable::ClearMaster() {
    for (const auto& c : m_masterConnections)
        disconnect(c);
    m_masterConnections.clear();
    // Noted before the members are cleared, so that an open table without a link is not read again
    // for nothing.
    const bool had = m_master != nullptr || !m_linkFields.isEmpty();
    m_master = nullptr;
    m_masterFieldNames.clear();
    m_detailFieldNames.clear();
    m_linkFields.clear();
    m_linkValues.clear();
    m_linkEmpty = false;
    if (had && Active()) {
        // The filter is part of the SQL text, so it has to be rebuilt to show all rows.
        buildShape();
        First();
        notifyData();
    }
}

// Leaves *empty true unless each linked master field has a value. One NULL is enough to show no
// rows, since = matches nothing against NULL.
QVariantList TTable::masterValues(bool* empty) const {
    *empty = true;
    QVariantList values;
    if (!m_master || !m_master->Active())
        return values;
    const DataSetState s = m_master->State();
    // A master that is adding its first row has no stored rows yet but does have values to link
    // by.
    if (m_master->IsEmpty() && s != DataSetState::Insert)
        return values;
    for (int i = 0; i < m_masterFieldNames.size(); ++i) {
        const TField* f = m_master->FindField(m_masterFieldNames.at(i));
        if (!f)
            return QVariantList();
        QVariant v = f->Value();
        if (v.isNull())
            return QVariantList();
        // Brought to the detail field's type, so that masterMoved() and Post() compare like with
        // like. While this table has not been opened, m_linkFields may still be empty.
        if (i < m_linkFields.size())
            v = coerceTo(m_linkFields.at(i), v);
        values << v;
    }
    *empty = false;
    return values;
}

void TTable::masterMoved(bool force) {
    if (!Active())
        return;
    bool empty = true;
    const QVariantList values = masterValues(&empty);
    // A master that signals without changing its link values must not throw the detail table back
    // to its first row.
    if (!force && empty == m_linkEmpty && values == m_linkValues)
        return;
    // Stands before the new link values are stored, so that whatever it does about a pending edit
    // happens under the old master's values.
    CheckBrowseMode();
    m_linkEmpty = empty;
    m_linkValues = empty ? QVariantList() : values;
    // Another master row changes what is shown without a write, so the stamp would wrongly keep
    // these values. The statements stay, as just their binds differ.
    m_count = -1;
    m_recNo = 0;
    m_nulls = Nulls::Unknown;
    showFirstRow();
    m_bof = true;
    m_eof = !m_hasRow;
    notifyData();
    notifyScroll();
}

// ---------------------------------------------------------------------------------------------------------
// Notifications

void TTable::DisableControls() {
    // Calls nest: two of these need two EnableControls() before signals go out again.
    ++m_disabled;
}

void TTable::EnableControls() {
    // The first test keeps an extra call from taking the counter below 0; the second lowers it and
    // stops while outer calls still hold.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    // The flags are copied and cleared before the signals, since a listener may disable the
    // controls again and set new ones.
    const bool data = m_pendingData, scroll = m_pendingScroll;
    m_pendingData = m_pendingScroll = false;
    if (data)
        emit dataChanged();
    if (scroll)
        emit afterScroll();
    // Makes up for a change from elsewhere that arrived while the controls were off.
    refreshWhenIdle();
}

// While controls are off, any number of moves leaves one flag, and so one signal at the end.
void TTable::notifyScroll() {
    if (m_disabled > 0)
        m_pendingScroll = true;
    else
        emit afterScroll();
}

void TTable::notifyData() {
    if (m_disabled > 0)
        m_pendingData = true;
    else
        emit dataChanged();
}
