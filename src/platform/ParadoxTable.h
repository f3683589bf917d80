#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

struct px_doc;

// Reads a Paradox table file (.DB) through pxlib, one record at a time, so a table of any size is read in
// constant memory. Texts are decoded from CP949, dates become "YYYY-MM-DD", numbers and money doubles,
// short, long and AutoInc fields integers, logical fields booleans; an empty field is a null QVariant.
class ParadoxTable {
public:
    ParadoxTable() = default;
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable&) = delete;
    ParadoxTable& operator=(const ParadoxTable&) = delete;

    // False, with errorText(), when the file is no readable Paradox table.
    bool open(const QString& path);
    void close();

    QStringList fieldNames() const { return m_names; }
    // Index of a field by name regardless of case, or -1.
    int fieldIndex(const QString& name) const;
    // Width of a text field in bytes, 0 for other fields.
    int textWidth(int field) const;
    int recordCount() const;
    // One record's values in field order; an empty list when it cannot be read.
    QVariantList record(int recno) const;
    QString errorText() const { return m_error; }

private:
    px_doc* m_doc = nullptr;
    QStringList m_names;
    QList<int> m_types;
    QList<int> m_widths;
    QString m_error;
};
