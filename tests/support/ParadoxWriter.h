#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

// Writes Paradox tables with pxlib's own writer, so tests make the files the program imports. Texts are
// written in CP949; dates are "YYYY-MM-DD" texts; a null QVariant leaves the field empty.
class ParadoxWriter {
public:
    enum class Type { Text, Long, Number, Date, Logical, AutoInc };
    struct Field {
        QString name;
        Type type = Type::Text;
        int width = 0; // bytes, texts only
    };

    static bool write(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows,
                      QString* error = nullptr);
    // Rows made one at a time (row(0) .. row(count - 1)), so a table of any size is written in constant
    // memory.
    using RowSource = std::function<QVariantList(int index)>;
    static bool write(const QString& path, const QList<Field>& fields, int count, const RowSource& row,
                      QString* error = nullptr);
};
