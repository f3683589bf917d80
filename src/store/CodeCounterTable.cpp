/*
 * Makes the counter table with a statement that can be run again, since an existing table is left
 * alone.
 */
#include "store/CodeCounterTable.h"

#include "store/SqlStatement.h"

QString CodeCounterTable::createSql() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (\"TableName\" TEXT PRIMARY KEY, "
                          "\"LastCode\" INTEGER NOT NULL)")
        .arg(QLatin1String(Name));
}

void CodeCounterTable::ensure() {
    SqlStatement::exec(createSql());
}
