#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

// Writes Paradox tables with pxlib's own writer (its record and field functions), so tests make the files
// the program imports without the program's code. Texts and memos are written in CP949; dates are
// "YYYY-MM-DD" texts, times "HH:MM:SS", timestamps "YYYY-MM-DD HH:MM:SS"; BLOB, graphic, OLE and bytes
// fields take byte arrays; BCD fields a number with two decimals. A null QVariant leaves the field blank
// (all its bytes zero). Memo, BLOB, graphic and OLE values longer than the record's part go to a .MB file
// beside the table, named as the table with ".MB" (memoName overrides the name).
class ParadoxWriter {
public:
    enum class Type {
        Text,
        Long,
        Number,
        Date,
        Logical,
        AutoInc,
        Short,
        Currency,
        Memo,
        FmtMemo,
        Blob,
        Graphic,
        Ole,
        Time,
        Timestamp,
        Bcd,
        Bytes
    };
    struct Field {
        QString name;
        Type type = Type::Text;
        int width = 0; // bytes: texts, bytes fields, and the record's part of memo and BLOB fields
    };

    static bool write(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows,
                      QString* error = nullptr, const QString& memoName = QString());
    // Rows made one at a time (row(0) .. row(count - 1)), so a table of any size is written in constant
    // memory.
    using RowSource = std::function<QVariantList(int index)>;
    static bool write(const QString& path, const QList<Field>& fields, int count, const RowSource& row,
                      QString* error = nullptr, const QString& memoName = QString());
};
