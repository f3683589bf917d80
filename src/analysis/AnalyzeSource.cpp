/*
 * Turns a data set's description into the pieces of a SELECT. The constructor does all the work:
 * it looks the tables and columns up in the catalogue, throws StoreError for a name it cannot
 * find, and leaves the finished text and the field list behind. The other methods only read these,
 * so one object can serve several statements. Fields are appended in the order in which the SELECT
 * returns them.
 */
#include "analysis/AnalyzeSource.h"

#include "store/ResidentSeal.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QMap>
#include <QStringList>

namespace {

bool isText(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo;
}

// A text field that an index of its table holds, and no exact one.
bool comparedNocase(const TableDef& table, const FieldDef& field) {
    if (!isText(field.type))
        return false;
    bool held = false;
    for (const IndexDef& index : table.indexes)
        for (const QString& f : index.fields)
            if (f.compare(field.name, Qt::CaseInsensitive) == 0) {
                // One exact index settles the answer, whatever the other indexes say, so the
                // search ends here instead of at the first index that holds the field.
                if (index.exact)
                    return false;
                held = true;
            }
    return held;
}

const TableDef& tableOf(const QString& name) {
    const TableDef* table = Catalogue::table(name);
    if (!table)
        throw StoreError(QStringLiteral("Unknown table '%1'").arg(name));
    return *table;
}

QString qualified(const QString& alias, const QString& field) {
    return alias.isEmpty() ? SqlStatement::quoted(field)
                           : alias + QLatin1Char('.') + SqlStatement::quoted(field);
}

} // namespace

AnalyzeSource::AnalyzeSource(const AnalyzeDataSet& set) {
    // The daily summary reads the scratch table Temp1, whatever table the set names.
    const TableDef& own = set.isDailySummary() ? tableOf(QStringLiteral("Temp1")) : tableOf(set.table);
    if (set.join.isEmpty()) {
        // Every column but the sealed resident number's own: the browser, its exports and prints show the
        // mask.
        QStringList columns;
        bool sealed = false;
        for (const FieldDef& f : own.fields) {
            if (ResidentSeal::isSealColumn(f.name)) {
                sealed = true;
                continue;
            }
            m_fields.append({f, SqlStatement::quoted(f.name), comparedNocase(own, f)});
            columns << SqlStatement::quoted(f.name);
        }
        // Columns are spelled out only when a sealed one was left out; otherwise "*" returns the
        // same columns that m_fields lists.
        m_select = QStringLiteral("SELECT %1 FROM %2")
                       .arg(sealed ? columns.join(QStringLiteral(", ")) : QStringLiteral("*"),
                            SqlStatement::quoted(own.name));
        return;
    }
    const AnalyzeJoin& join = set.join;
    m_alias = join.alias;
    m_condition = join.condition;
    // Maps each alias to its table, so that the chosen columns further down can be checked against
    // the table they name.
    QMap<QString, const TableDef*> aliases{{join.alias, &own}};
    QString from = SqlStatement::quoted(own.name) + QLatin1Char(' ') + join.alias;
    for (const AnalyzeJoin::Table& t : join.tables) {
        const TableDef& table = tableOf(t.table);
        const FieldDef* column = table.field(t.column);
        if (!column)
            throw StoreError(QStringLiteral("No column '%1' in '%2'").arg(t.column, t.table));
        aliases.insert(t.alias, &table);
        // A text key meets its partner as its index compares it, so that the index finds the row.
        const QString left = qualified(t.alias, column->name), right = qualified(t.toAlias, t.toColumn);
        const QString meets = isText(column->type)
                                  ? SqlDialect::nocaseCompare(left, QStringLiteral("="), right)
                                  : left + QStringLiteral(" = ") + right;
        // A LEFT JOIN keeps a row whose partner is missing, with nulls in the partner's columns; a
        // plain JOIN drops that row.
        from += QStringLiteral(" %1 %2 %3 ON %4")
                    .arg(t.optional ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"),
                         SqlStatement::quoted(table.name), t.alias, meets);
    }
    QStringList select;
    for (const AnalyzeJoin::Column& c : join.columns) {
        const TableDef* table = aliases.value(c.alias);
        const FieldDef* def = table ? table->field(c.field) : nullptr;
        // An unknown alias and an unknown field end in the same error. A sealed column is refused
        // too, where the single-table branch silently skips it.
        if (!def || ResidentSeal::isSealColumn(def->name))
            throw StoreError(QStringLiteral("No column '%1.%2'").arg(c.alias, c.field));
        const Field field{*def, qualified(c.alias, def->name), comparedNocase(*table, *def)};
        // The alias gives the result column its bare name: c."NextDate" is returned as "NextDate",
        // the name that field() looks up.
        select << field.column + QStringLiteral(" AS ") + SqlStatement::quoted(field.def.name);
        m_fields.append(field);
    }
    m_select = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), from);
}

const AnalyzeSource::Field* AnalyzeSource::field(const QString& name) const {
    // Only a blank name is caught here; the comparison below uses the name untrimmed, so " GDate"
    // finds nothing.
    if (name.trimmed().isEmpty())
        return nullptr;
    // The pointer returned leads into m_fields, so it is valid only while this object lives.
    for (const Field& f : m_fields)
        if (f.def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString AnalyzeSource::selectFrom() const {
    return m_select;
}

// In a join the column carries the alias of the data set's own table, since the joined tables may
// have a column of the same name.
QString AnalyzeSource::storedOrder() const {
    return m_alias.isEmpty() ? SqlDialect::storedOrder()
                             : m_alias + QLatin1Char('.') + SqlDialect::storedOrder();
}
