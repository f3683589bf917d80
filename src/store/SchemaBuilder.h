#pragma once
#include "store/Catalogue.h"

#include <QList>
#include <QString>

// How a catalogue table is laid out in SQLite.
//
// - The table is named after its file without the extension ("Gomast.DB" -> Gomast); columns keep the
//   catalogue's names and order. Identifiers are always double-quoted ("Cross", "User" and "Temp" are
//   words of the SQL language).
// - Types: AutoInc -> INTEGER PRIMARY KEY AUTOINCREMENT (a number is never handed out twice, even after
//   the last row is deleted or the file is vacuumed); Integer and Boolean (0/1) -> INTEGER; Float -> REAL;
//   Text(n) and Memo -> TEXT (the n-byte cut is made on store, see Catalogue::fit); Blob, Graphic -> BLOB.
// - A key that is not an AutoInc field (Sangpum: SangpumCode, Temp1: Gdate) is a UNIQUE index named
//   "<Table>_Primary"; the table keeps its own rowid, so a row's identity survives a change of its key.
// - SQLite index names are global to the database file while the catalogue repeats names across tables
//   (ICode, IGONO_GDATE ...), so secondary index "<Index>" of table "<Table>" is "<Table>_<Index>" in SQL
//   (Gomast's IGONO is Gomast_IGONO). Screens and table objects keep using the catalogue's name
//   (TableDef::index()). Secondary indexes are non-unique and compare text with COLLATE NOCASE; an
//   ORDER BY or WHERE on a text field must say COLLATE NOCASE too for SQLite to use them.
class SchemaBuilder {
public:
    struct SqlIndex {
        QString name; // the SQL name
        QString sql;  // the CREATE INDEX statement
    };

    static QString quoted(const QString& identifier);
    static QString sqlType(FieldType type);
    // The column clause of CREATE TABLE and ALTER TABLE ... ADD COLUMN.
    static QString columnSql(const FieldDef& field);
    static QString createTableSql(const TableDef& table);

    static QString sqlIndexName(const QString& table, const QString& index);
    // "<Table>_Primary" when the key needs an index of its own, else empty.
    static QString primaryIndexName(const TableDef& table);
    // The table's indexes in the order they are built: the key's unique index first, then the secondary
    // indexes in catalogue order.
    static QList<SqlIndex> indexes(const TableDef& table);

    // The same table on PostgreSQL. Names are kept in lower case there (the program's SQL reaches the
    // server through PgSqlText, which folds quoted names too). AutoInc is a BIGINT identity column the
    // store may also fill with explicit numbers (a restore); Integer and Boolean BIGINT, Float DOUBLE
    // PRECISION, Text and Memo TEXT COLLATE "C" (byte order, and lower() folds ASCII letters only, as
    // SQLite's NOCASE), Blob and Graphic BYTEA. Every table has a rowid column: its AutoInc number, or
    // an identity of its own. Secondary indexes take lower() of their text columns and end in rowid, the
    // order the table objects walk.
    static QString serverColumnSql(const FieldDef& field);
    static QString serverCreateTableSql(const TableDef& table);
    static QList<SqlIndex> serverIndexes(const TableDef& table);
    // The statement trigger that tells the other counters a table changed: it notifies the channel with
    // the table's name once per writing statement, delivered when the transaction commits.
    static constexpr const char* ServerNotifyTrigger = "nuvik_notify";
    static QString serverNotifyFunctionSql(const QString& channel);
    static QString serverNotifyTriggerSql(const TableDef& table);
};
