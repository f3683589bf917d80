#pragma once
#include "analysis/AnalyzeColumn.h"
#include "analysis/AnalyzeRows.h"

#include <QByteArray>
#include <functional>

class TDataSet;
class TField;

// The analysis grid as a comma-separated text file in CP949 with CR LF line ends: an empty first line,
// then per row every column in grid order (hidden ones too), each value followed by ",". An empty value
// is written as two blanks. A value holding a ",", a quote or a line break is quoted (inner quotes
// doubled), so it cannot shift the columns after it.
class TextExport {
public:
    // Walks every row, calling the given function for each.
    using RowSource = std::function<void(const AnalyzeRows::Row& row)>;

    // Stored values holding characters CP949 cannot hold (an emoji), written with "?" in their place: how
    // many, and the rows that hold them (numbered from 1 in the file's order).
    struct Replaced {
        int values = 0;
        QList<int> rows;
    };

    // The text of one value: integers in decimal, floats in their shortest form, others as text.
    static QString valueText(const TField& field, const QVariant& value);
    // One row's line, without the line end, in CP949; *replacedValues (when given) gets the number of
    // its values that CP949 could not hold whole.
    static QByteArray line(const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                           const QVariantList& values, int* replacedValues = nullptr);

    // Creates or overwrites the file; progress gets the rows written so far. False with the reason in
    // error when the file cannot be written (an old file then stays as it was). replaced (when given)
    // tells the values written with "?".
    static bool write(const QString& path, const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                      const RowSource& rows, const std::function<void(int)>& progress, QString* error,
                      Replaced* replaced = nullptr);
    // The message telling them after the export; empty when there were none.
    static QString replacedMessage(const Replaced& replaced);
};
