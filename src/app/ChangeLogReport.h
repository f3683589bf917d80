#pragma once
#include "platform/ReportDocument.h"
#include "store/ChangeRecord.h"

#include <QList>
#include <QString>

// The change record as the master prints or exports it: the rows a filter took, the filter in the title.
class ChangeLogReport {
public:
    static const QStringList& headings();
    // One row's cells in heading order.
    static QStringList cells(const ChangeRecord::Entry& entry);
    // "변경 기록 (2024-05-01~2024-05-31, 작업자: 직원, 구분: 전체)"
    static QString title(const ChangeRecord::Filter& filter);
    static ReportDocument build(const QList<ChangeRecord::Entry>& rows, const ChangeRecord::Filter& filter);
    // A comma-separated text file in CP949 with CR LF line ends: the headings, then one line per row;
    // a value holding a comma, a quote or a line break is quoted. False with the reason in error.
    static bool writeText(const QString& path, const QList<ChangeRecord::Entry>& rows, QString* error);
};
