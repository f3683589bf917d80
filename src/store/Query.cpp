/*
 * Runs an SQL text with named parameters and shows its rows as a read-only data set. Open() reads
 * at most one row more than WindowSize, and that extra row decides where the result lives: whole
 * in m_window, in a temporary table, in a PostgreSQL cursor, or nowhere, each page being queried
 * again. At most one of m_materialized, m_cursor and m_paged is set to record this, and
 * loadWindow, fetchRows and dropTemp branch on them. Movement goes through moveTo, which has
 * loadWindow bring in the wanted rows and then copies one into m_row. Parameters need values
 * before Open() or ExecSQL(), and SetWindowed must follow SetSQL, which clears it.
 */
#include "store/Query.h"

#include "store/Database.h"
#include "store/PgConnection.h"
#include "store/PgSqlText.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// Grows with each constructed query and is never set back, so no two queries of the process share
// a table or cursor name.
int s_tempCounter = 0;

// A static inside the function is built on the first call, so even a query constructed during
// static initialisation finds the list ready. The pointers are not owned: the constructor adds
// one, the destructor takes it out.
QList<TQuery*>& liveQueries() {
    static QList<TQuery*> queries;
    return queries;
}

// Names of ":name" parameters in the text, in order of first appearance; quoted text and comments skipped.
QStringList parseParamNames(const QString& sql) {
    QStringList names;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A doubled quote needs no case of its own: 'it''s' is skipped as two literals standing
        // side by side. An unclosed quote runs to the end of the text and ends the scan.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n && sql.at(i) != close)
                ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // Leaves i on the closing slash, which the loop's own ++i then steps over.
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n &&
            (sql.at(i + 1).isLetterOrNumber() || sql.at(i + 1) == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            for (const QString& s : names)
                seen = seen || s.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
            // The last character of the name; ++i goes on behind it. ":d1 AND :d2 OR :D1" gives d1
            // and d2, the first spelling being kept.
            i = j - 1;
        }
    }
    return names;
}

// A null becomes an invalid QVariant whatever the field's type, so an empty number stays distinct
// from 0.
QVariant convert(const QVariant& stored, FieldType type) {
    if (stored.isNull())
        return QVariant();
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        return QVariant(int(stored.toLongLong()));
    case FieldType::Float:
        return QVariant(stored.toDouble());
    case FieldType::Boolean:
        return QVariant(stored.toLongLong() != 0);
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(stored.toString());
    case FieldType::Blob:
    case FieldType::Graphic:
        return QVariant(stored.toByteArray());
    }
    return stored;
}

// Callers add LIMIT behind the text, put it in brackets or place it behind CREATE TABLE ... AS,
// and a closing semicolon would break each of these. "SELECT 1 ; ;" comes out as "SELECT 1".
QString trimmedStatement(const QString& sql) {
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s = s.left(s.size() - 1).trimmed();
    return s;
}

// The rows of a bound window statement, numbered from firstId, each value in its field's type; columns
// names the statement's column of each field.
QList<DataRow> readRows(SqlStatement& st, const std::vector<std::unique_ptr<TField>>& fields,
                        const QList<int>& columns, qint64 firstId, int count) {
    QList<DataRow> rows;
    const int n = int(fields.size());
    rows.reserve(count);
    while (st.step()) {
        // The id of a row is its zero-based position in the result, so firstId must be the
        // position the statement was bound to start from.
        DataRow r{firstId++, QVariantList(n)};
        QVariant* out = r.values.data();
        for (int c = 0; c < n; ++c)
            out[c] = st.value(columns.at(c), fields.at(size_t(c))->DataType());
        rows.append(std::move(r));
    }
    // m_windowStatement is kept between calls, so it is handed back ready for its next binding.
    st.reset();
    return rows;
}

