#include "reservations/ReservationReport.h"

#include "store/Query.h"

namespace {
// "MMDD" of a date text "YYYY-MM-DD".
QString monthDay(const QString& date) {
    // The positions are fixed: "2024-05-03" gives "05" and "03", joined as "0503".
    return date.mid(5, 2) + date.mid(8, 2);
}
} // namespace

QString ReservationReport::title(const QString& from, const QString& to) {
    return QStringLiteral("(") + monthDay(from) + QStringLiteral("~") + monthDay(to) + QStringLiteral(")") +
           QStringLiteral(" 일  예약자 명단");
}

ReportDocument ReservationReport::build(TQuery& listed, const QString& from, const QString& to) {
    ReportDocument report;
    report.setOrientation(QPageLayout::Landscape);
    report.setTitle(title(from, to));
    report.setColumns(
        {ReportColumn(QStringLiteral("고객성명"), 24), ReportColumn(QStringLiteral("전화번호"), 28),
         ReportColumn(QStringLiteral("이동전화"), 28), ReportColumn(QStringLiteral("예약일"), 22),
         ReportColumn(QStringLiteral("시간"), 13, Qt::AlignHCenter),
         ReportColumn(QStringLiteral("담당자"), 20), ReportColumn(QStringLiteral("예약 내용"), 80)});
    if (listed.Active()) {
        const int keep = listed.RecNo();
        // The order must match the seven columns set above, because cells are matched to headings
        // by position alone.
        const char* fields[] = {"gName", "Tel", "HandPhone", "YDate", "YTime", "Damdang", "Bigo"};
        for (listed.First(); !listed.Eof(); listed.Next()) {
            QVariantList row;
            for (const char* f : fields)
                row << listed.FieldByName(QLatin1String(f)).AsString();
            report.addRow(row);
        }
        // With no current record to return to, the cursor stays where the loop left it.
        if (keep > 0)
            listed.SetRecNo(keep);
    }
    report.addSummary(
        ReportLine{ReportCell(QStringLiteral("총 예약자 수 : {count}"), 0, -1, Qt::AlignRight)});
    return report;
}
