/*
 * Turns catalogue definitions into SQLite CREATE TABLE and CREATE INDEX text, and runs none of it.
 * The functions keep no state. createTableSql() joins one columnSql() clause per field, while
 * indexes() pairs each index statement with its SQL name. A caller runs the table's statement
 * first, since an index needs its table to exist.
 */
#include "SchemaBuilder.h"

#include <QStringList>

QString SchemaBuilder::quoted(const QString& identifier) {
    QString inner = identifier;
    // An inner quote is doubled so that it can't end the identifier early: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString SchemaBuilder::sqlType(FieldType type) {
    switch (type) {
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer:
    case FieldType::Boolean:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Blob:
    case FieldType::Graphic:
        return QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enum, as the cases above all return.
    return QStringLiteral("TEXT");
}

QString SchemaBuilder::columnSql(const FieldDef& field) {
    return quoted(field.name) + QLatin1Char(' ') + sqlType(field.type);
}

QString SchemaBuilder::createTableSql(const TableDef& table) {
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << columnSql(f);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QLatin1String(", ")));
}

QString SchemaBuilder::sqlIndexName(const QString& table, const QString& index) {
    // The name comes back unquoted; SqlIndex::name carries it as it is, and the statements quote
    // it.
    return table + QLatin1Char('_') + index;
}

QString SchemaBuilder::primaryIndexName(const TableDef& table) {
    if (table.primary.isEmpty())
        return QString();
    const QString autoInc = table.autoIncField();
    // Only a key made of the AutoInc field alone is skipped. A key of two fields that includes it
    // still gets its unique index.
    if (table.primary.size() == 1 && !autoInc.isEmpty() &&
        table.primary.first().compare(autoInc, Qt::CaseInsensitive) == 0)
        return QString(); // the AutoInc column is the key already
    return sqlIndexName(table.name, QStringLiteral("Primary"));
}

QList<SchemaBuilder::SqlIndex> SchemaBuilder::indexes(const TableDef& table) {
    QList<SqlIndex> result;
    const QString primary = primaryIndexName(table);
    if (!primary.isEmpty()) {
        QStringList columns;
        for (const QString& f : table.primary)
            columns << quoted(f);
        // These columns carry no NOCASE, unlike the text columns below, so "ab" and "AB" are two
        // different keys.
        result.append(
            {primary, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                          .arg(quoted(primary), quoted(table.name), columns.join(QLatin1String(", ")))});
    }
    for (const IndexDef& idx : table.indexes) {
        QStringList columns;
        for (const QString& f : idx.fields) {
            // A field the table doesn't define gives null and is indexed under its plain name,
            // without a collation.
            const FieldDef* def = table.field(f);
            const bool isText = def && (def->type == FieldType::Text || def->type == FieldType::Memo);
            columns << (isText ? quoted(f) + QLatin1String(" COLLATE NOCASE") : quoted(f));
        }
        const QString name = sqlIndexName(table.name, idx.name);
        result.append({name, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                 .arg(quoted(name), quoted(table.name), columns.join(QLatin1String(", ")))});
    }
    return result;
}
