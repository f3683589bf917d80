/*
 * Lays the rows of the due list out as a landscape table, in the order they come, under a title
 * that repeats the filter.
 */
#include "care/CareDueReport.h"

// October 2026 with the overdue and the kind "접종" gives "접종 예정 (2026-10-01 ~ 2026-10-31) 지난 예정 포함
// - 접종".
QString CareDueReport::title(const CareDue::Filter& filter) {
    QString title = QStringLiteral("접종 예정 (%1 ~ %2)").arg(filter.from, filter.until);
    if (filter.withOverdue)
        title += QStringLiteral(" 지난 예정 포함");
    if (!filter.kind.isEmpty())
        title += QStringLiteral(" - ") + filter.kind;
    return title;
}

ReportDocument CareDueReport::build(const QList<CareDue::Row>& rows, const CareDue::Filter& filter) {
    ReportDocument report;
    report.setOrientation(QPageLayout::Landscape);
    report.setTitle(title(filter));
    report.setColumns(
        {ReportColumn(QStringLiteral("예정일"), 22), ReportColumn(QStringLiteral("구분"), 22),
         ReportColumn(QStringLiteral("항목"), 34), ReportColumn(QStringLiteral("동물명"), 24),
         ReportColumn(QStringLiteral("고객성명"), 24), ReportColumn(QStringLiteral("전화번호"), 30),
         ReportColumn(QStringLiteral("이동전화"), 30), ReportColumn(QStringLiteral("최근 접종"), 22),
         ReportColumn(QStringLiteral("알림"), 30)});
    // The cells go by position and must keep the order of the columns above. An overdue date gets
    // " 지남" behind it, so it shows without colour.
    for (const CareDue::Row& r : rows)
        report.addRow({r.nextDate + (r.overdue ? QStringLiteral(" 지남") : QString()), r.kind, r.itemName,
                       r.petName, r.ownerName, r.phone, r.mobile, r.lastDate, r.remindDate});
    report.addSummary(ReportLine{ReportCell(QStringLiteral("합계 : {count}"), 0, -1, Qt::AlignRight)});
    return report;
}
