#include "TableLayout.h"

#include "Database.h"
#include "SqlStatement.h"
#include "StoreError.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace {

FieldType typeOfDeclared(const QString& declared) {
    const QString d = declared.toUpper();
    if (d.contains(QLatin1String("BOOL")))
        return FieldType::Boolean;
    if (d.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
        d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUM")) ||
        d.contains(QLatin1String("DEC")))
        return FieldType::Float;
    if (d.contains(QLatin1String("BLOB")))
        return FieldType::Blob;
    return FieldType::Text;
}

struct Cached {
    qint64 schemaVersion = -1;
    std::shared_ptr<const TableLayout> layout;
};

QHash<QString, Cached>& cache() {
    static QHash<QString, Cached> c;
    return c;
}

qint64 schemaVersion() {
    SqlStatement st;
    st.prepare(QStringLiteral("PRAGMA schema_version"));
    const qint64 v = st.step() ? st.int64(0) : 0;
    st.reset();
    return v;
}

} // namespace

std::shared_ptr<const TableLayout> TableLayout::of(const QString& table) {
    const qint64 version = schemaVersion();
    const QString key = Database::filePath() + QLatin1Char('|') + table.toLower();
    Cached& entry = cache()[key];
    if (entry.layout && entry.schemaVersion == version)
        return entry.layout;
    auto fresh = std::make_shared<TableLayout>();
    TableLayout& l = *fresh;
    l.def = Catalogue::table(table);
    {
        SqlStatement st;
        st.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        st.bindAll({table});
        if (!st.step())
            throw StoreError(QStringLiteral("Table does not exist: %1").arg(table));
        l.name = st.text(0);
        st.reset();
    }
    const QString quotedName = SqlStatement::quoted(l.name);
    QStringList sqlPrimary;
    {
        SqlStatement st;
        st.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName));
        QList<QPair<int, QString>> pk;
        while (st.step()) {
            const QString name = st.text(1);
            const QString declared = st.text(2);
            FieldDef f;
            const FieldDef* known = l.def ? l.def->field(name) : nullptr;
            if (known) {
                f = *known;
                f.name = name;
            } else {
                f.name = name;
                f.type = typeOfDeclared(declared);
            }
            if (st.int64(5) > 0)
                pk.append({int(st.int64(5)), name});
            l.fields.append(f);
        }
        st.reset();
        std::sort(pk.begin(), pk.end());
        for (const auto& p : pk)
            sqlPrimary << p.second;
        if (pk.size() == 1) {
            const int i = l.fieldIndex(pk.first().second);
            SqlStatement decl;
            decl.prepare(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"));
            decl.bindAll({l.name, pk.first().second});
            if (decl.step() && decl.text(0).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
                i >= 0)
                l.rowidAlias = l.fields.at(i).name;
            decl.reset();
        }
    }
    l.primary = l.def && !l.def->primary.isEmpty() ? l.def->primary : sqlPrimary;
    {
        SqlStatement list;
        list.prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"));
        list.bindAll({l.name});
        QList<SqlIndex> found;
        while (list.step())
            found.append({list.text(0), list.int64(1) != 0, {}, {}});
        list.reset();
        SqlStatement info;
        info.prepare(
            QStringLiteral("SELECT cid, name, coll, \"key\" FROM pragma_index_xinfo(?) ORDER BY seqno"));
        for (SqlIndex& idx : found) {
            info.bindAll({idx.name});
            bool usable = true;
            while (info.step()) {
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
                l.indexes.append(idx);
        }
    }
    entry.schemaVersion = version;
    entry.layout = fresh;
    return fresh;
}

int TableLayout::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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
