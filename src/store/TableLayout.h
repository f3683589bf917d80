#pragma once
#include "store/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A table as it really is in the database file: its columns in order (typed from the catalogue, or from
// the declared SQL type for a column the catalogue does not know), the column that is the rowid, and the
// SQL indexes with the collation of each column. Table objects build their ORDER BY from this so that
// SQLite walks an index instead of sorting. Read once per table and layout version of the file.
class TableLayout {
public:
    struct SqlIndex {
        QString name;
        bool unique = false;
        QStringList columns;
        QStringList collations; // "NOCASE", "BINARY", ...
    };

    // StoreError when the table does not exist. Layouts are shared and never change once handed out.
    static std::shared_ptr<const TableLayout> of(const QString& table);

    QString name;                  // the SQL table
    const TableDef* def = nullptr; // the catalogue's description, nullptr for other tables
    QList<FieldDef> fields;        // real columns, catalogue types and headings where known
    QString rowidAlias;            // the INTEGER PRIMARY KEY column, empty when the table has none
    QStringList primary;           // the key: the catalogue's, else the SQL primary key
    QList<SqlIndex> indexes;

    int fieldIndex(const QString& name) const;
    // An index whose leading columns are `columns` (case-insensitive), preferring the shortest.
    const SqlIndex* indexFor(const QStringList& columns) const;
    // Collation to compare and order a column by: the covering index's, else NOCASE for texts.
    QString collationFor(const QStringList& orderColumns, int position) const;

private:
    // The steps of of(): the table's name as stored, its columns (returns the SQL primary key), the
    // column that is the rowid, and the plain-column indexes.
    static QString storedName(const QString& table);
    QStringList readColumns();
    // The same from PostgreSQL's catalogue.
    QStringList readServerColumns();
    void serverIndexes();
    void findRowidAlias(const QString& keyColumn);
    void readIndexes();
};
