/*
 * Builds SQLite files from the catalogue's table definitions with chosen parts left out, and reads
 * back their layout version. Both writers collect their statements in a list and hand them to
 * exec() as one script. Each call opens and closes its own connection, so no handle is shared
 * between calls.
 */
#include "support/LayoutDatabase.h"

#include "store/Catalogue.h"
#include "store/SchemaBuilder.h"

#include <QDebug>
#include <QFile>
#include <sqlite3.h>

bool LayoutDatabase::exec(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    char* message = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    // The text is read before the close, since sqlite3_errmsg() needs the handle; a failed open
    // leaves message null.
    if (!ok)
        qWarning() << sql << (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

int LayoutDatabase::version(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int result = -1;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_int(stmt, 0);
    // The statement goes first: sqlite3_close() refuses a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

void LayoutDatabase::write(const QString& path, int version, const QMap<QString, QStringList>& missingColumns,
                           const QStringList& missingTables) {
    QStringList sql;
    // Taken by value, so that removing fields below does not alter the catalogue's own definition.
    for (TableDef table : Catalogue::tables()) {
        if (missingTables.contains(table.name))
            continue;
        const QStringList missing = missingColumns.value(table.name);
        table.fields.removeIf(
            [&](const FieldDef& f) { return missing.contains(f.name, Qt::CaseInsensitive); });
        sql << SchemaBuilder::createTableSql(table);
        for (const SchemaBuilder::SqlIndex& index : SchemaBuilder::indexes(table)) {
            // An index is dropped when its SQL mentions a left-out column in quoted form, because
            // creating it would fail and stop the rest of the script.
            bool complete = true;
            for (const QString& column : missing)
                complete =
                    complete && !index.sql.contains(SchemaBuilder::quoted(column), Qt::CaseInsensitive);
            if (complete)
                sql << index.sql;
        }
    }
    sql << QStringLiteral("PRAGMA user_version = %1").arg(version);
    exec(path, sql.join(QLatin1String(";\n")));
}

void LayoutDatabase::writeForeign(const QString& path) {
    QStringList sql;
    for (const TableDef& table : Catalogue::tables())
        sql << QStringLiteral("CREATE TABLE %1 (x)").arg(SchemaBuilder::quoted(table.name));
    exec(path, sql.join(QLatin1String(";\n")));
}
