/*
 * Builds a table's layout by querying the database's own schema and merging in the catalogue's
 * definition, then caches it until the schema version changes. of() drives the steps in a fixed
 * order: the stored name first, because the column and index queries use it, then the columns, the
 * key and the indexes. SQLite reads its indexes from the file, while on the server they are
 * derived from the catalogue. indexFor() and collationFor() afterwards answer from the finished
 * lists without touching the database.
 */
#include "store/TableLayout.h"

#include "store/Database.h"
#include "store/PgConnection.h"
#include "store/SchemaBuilder.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace {

// A null layout marks an entry that has not been filled yet, whatever its version says.
struct Cached {
    qint64 schemaVersion = -1;
    std::shared_ptr<const TableLayout> layout;
};

QHash<QString, Cached>& cache() {
    static QHash<QString, Cached> c;
    return c;
}

// SQLite raises its schema_version whenever the schema changes, so an equal number means the
// cached layout still holds. On the server the connection's layout generation plays that part.
qint64 schemaVersion() {
    if (Database::isPostgres())
        return qint64(PgConnection::layoutGeneration());
    SqlStatement st;
    st.prepare(QStringLiteral("PRAGMA schema_version"));
    const qint64 v = st.step() ? st.int64(0) : 0;
    st.reset();
    return v;
}

} // namespace

std::shared_ptr<const TableLayout> TableLayout::of(const QString& table) {
    // Taken before the reads below: if the schema changes while they run, the entry carries the
    // older number and the next call reads again.
    const qint64 version = schemaVersion();
    // The path keeps equally named tables of different databases apart, and lower case lets every
    // spelling of a name share one entry.
    const QString key = Database::filePath() + QLatin1Char('|') + table.toLower();
    Cached& entry = cache()[key];
    if (entry.layout && entry.schemaVersion == version)
        return entry.layout;
    auto fresh = std::make_shared<TableLayout>();
    fresh->def = Catalogue::table(table);
    fresh->name = storedName(table);
    const QStringList sqlPrimary = Database::isPostgres() ? fresh->readServerColumns() : fresh->readColumns();
    fresh->primary = fresh->def && !fresh->def->primary.isEmpty() ? fresh->def->primary : sqlPrimary;
    if (Database::isPostgres())
        fresh->serverIndexes();
    else
        fresh->readIndexes();
    // Reached only when every read succeeded. If one throws, the entry keeps its former version
    // and layout, so the next call tries again. Callers still holding a replaced layout keep it
    // alive through their own pointer.
    entry.schemaVersion = version;
    entry.layout = fresh;
    return fresh;
}

QString TableLayout::storedName(const QString& table) {
    SqlStatement st;
    st.prepare(Database::isPostgres()
                   ? QStringLiteral("SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') AND "
                                    "lower(relname) = lower(?) AND pg_table_is_visible(oid)")
                   // The connection's own temporary table first, as SQL without a schema finds it.
                   : QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name = ?1 "
                                    "COLLATE NOCASE UNION ALL SELECT name FROM sqlite_master WHERE type = "
                                    "'table' AND name = ?1 COLLATE NOCASE"));
    st.bindAll({table});
    if (!st.step())
        throw StoreError(QStringLiteral("Table does not exist: %1").arg(table));
    const QString name = st.text(0);
    st.reset();
    return name;
}

// Needs name and def to be set. A column known to the catalogue takes over its whole definition,
// but its name is then overwritten with the spelling stored in the file.
QStringList TableLayout::readColumns() {
    SqlStatement st;
    st.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(SqlStatement::quoted(name)));
    QList<QPair<int, QString>> pk;
    while (st.step()) {
        const QString column = st.text(1);
        FieldDef f;
        if (const FieldDef* known = def ? def->field(column) : nullptr)
            f = *known;
        else
            f.type = typeOfDeclared(st.text(2));
        f.name = column;
        // table_info gives a column's 1-based place in the primary key, or 0 outside it. For
        // columns a, b with PRIMARY KEY (b, a) the pairs are (2, a) and (1, b), and sorting them
        // yields b, a.
        if (st.int64(5) > 0)
            pk.append({int(st.int64(5)), column});
        fields.append(f);
    }
    st.reset();
    std::sort(pk.begin(), pk.end());
    QStringList sqlPrimary;
    for (const auto& p : pk)
        sqlPrimary << p.second;
    // A key of several columns cannot be the rowid. The call comes after the loop because it looks
    // the column up in fields.
    if (pk.size() == 1)
        findRowidAlias(pk.first().second);
    return sqlPrimary;
}

