#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The layout of every stored table: fields in order with type and size, primary key, named indexes.
// Each table is one SQLite table named after its file without the extension ("Gomast.DB" -> Gomast).
// Names are matched without regard to letter case.

enum class FieldType { AutoInc, Integer, Float, Text, Boolean, Memo, Blob, Graphic };

// The field type of a column the catalogue does not describe, from its declared SQL type (SQLite's
// affinity words: "INTEGER", "VARCHAR(20)", "DOUBLE", ...).
FieldType typeOfDeclared(const QString& declared);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // bytes in CP949, for Text only
    QString label; // column heading, empty when the field has none
    // A column older shops lack: the start adds it, empty, to a table that has rows already (on both
    // engines), and a restored copy gets it the same way.
    bool addedLater = false;
};

struct IndexDef {
    QString name;
    QStringList fields;
    // Text keys compared as written (dates, codes), for the range queries over them; the shop's own
    // indexes compare text without regard to letter case, as their look-ups do.
    bool exact = false;
};

struct TableDef {
    QString fileName;    // as the shop knows it: "Gomast.DB"
    QString name;        // the SQLite table: "Gomast"
    QStringList primary; // unique key fields
    QList<IndexDef> indexes;
    QList<FieldDef> fields;
    // A table older shops lack: the start makes it empty, and copies, dumps and imports may lack it.
    bool addedLater = false;

    const FieldDef* field(const QString& fieldName) const; // case-insensitive, nullptr when absent
    int fieldIndex(const QString& fieldName) const;        // -1 when absent
    const IndexDef* index(const QString& indexName) const; // case-insensitive, nullptr when absent
    QString autoIncField() const;                          // empty when the table has none
};

class Catalogue {
public:
    // The 29 tables of the shop, then those added later, in the order they are created at start.
    static const QList<TableDef>& tables();
    // By table name or file name ("gomast", "Gomast.DB"); nullptr when unknown.
    static const TableDef* table(const QString& name);
    // Temp.DB, the scratch table of the supplier payment summary: made and dropped by SQL, not among
    // tables().
    static const TableDef& tempTable();
    // The value as the field stores it: a text cut to the field's size in CP949 bytes at a character
    // boundary; other types unchanged.
    static QString fit(const FieldDef& field, const QString& value);
};
