#pragma once
#include "store/Catalogue.h"

#include <QString>

// The shop's tables on a PostgreSQL server, laid out as SchemaBuilder describes; the counterpart of
// DatabaseSetup's SQLite steps. Several counters may start at once: each table is made under a lock of the
// database, so one makes it and the others find it made.
class ServerSchema {
public:
    // The few SQLite functions the program's SQL uses that PostgreSQL lacks (total, ifnull), and the
    // nocase collation for SQL that says COLLATE NOCASE.
    static void addSqliteFunctions();
    // Makes a missing table with its indexes (Setup with its row: fillSettings runs inside the same
    // transaction), or adds the missing indexes of an existing one. True when the table was made.
    static bool ensureTable(const TableDef& table, void (*fillSettings)(const TableDef&));
    static bool hasTable(const QString& name);
    // The trigger that tells the other counters of the table's committed changes (ChangeFeed).
    static bool hasChangeTrigger(const QString& table);
    // Runs one statement of the layout under the lock the counters take turns on while they make tables.
    static void execUnderLayoutLock(const QString& sql);
    // The layout version the database keeps; 0 when it keeps none.
    static int version();
    static void setVersion(int version);

private:
    static void ensureChangeTrigger(const TableDef& table);
};
