#pragma once
#include "analysis/AnalyzeColumn.h"
#include "analysis/TextExport.h"

#include <QString>
#include <functional>

class QUrl;

// The visible columns of the analysis grid as a spreadsheet (.xlsx): the captions in row 1, one row of
// the result per sheet row in grid order; text stays text (a phone number keeps its leading zero),
// numbers are numbers, empty values leave the cell empty. Written row by row in the library's
// constant-memory mode, so memory does not grow with the rows. The finished file is opened with the
// desktop's program for it.
class XlsxExport {
public:
    using Opener = bool (*)(const QUrl& file);

    // False with the reason in error when the file cannot be written.
    static bool write(const QString& path, const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                      const TextExport::RowSource& rows, const std::function<void(int)>& progress,
                      QString* error);
    // Opens the file with the desktop's default program (tests set their own opener).
    static bool open(const QString& path);
    static Opener setOpener(Opener opener);
};
