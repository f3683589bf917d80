/*
 * Renders change record rows in two forms, a landscape report and a CP949 text file. Both take
 * their columns from headings() and their values from cells(), so the two lists must keep the same
 * order and length. The filter serves only for the report's title; the rows come in already
 * chosen.
 */
#include "app/ChangeLogReport.h"

#include "platform/CodePage.h"

#include <QSaveFile>

namespace {
const QString All = QStringLiteral("전체");

// Quotes are doubled inside a quoted value: a"b becomes "a""b". The test runs on the text before
// it is encoded.
QByteArray csvValue(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return CodePage::toCp949(value);
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return CodePage::toCp949(u'"' + quoted + u'"');
}

QByteArray csvLine(const QStringList& values) {
    QList<QByteArray> parts;
    for (const QString& v : values)
        parts << csvValue(v);
    return parts.join(',') + "\r\n";
}
} // namespace

const QStringList& ChangeLogReport::headings() {
    static const QStringList all{
        QStringLiteral("번호"),   QStringLiteral("시각"),    QStringLiteral("작업자"),
        QStringLiteral("컴퓨터"), QStringLiteral("구분"),    QStringLiteral("테이블"),
        QStringLiteral("키"),     QStringLiteral("이전 값"), QStringLiteral("새 값")};
    return all;
}

QStringList ChangeLogReport::cells(const ChangeRecord::Entry& e) {
    return {
        QString::number(e.no), e.stamp, e.operatorName, e.counter, e.kind, e.table, e.key, e.before, e.after};
}

// An empty filter field reads 전체. With just one end of the period given the other side stays
// blank, as in "~2024-05-31".
QString ChangeLogReport::title(const ChangeRecord::Filter& f) {
    const QString period = f.from.isEmpty() && f.to.isEmpty() ? All : f.from + u'~' + f.to;
    return QStringLiteral("변경 기록 (%1, 작업자: %2, 구분: %3)")
        .arg(period, f.operatorName.isEmpty() ? All : f.operatorName, f.kind.isEmpty() ? All : f.kind);
}

ReportDocument ChangeLogReport::build(const QList<ChangeRecord::Entry>& rows,
                                      const ChangeRecord::Filter& filter) {
    ReportDocument report;
    report.setOrientation(QPageLayout::Landscape);
    report.setTitle(title(filter));
    // Matched to headings() by position, so a new heading needs a width here as well.
    const double widths[] = {12, 32, 18, 20, 22, 20, 26, 60, 60};
    QList<ReportColumn> columns;
    for (int i = 0; i < headings().size(); ++i)
        columns << ReportColumn(headings().at(i), widths[i]);
    report.setColumns(columns);
    for (const ChangeRecord::Entry& e : rows) {
        QVariantList row;
        for (const QString& cell : cells(e))
            row << cell;
        report.addRow(row);
    }
    report.addSummary(ReportLine{ReportCell(QStringLiteral("기록 수 : {count}"), 0, -1, Qt::AlignRight)});
    return report;
}

bool ChangeLogReport::writeText(const QString& path, const QList<ChangeRecord::Entry>& rows, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("파일을 만들 수 없습니다.\r%1").arg(file.errorString());
        return false;
    }
    file.write(csvLine(headings()));
    for (const ChangeRecord::Entry& e : rows)
        file.write(csvLine(cells(e)));
    // A failed write is remembered by QSaveFile and makes commit fail, which is why the single
    // writes are not checked.
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("파일을 저장할 수 없습니다.\r%1").arg(file.errorString());
        return false;
    }
    return true;
}
