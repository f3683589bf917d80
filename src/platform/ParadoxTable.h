#pragma once
#include "platform/ParadoxHeader.h"
#include "platform/ParadoxMemoFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct px_doc;

// Reads a Paradox table file (.DB) through pxlib, one record at a time, so a table of any size is read in
// constant memory. The file (and its .MB memo file) is checked whole before pxlib sees it, so a damaged or
// hostile file is refused with a reason instead of crashing or hanging the program. The records are taken
// block by block along the chain the check walked (pxlib's own look-up searches every block for each
// record, which makes a large table quadratic); pxlib decodes the values.
//
// Values: texts, memos and formatted memos are decoded from CP949; dates become "YYYY-MM-DD", times
// "HH:MM:SS", timestamps "YYYY-MM-DD HH:MM:SS"; number, money and BCD fields doubles; short, long and
// AutoInc fields integers; logical fields booleans; BLOB, graphic, OLE and bytes fields byte arrays. A
// blank field of any type (all its bytes zero) is a null QVariant. A value that cannot be read is null
// too, and problems() says why.
class ParadoxTable {
public:
    struct Problem {
        int field = -1;
        QString text;     // "Memo: ...", the field's name first
        bool cut = false; // part of the value came; otherwise none of it
    };

    ParadoxTable() = default;
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable&) = delete;
    ParadoxTable& operator=(const ParadoxTable&) = delete;

    // False, with errorText() naming the file and what is wrong, when it is no sound Paradox table.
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
    // The values of the last record read that could not be read, one line each.
    const QList<Problem>& problems() const { return m_problems; }
    QString errorText() const { return m_error; }

private:
    QVariant value(int field, const char* bytes) const;
    QVariant blobValue(int field, const char* bytes) const;
    bool refuse(const QString& path, const QString& fault);

    px_doc* m_doc = nullptr;
    ParadoxHeader m_header;
    mutable ParadoxMemoFile m_memo;
    QStringList m_names;
    QList<int> m_decimals;
    mutable QFile m_file;
    mutable QByteArray m_block; // the records of the block read last
    mutable int m_blockIndex = -1;
    mutable QList<Problem> m_problems;
    QString m_error;
    QString m_pxMessage;
};
