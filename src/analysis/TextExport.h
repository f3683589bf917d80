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

    // The text of one value: integers in decimal, floats in their shortest form, others as text.
    static QString valueText(const TField& field, const QVariant& value);
    // One row's line, without the line end, in CP949.
    static QByteArray line(const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                           const QVariantList& values);

    // Creates or overwrites the file; progress gets the rows written so far. False with the reason in
    // error when the file cannot be written (an old file then stays as it was).
    static bool write(const QString& path, const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                      const RowSource& rows, const std::function<void(int)>& progress, QString* error);
};