QStringList TableLayout::readServerColumns() {
    // The rowid column every table has on the server is the store's, not a field; a table's AutoInc
    // column is its rowid there as it is in SQLite.
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
                              "coalesce(i.indisprimary, false) FROM pg_attribute a "
                              "LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary AND "
                              "a.attnum = ANY(i.indkey) "
                              "WHERE a.attrelid = ?::regclass AND a.attnum > 0 AND NOT a.attisdropped "
                              "ORDER BY a.attnum"));
    // A cast to regclass folds an unquoted name to lower case, so quoting is what finds a table
    // stored with capitals.
    st.bindAll({SqlStatement::quoted(name)});
    QStringList sqlPrimary;
    while (st.step()) {
        const QString column = st.text(0);
        if (column == QLatin1String("rowid"))
            continue;
        FieldDef f;
        if (const FieldDef* known = def ? def->field(column) : nullptr)
            f = *known;
        else {
            f.type = typeOfDeclared(st.text(1));
            f.name = column;
        }
        if (st.int64(2) != 0)
            sqlPrimary << f.name;
        if (f.type == FieldType::AutoInc)
            rowidAlias = f.name;
        fields.append(f);
    }
    st.reset();
    return sqlPrimary;
}

void TableLayout::serverIndexes() {
    // The server's indexes are the catalogue's, made with the collations SchemaBuilder gives them.
    if (!def)
        return;
    const QString primary = SchemaBuilder::primaryIndexName(*def);
    if (!primary.isEmpty()) {
        SqlIndex idx{primary, true, def->primary, {}};
        // collations runs parallel to columns, one entry per key column, because collationFor()
        // uses the same position in both.
        for (int i = 0; i < def->primary.size(); ++i)
            idx.collations << QStringLiteral("BINARY");
        indexes.append(idx);
    }
    for (const IndexDef& index : def->indexes) {
        SqlIndex idx{SchemaBuilder::sqlIndexName(def->name, index.name), false, index.fields, {}};
        // A text field followed by an integer field gives NOCASE, BINARY. A name the catalogue's
        // table lacks counts as BINARY.
        for (const QString& f : index.fields) {
            const FieldDef* field = def->field(f);
            const bool text = field && (field->type == FieldType::Text || field->type == FieldType::Memo);
            idx.collations << (text ? QStringLiteral("NOCASE") : QStringLiteral("BINARY"));
        }
        indexes.append(idx);
    }
}

void TableLayout::findRowidAlias(const QString& keyColumn) {
    // Only a key declared exactly INTEGER is the rowid itself.
    const int i = fieldIndex(keyColumn);
    SqlStatement decl;
    decl.prepare(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"));
    decl.bindAll({name, keyColumn});
    if (decl.step() && decl.text(0).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 && i >= 0)
        rowidAlias = fields.at(i).name;
    decl.reset();
}

void TableLayout::readIndexes() {
    SqlStatement list;
    list.prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"));
    list.bindAll({name});
    QList<SqlIndex> found;
    while (list.step())
        found.append({list.text(0), list.int64(1) != 0, {}, {}});
    list.reset();
    SqlStatement info;
    info.prepare(QStringLiteral("SELECT cid, name, coll, \"key\" FROM pragma_index_xinfo(?) ORDER BY seqno"));
    for (SqlIndex& idx : found) {
        info.bindAll({idx.name});
        bool usable = true;
        while (info.step()) {
            // xinfo also lists the rowid that SQLite appends to an ordinary table's index, with
            // key 0 and cid -1. It has to be skipped before the cid test, or every such index
            // would be taken for an expression index.
            if (info.int64(3) == 0)
                continue;
            if (info.int64(0) < 0) {
                usable = false; // an expression index says nothing about plain columns
                continue;
            }
            idx.columns << info.text(1);
            idx.collations << info.text(2).toUpper();
        }
        info.reset();
        if (usable && !idx.columns.isEmpty())
            indexes.append(idx);
    }
}

int TableLayout::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// With indexes (a, b, c) and (a, b), asking for a returns the second; of two equally short ones
// the first listed stays. The pointer refers into indexes and lives only as long as this layout.
const TableLayout::SqlIndex* TableLayout::indexFor(const QStringList& columns) const {
    const SqlIndex* best = nullptr;
    for (const SqlIndex& idx : indexes) {
        if (idx.columns.size() < columns.size())
            continue;
        bool match = true;
        for (int i = 0; i < columns.size() && match; ++i)
            match = idx.columns.at(i).compare(columns.at(i), Qt::CaseInsensitive) == 0;
        if (match && (!best || idx.columns.size() < best->columns.size()))
            best = &idx;
    }
    return best;
}

// position must lie within orderColumns. For the order a, b, c at position 1 the whole list is
// tried, then a, b; a alone is not, since an index found for it need not have b second.
QString TableLayout::collationFor(const QStringList& orderColumns, int position) const {
    if (const SqlIndex* idx = indexFor(orderColumns))
        return idx->collations.at(position);
    // No index covers the whole order: take one that covers the start of it, for the leading columns.
    for (int n = orderColumns.size() - 1; n > position; --n)
        if (const SqlIndex* idx = indexFor(orderColumns.mid(0, n)))
            return idx->collations.at(position);
    const int i = fieldIndex(orderColumns.at(position));
    const bool text =
        i >= 0 && (fields.at(i).type == FieldType::Text || fields.at(i).type == FieldType::Memo);
    return text ? QStringLiteral("NOCASE") : QStringLiteral("BINARY");
}
