/*
 * Keeps a connection's temporary copies of a fixed list of catalogue tables, and names() is the
 * list every function works from. make() rewrites the statements SchemaBuilder gives for the
 * stored tables into temporary ones, table first and then its indexes, and drop() removes the
 * copies by schema-qualified name. On SQLite vacuum() renames the copies that exist, runs VACUUM
 * and names them back; on PostgreSQL it runs VACUUM directly.
 */
#include "store/ScratchTables.h"

#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/SchemaBuilder.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"

namespace {
// The stored table's statement made for the connection alone.
QString temporary(QString createTable) {
    // The first twelve characters are replaced unread, so the statement must begin with exactly
    // CREATE TABLE.
    return createTable.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TEMP TABLE"));
}

// SQLite files an index without a schema beside the table its name finds first; the temporary copy's
// indexes are named into the temporary schema all the same, so nothing depends on that order. The server
// always puts an index beside its table, and the name finds the temporary one first.
QString intoTempSchema(QString createIndex, const QString& indexName) {
    if (Database::isPostgres())
        return createIndex;
    const QString quotedName = SchemaBuilder::quoted(indexName);
    // Only the first occurrence changes, the one before ON: INDEX "Temp1_Primary" ON "Temp1"
    // becomes INDEX temp."Temp1_Primary" ON "Temp1". The statement must hold the name just as
    // quoted() spells it.
    return createIndex.replace(createIndex.indexOf(quotedName), quotedName.size(),
                               QStringLiteral("temp.") + quotedName);
}
} // namespace

const QStringList& ScratchTables::names() {
    static const QStringList tables{QStringLiteral("SangpumInTmp"), QStringLiteral("Clinictmp"),
                                    QStringLiteral("Temp1"), QStringLiteral("Barcode"),
                                    QStringLiteral("Label")};
    return tables;
}

bool ScratchTables::contains(const QString& table) {
    const TableDef* def = Catalogue::table(table.trimmed());
    // A name the catalogue does not know gives false, even before the list is looked at.
    return def && names().contains(def->name, Qt::CaseInsensitive);
}

void ScratchTables::make() {
    const bool server = Database::isPostgres();
    for (const QString& name : names()) {
        const TableDef* table = Catalogue::table(name);
        if (!table)
            continue;
        SqlStatement::exec(temporary(server ? SchemaBuilder::serverCreateTableSql(*table)
                                            : SchemaBuilder::createTableSql(*table)));
        for (const SchemaBuilder::SqlIndex& index :
             server ? SchemaBuilder::serverIndexes(*table) : SchemaBuilder::indexes(*table))
            SqlStatement::exec(intoTempSchema(index.sql, index.name));
    }
}

void ScratchTables::drop() {
    for (const QString& name : names())
        SqlStatement::exec(QStringLiteral("DROP TABLE IF EXISTS ") + SqlDialect::tempSchema() +
                           SqlStatement::quoted(Database::isPostgres() ? name.toLower() : name));
}

namespace {
QString asideName(const QString& name) {
    return name + QStringLiteral("_aside");
}

bool hasCopy(const QString& name) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"));
    st.bindAll({name});
    const bool found = st.step();
    // The read has to end here, since SQLite refuses VACUUM while a statement is still running.
    st.reset();
    return found;
}

void renameCopy(const QString& from, const QString& to) {
    SqlStatement::exec(QStringLiteral("ALTER TABLE temp.%1 RENAME TO %2")
                           .arg(SqlStatement::quoted(from), SqlStatement::quoted(to)));
}
} // namespace

void ScratchTables::vacuum() {
    if (Database::isPostgres()) {
        SqlStatement::exec(QStringLiteral("VACUUM"));
        return;
    }
    QStringList aside;
    // Only copies found and renamed are noted, so after drop() there is nothing to rename and
    // nothing to put back.
    for (const QString& name : names())
        if (hasCopy(name)) {
            renameCopy(name, asideName(name));
            aside << name;
        }
    try {
        SqlStatement::exec(QStringLiteral("VACUUM"));
    } catch (...) {
        // The names return before the error goes on; otherwise later statements would find the
        // stored tables under them instead of the counter's lines.
        for (const QString& name : aside)
            renameCopy(asideName(name), name);
        throw;
    }
    for (const QString& name : aside)
        renameCopy(asideName(name), name);
}