// Whether the select list asks for rowid by name ("SELECT rowid, * FROM ..."): the words before the first
// FROM outside brackets.
bool selectListNamesRowid(const QString& sql) {
    // Only words and brackets are matched. A FROM inside brackets does not end the search, so in
    // "SELECT (SELECT max(x) FROM a), rowid FROM b" the rowid is still found; in "SELECT * FROM t
    // ORDER BY rowid" the search stops before it.
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*|[()]"));
    int depth = 0;
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QString w = it.next().captured();
        if (w == QLatin1String("("))
            ++depth;
        else if (w == QLatin1String(")"))
            --depth;
        else if (depth == 0 && w.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0)
            return false;
        else if (w.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A query a server can keep in a cursor: one that returns rows as a SELECT does.
bool cursorCanHold(const QString& sql) {
    // The cut is made at the first blank only, so a SELECT followed by a line break gives a longer
    // word, which the startsWith below still accepts. Answering false is no error: a query that is
    // not windowed is then read whole into memory.
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return head == QLatin1String("SELECT") || head == QLatin1String("WITH") ||
           head == QLatin1String("VALUES") || head.startsWith(QLatin1String("SELECT"));
}
} // namespace

// The one generated name serves as table name, cursor name and, for a query without a name, as the
// name in error messages.
TQuery::TQuery(const QString& name, QObject* parent) : TDataSet(parent), m_name(name) {
    m_tempTable = QStringLiteral("nuvik_result_%1").arg(++s_tempCounter);
    if (m_name.isEmpty())
        m_name = m_tempTable;
    liveQueries().append(this);
}

// Leaves the list first, so that reopenAll() no longer finds it. dropTemp() is called instead of
// Close() because Close() emits signals, and nothing may be thrown out of a destructor.
TQuery::~TQuery() {
    liveQueries().removeAll(this);
    try {
        if (Active())
            dropTemp();
    } catch (...) {
    }
}

// The parameter list is built anew from the text, and only bound values are carried over by name.
// Going from ":d1 :d2" to ":d2 :x" keeps the value of d2, drops d1 and leaves x unbound. The count
// text belonged to the old query and goes too.
void TQuery::SetSQL(const QString& sql) {
    Close();
    m_sql = sql;
    m_windowed = false;
    m_countSql.clear();
    QList<TParam> params;
    for (const QString& name : parseParamNames(sql)) {
        TParam p(name);
        for (const TParam& old : m_params)
            if (old.Name().compare(name, Qt::CaseInsensitive) == 0 && old.Bound())
                p.SetValue(old.Value());
        params << p;
    }
    m_params = params;
}

// Goes through SetSQL, so each added line closes the query and clears windowed reading and the
// count text. The line break keeps a "--" comment at the end of one line from swallowing the next.
void TQuery::AddSQL(const QString& line) {
    SetSQL(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line);
}

// The reference points into m_params and is good only until the next SetSQL or AddSQL, which
// replaces the list.
TParam& TQuery::ParamByName(const QString& name) {
    for (TParam& p : m_params)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw StoreError(QStringLiteral("%1: Parameter '%2' not found").arg(m_name, name));
}

QStringList TQuery::ParamNames() const {
    QStringList names;
    for (const TParam& p : m_params)
        names << p.Name();
    return names;
}

// Closes first because Open() chooses the place of the result by this flag; changing it under an
// open result would leave the two at odds.
void TQuery::SetWindowed(bool windowed) {
    Close();
    m_windowed = windowed;
}

// SQLite takes no new bindings on a statement in the middle of a run, hence the reset. For "...
// WHERE a = :d LIMIT ? OFFSET ?" with {256, 512}, :d is looked up in m_params and the two unnamed
// ones take 256 and 512 in turn.
void TQuery::bindParams(SqlStatement& st, const QVariantList& positional) {
    st.reset();
    int nextPositional = 0;
    for (int i = 1; i <= st.parameterCount(); ++i) {
        QString name = st.parameterName(i);
        if (name.isEmpty() && nextPositional < positional.size()) {
            st.bind(i, positional.at(nextPositional++));
            continue;
        }
        if (name.isEmpty())
            throw StoreError(QStringLiteral("%1: parameters must be named (:name)").arg(m_name));
        // The name comes with its leading mark, which TParam names do not have.
        name = name.mid(1);
        const TParam* found = nullptr;
        for (const TParam& p : m_params)
            if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
                found = &p;
        // A forgotten value stops the query here instead of running it with NULL, which would
        // quietly match nothing.
        if (!found || !found->Bound())
            throw StoreError(QStringLiteral("%1: No value for parameter '%2'").arg(m_name, name));
        st.bind(i, found->Value());
    }
}

// Does nothing on an open query, so new parameter values take effect only after Close() or through
// Refresh().
void TQuery::Open() {
    if (Active())
        return;
    m_windowStatement.finalize(); // it may hold the text of an earlier open
    const QString sql = trimmedStatement(m_sql);
    // Cleared together because openResult only ever sets the one that applies.
    m_materialized = false;
    m_paged = false;
    m_cursor = false;
    try {
        openResult(sql);
    } catch (...) {
        // A cursor declared before the failure goes with it.
        try {
            dropTemp();
        } catch (const StoreError&) {
        }
        // showResult, the last step, is what makes the query active, so a failure in any step
        // before it leaves the query closed.
        throw;
    }
}

// With a WindowSize of 256, a result of 256 rows is complete after the first read and stays in
// memory; the 257th row sets more and sends the result to one of the branches below. Columns are
// described before rows are read, because storedRow needs m_columns, and computed columns get
// their type only after the rows are there.
void TQuery::openResult(const QString& sql) {
    SqlStatement st;
    bool stepped = false, found = false;
    if (!m_windowed && SqlDialect::postgres() && !inTransaction() && cursorCanHold(sql)) {
        declareCursor(sql, st);
        found = st.step(); // the fetch tells the columns with its rows
        stepped = true;
    } else {
        // Asks for 257 rows: 256 to show and one to tell whether more follow.
        st.prepare(m_windowed ? sql + QStringLiteral(" LIMIT %1").arg(WindowSize + 1) : sql);
        bindParams(st);
    }

    QList<bool> typed;
    QList<FieldDef> defs = describeColumns(st, &typed);
    bool more = false;
    QList<QVariantList> stored = readFirstWindow(st, stepped, found, &more);
    typeComputedColumns(defs, typed, stored);

    if (m_cursor) {
        st.reset();
        if (more)
            countCursor();
        else
            dropTemp(); // all of it is read: the server need not keep it
    } else if (more && m_windowed) {
        st.reset();
        countPaged(sql);
    } else if (more && (inTransaction() || SqlDialect::postgres())) {
        // Inside a transaction a temporary table would vanish with a rollback: read on instead. So does a
        // server's result that no cursor can hold (EXPLAIN, SHOW).
        readRest(st, stored);
    } else if (more) {
        // SQLite refuses to drop a table while a SELECT of the same connection is unfinished, and
        // materialize() begins with a DROP.
        st.finalize();
        materialize(sql);
    }
    st.reset();
    // Where dropTemp() has just cleared m_cursor, this takes effect too. After readRest, stored
    // may be far longer than WindowSize, and m_window then holds the entire result.
    if (!m_materialized && !m_paged && !m_cursor)
        m_count = int(stored.size());
    showResult(defs, stored);
}

QList<int> TQuery::shownColumns(const SqlStatement& st) const {
    QList<int> shown;
    // On a server, "SELECT rowid, * FROM t" with a Name column returns rowid, rowid, Name, and
    // columns 0 and 2 are shown; plain "SELECT *" returns rowid, Name, and only column 1 is.
    const bool named = SqlDialect::postgres() && selectListNamesRowid(m_sql);
    bool rowidShown = false;
    for (int c = 0; c < st.columnCount(); ++c) {
        // The server's tables number their rows in a column of the store's own; SQLite's rowid is hidden.
        const bool ownRowid = SqlDialect::postgres() &&
                              st.columnName(c).compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 &&
                              !st.originTable(c).isEmpty() &&
                              st.originColumn(c).compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
        if (ownRowid && (!named || rowidShown))
            continue;
        rowidShown = rowidShown || ownRowid;
        shown << c;
    }
    return shown;
}

// Sets m_columns, which storedRow and readRows use to find each field's column, so it must run
// before any row is read. The type comes from the catalogue if the column has an origin there,
// otherwise from the declared type; a column with neither is marked false in typed and left to
// typeComputedColumns.
QList<FieldDef> TQuery::describeColumns(const SqlStatement& st, QList<bool>* typed) {
    QList<FieldDef> defs;
    m_columns = shownColumns(st);
    for (int c : std::as_const(m_columns)) {
        FieldDef f;
        f.name = st.columnName(c);
        bool known = false;
        const QString table = st.originTable(c);
        const TableDef* t = table.isEmpty() ? nullptr : Catalogue::table(table);
        if (const FieldDef* def = t ? t->field(st.originColumn(c)) : nullptr) {
            // PostgreSQL hands names back in lower case; the catalogue's spelling is the program's.
            if (f.name.compare(def->name, Qt::CaseInsensitive) == 0)
                f.name = def->name;
            f.type = def->type;
            f.size = def->size;
            known = true;
        }
        if (!known && !st.declaredType(c).isEmpty()) {
            f.type = typeOfDeclared(st.declaredType(c));
            known = true;
        }
        defs << f;
        *typed << known;
    }
    return defs;
}

// When the caller has already stepped, the first pass uses found in place of a step, so the first
// fetched row is not lost; from then on every pass steps.
QList<QVariantList> TQuery::readFirstWindow(SqlStatement& st, bool stepped, bool found, bool* more) const {
    QList<QVariantList> stored;
    *more = false;
    while (stepped ? found : st.step()) {
        // Stops with the statement standing on the unread 257th row. readRest depends on that
        // position.
        if (stored.size() == WindowSize) {
            *more = true;
            break;
        }
        stored << storedRow(st);
        stepped = false;
    }
    return stored;
}

void TQuery::typeComputedColumns(QList<FieldDef>& defs, const QList<bool>& typed,
                                 const QList<QVariantList>& stored) {
    // Columns computed by the query take the kind of the first value they hold.
    for (int c = 0; c < defs.size(); ++c) {
        if (typed.at(c))
            continue;
        // Only the rows read so far are looked at. A column that is null in all of them keeps the
        // type a new FieldDef starts with.
        for (const QVariantList& row : stored) {
            const QVariant& v = row.at(c);
            if (v.isNull())
                continue;
            defs[c].type = v.typeId() == QMetaType::LongLong     ? FieldType::Integer
                           : v.typeId() == QMetaType::Double     ? FieldType::Float
                           : v.typeId() == QMetaType::QByteArray ? FieldType::Blob
                                                                 : FieldType::Text;
            break;
        }
    }
}

bool TQuery::inTransaction() {
    return SqlStatement::inTransaction();
}

// Values stay unconverted here, since the types of computed columns are found from these very
// rows; convertRow does the rest in showResult.
QVariantList TQuery::storedRow(const SqlStatement& st) const {
    QVariantList row;
    row.reserve(m_columns.size());
    for (int c : m_columns)
        row << st.storedValue(c);
    return row;
}

void TQuery::readRest(SqlStatement& st, QList<QVariantList>& stored) const {
    // The step that found the window full stands on a row not yet read.
    do
        stored << storedRow(st);
    while (st.step());
}

void TQuery::materialize(const QString& sql) {
    const QString temp = SqlDialect::tempSchema() + SqlStatement::quoted(m_tempTable);
    // The name is the same at each Open() of this query, and Close() passes over a failed drop, so
    // an older table may still be there.
    SqlStatement::exec(QStringLiteral("DROP TABLE IF EXISTS ") + temp);
    SqlStatement create;
    create.prepare(QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(SqlStatement::quoted(m_tempTable)) + sql);
    bindParams(create);
    create.run();
    create.finalize();
    SqlStatement count;
    // SQLite numbers the rows of a table made by CREATE TABLE AS from 1 without gaps, in the order
    // of the SELECT. The highest rowid is therefore the row count, found without walking the
    // table, and fetchRows relies on the same numbering.
    count.prepare(QStringLiteral("SELECT max(rowid) FROM ") + temp);
    m_count = count.step() ? int(count.int64(0)) : 0;
    count.reset();
    m_materialized = true;
}

// Only prepares the FETCH; openResult steps it. SCROLL is needed because windows are also read
// backwards, by MOVE ABSOLUTE.
void TQuery::declareCursor(const QString& sql, SqlStatement& st) {
    // Held: the cursor outlives the statement's own transaction, keeping the result of this moment.
    SqlStatement declare;
    declare.prepare(QStringLiteral("DECLARE %1 SCROLL CURSOR WITH HOLD FOR ").arg(m_tempTable) + sql);
    bindParams(declare);
    declare.run();
    // Set as soon as the cursor exists, so that a failure in any later step lets Open() close it
    // through dropTemp().
    m_cursor = true;
    st.prepare(QStringLiteral("FETCH %1 FROM %2").arg(WindowSize + 1).arg(m_tempTable));
}

// Must run right after the first FETCH, while the cursor stands on row 257. With 1000 rows the
// MOVE passes over 743, and 257 + 743 gives 1000.
void TQuery::countCursor() {
    // The rows after the first window plus the one that told there were more.
    m_count =
        WindowSize + 1 + int(PgConnection::rowsOf(QStringLiteral("MOVE FORWARD ALL IN ") + m_tempTable));
}

// The count text is bound from m_params, which come from the main text alone, so it cannot use a
// parameter name of its own.
void TQuery::countPaged(const QString& sql) {
    SqlStatement count;
    // The count text, when given, leaves out what does not change the count (the ORDER BY). PostgreSQL
    // wants the subquery named.
    count.prepare(QStringLiteral("SELECT count(*) FROM (") +
                  (m_countSql.isEmpty() ? sql : trimmedStatement(m_countSql)) + QStringLiteral(") counted"));
    bindParams(count);
    m_count = count.step() ? int(count.int64(0)) : 0;
    count.reset();
    // Reached only when a second window exists; a smaller windowed result is served from m_window
    // like any other.
    m_paged = true;
}

// The fields must be defined before convertRow asks for their types, and the signals come last, so
// that listeners find the fields, the position and the first row complete. An empty result ends
// with both m_bof and m_eof true.
void TQuery::showResult(const QList<FieldDef>& defs, const QList<QVariantList>& stored) {
    defineFields(defs);
    m_window.clear();
    for (const QVariantList& row : stored)
        m_window << convertRow(row);
    m_windowStart = 0;
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    m_pos = -1;
    moveTo(0);
    m_bof = true;
    m_eof = !m_hasRow;
    emit stateChanged();
    emit afterOpen();
    emit dataChanged();
    emit afterScroll();
}

QVariantList TQuery::convertRow(const QVariantList& stored) const {
    QVariantList row;
    row.reserve(stored.size());
    for (int c = 0; c < stored.size(); ++c)
        row << convert(stored.at(c), m_fields.at(size_t(c))->DataType());
    return row;
}

// The window statement reads from the table, so it is finalized before the drop. The flags are
// cleared before the statements run: these may throw, and a second call then has nothing left to
// do.
void TQuery::dropTemp() {
    m_windowStatement.finalize();
    const bool materialized = m_materialized, cursor = m_cursor;
    m_materialized = false;
    m_paged = false;
    m_cursor = false;
    if (materialized && Database::isOpen())
        SqlStatement::exec(QStringLiteral("DROP TABLE IF EXISTS ") + SqlDialect::tempSchema() +
                           SqlStatement::quoted(m_tempTable));
    // A failed transaction refuses even this; the cursor then goes when the transaction ends.
    if (cursor && Database::isOpen() && !PgConnection::inFailedTransaction())
        SqlStatement::exec(QStringLiteral("CLOSE ") + m_tempTable);
}

// Text, parameter values and field definitions stay, so Open() can follow at once. The state is
// already inactive when the signals go out, and closing a closed query emits none.
void TQuery::Close() {
    if (!Active())
        return;
    try {
        dropTemp();
    } catch (const StoreError&) {
        // The temporary table goes with the connection anyway.
    }
    m_window.clear();
    m_count = 0;
    m_pos = -1;
    m_hasRow = false;
    m_row.clear();
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    emit stateChanged();
    emit afterClose();
    emit dataChanged();
    emit afterScroll();
}

// Runs the statements of the text one after another, each prepared only once those before it have
// run, so an INSERT can use a table created just above it. All share the same parameter values. No
// transaction is begun here; a caller that needs all or nothing must hold one.
int TQuery::ExecSQL() {
    if (SqlDialect::postgres()) {
        int changed = 0;
        for (const QString& text : PgSqlText::splitStatements(m_sql)) {
            SqlStatement st;
            st.prepare(text);
            bindParams(st);
            st.run();
            changed += int(SqlStatement::changes());
        }
        return changed;
    }
    sqlite3* db = SqlStatement::connection();
    QByteArray utf8 = m_sql.toUtf8();
    const char* tail = utf8.constData();
    int changed = 0;
    while (tail && *tail) {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        // Prepared here only to learn from next where the statement ends; the piece is then
        // prepared again as an SqlStatement, which bindParams needs. The lengths count UTF-8
        // bytes, not characters, and tail points into utf8, which must therefore outlive the loop.
        if (sqlite3_prepare_v2(db, tail, -1, &raw, &next) != SQLITE_OK)
            SqlStatement::fail(db);
        if (!raw) // only blanks or comments were left
            break;
        SqlStatement st;
        st.prepare(QString::fromUtf8(tail, int(next - tail)));
        sqlite3_finalize(raw);
        bindParams(st);
        st.run();
        changed += sqlite3_changes(db);
        tail = next;
    }
    return changed;
}

bool TQuery::loadWindow(int pos) {
    if (pos >= m_windowStart && pos < m_windowStart + m_window.size())
        return true;
    // With no flag set, m_window is the whole result, so a position outside it does not exist.
    if ((!m_materialized && !m_paged && !m_cursor) || pos < 0 || pos >= m_count)
        return false;
    // Windows begin at multiples of WindowSize: position 700 gives 700 / 256 = 2, so rows 512 to
    // 767 are read.
    const int start = (pos / WindowSize) * WindowSize;
    const QList<DataRow> rows = fetchRows(start, WindowSize, nullptr);
    m_window.clear();
    for (const DataRow& r : rows)
        m_window << r.values;
    m_windowStart = start;
    // A paged query reads its data anew and may return fewer rows than were counted; false then
    // makes moveTo give up the current row.
    return pos < m_windowStart + m_window.size();
}

// Sets position and row only; m_bof, m_eof and afterScroll are left to the callers. Without a row,
// m_row gets one null for each field, so that reading a field by its index still works.
void TQuery::moveTo(int pos) {
    if (m_count == 0 || !loadWindow(pos)) {
        m_hasRow = false;
        m_pos = -1;
        m_row = QVariantList();
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_row << QVariant();
        return;
    }
    m_pos = pos;
    m_hasRow = true;
    m_row = m_window.at(pos - m_windowStart);
}

void TQuery::First() {
    requireActive();
    moveTo(0);
    m_bof = true;
    m_eof = !m_hasRow;
    emit afterScroll();
}

void TQuery::Last() {
    requireActive();
    // An empty result passes -1 here, which moveTo catches by m_count being 0.
    moveTo(m_count - 1);
    m_eof = true;
    m_bof = !m_hasRow;
    emit afterScroll();
}

void TQuery::Next() {
    MoveBy(1);
}
void TQuery::Prior() {
    MoveBy(-1);
}

// Returns the rows really moved. With 10 rows and m_pos 7, MoveBy(5) goes to position 9, returns 2
// and sets m_eof.
int TQuery::MoveBy(int distance) {
    requireActive();
    if (distance == 0 || !m_hasRow)
        return 0;
    const int target = qBound(0, m_pos + distance, m_count - 1);
    const int moved = target - m_pos;
    // Next() on the last row keeps that row current and only sets m_eof, which is what ends a loop
    // running until the end; afterScroll is not emitted.
    if (moved == 0) {
        (distance > 0 ? m_eof : m_bof) = true;
        return 0;
    }
    moveTo(target);
    m_bof = false;
    m_eof = false;
    if (moved != distance)
        (distance > 0 ? m_eof : m_bof) = true;
    emit afterScroll();
    return moved;
}

void TQuery::SetRecNo(int recNo) {
    requireActive();
    if (m_count == 0)
        return;
    // Numbers start at 1, and those out of range go to the nearest row: with 10 rows, 0 goes to
    // the first and 50 to the last.
    moveTo(qBound(1, recNo, m_count) - 1);
    m_bof = false;
    m_eof = false;
    emit afterScroll();
}

// The row is kept by its number, not its contents: if rows were added before it, another record is
// current afterwards. With fewer rows than before, SetRecNo ends on the last.
void TQuery::Refresh() {
    requireActive();
    const int pos = m_pos;
    Close();
    Open();
    if (pos > 0)
        SetRecNo(pos + 1);
}

void TQuery::reopenAll() {
    for (TQuery* q : liveQueries()) {
        if (!q->Active())
            continue;
        q->m_cursor = false; // gone with the old session: nothing to close
        // Caught for each query by itself, so that one failing does not keep the others closed.
        try {
            q->Refresh();
        } catch (const StoreError&) {
            // Left closed; the screen's next search opens it again.
        }
    }
}

// A position alone finds any row here, so before is not needed, and rows come with all their
// fields whatever fields asks for.
QList<DataRow> TQuery::fetchRows(int first, int count, const DataRow* before, const QList<int>& fields) {
    Q_UNUSED(before);
    Q_UNUSED(fields);
    QList<DataRow> rows;
    if (!Active() || first < 0 || count <= 0)
        return rows;
    if (!m_materialized && !m_paged && !m_cursor) {
        for (int i = first; i < qMin(m_count, first + count); ++i)
            rows.append({i, m_window.at(i)});
        return rows;
    }
    if (m_paged)
        return fetchPage(first, count);
    if (m_cursor) {
        // One round trip: to the row before the window, then the window.
        SqlStatement window;
        // MOVE ABSOLUTE counts from 1 and FETCH begins with the row after. For first = 512 the
        // cursor stops on the 512th row, and the first one fetched is the 513th, position 512.
        window.prepare(QStringLiteral("MOVE ABSOLUTE %1 IN %3; FETCH %2 FROM %3")
                           .arg(first)
                           .arg(count)
                           .arg(m_tempTable));
        return readRows(window, m_fields, m_columns, first, count);
    }
    // Prepared once and kept until dropTemp() or the next Open(). As rowids begin at 1, "rowid >
    // 512" starts at position 512, and the engine seeks there directly instead of counting off
    // rows as OFFSET does.
    if (!m_windowStatement.isPrepared())
        m_windowStatement.prepare(QStringLiteral("SELECT * FROM %1%2 WHERE rowid > ? ORDER BY rowid LIMIT ?")
                                      .arg(SqlDialect::tempSchema(), SqlStatement::quoted(m_tempTable)));
    m_windowStatement.bindAll({first, count});
    return readRows(m_windowStatement, m_fields, m_columns, first, count);
}

QList<DataRow> TQuery::fetchPage(int first, int count) {
    QList<DataRow> rows;
    const int last = qMin(m_count, first + count);
    // Rows wholly inside the current window cost no query; a range only partly inside is read
    // again in full.
    if (first >= m_windowStart && last <= m_windowStart + int(m_window.size())) {
        for (int i = first; i < last; ++i)
            rows.append({i, m_window.at(i - m_windowStart)});
        return rows;
    }
    if (!m_windowStatement.isPrepared())
        m_windowStatement.prepare(trimmedStatement(m_sql) + QStringLiteral(" LIMIT ? OFFSET ?"));
    // The order follows the text: LIMIT takes count, OFFSET takes first.
    bindParams(m_windowStatement, {count, first});
    return readRows(m_windowStatement, m_fields, m_columns, first, count);
}

// The id is the same position as row (see currentId), so it adds nothing; row counts from 0 and
// SetRecNo from 1.
void TQuery::gotoRow(int row, qint64 id) {
    Q_UNUSED(id);
    SetRecNo(row + 1);
}
