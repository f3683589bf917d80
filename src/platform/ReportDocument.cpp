/*
 * Collects a report in memory as plain lists and answers questions about them; nothing is measured
 * or drawn here. Free blocks print in the order they were added, and a row joins the group opened
 * last, so addGroup has to run before the addRow calls that belong to it. Cells stay raw variants
 * until cellText turns them into print or number into something to add up. For lists split across
 * pages, withColumns copies the report and renumbers rows, band lines and sum placeholders to a
 * subset of the columns.
 */
#include "platform/ReportDocument.h"

#include "platform/Clock.h"

#include <QRegularExpression>
#include <cmath>

ReportDocument::ReportDocument()
    : m_pageFooter{QStringLiteral("{date} {time}"), QString(), QStringLiteral("{page} / {pages}")} {}

// Without a set time each call reads the clock again, so take one value and format both date and
// time from it.
QDateTime ReportDocument::printTime() const {
    return m_printTime.isValid() ? m_printTime : Clock::now();
}

void ReportDocument::addText(const QString& text, double pt, Qt::Alignment align, bool bold,
                             double spaceAfterMm) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Text;
    block.text = text;
    block.pt = pt;
    block.align = align;
    block.bold = bold;
    block.spaceMm = spaceAfterMm;
    m_blocks << block;
}

void ReportDocument::addFigure(const QImage& picture, const QSizeF& pictureMm, const QStringList& lines,
                               double pt) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Figure;
    block.picture = picture;
    block.pictureMm = pictureMm;
    block.lines = lines;
    block.pt = pt;
    block.spaceMm = 3;
    m_blocks << block;
}

void ReportDocument::addGrid(const QList<double>& widthsMm, const QList<QStringList>& rows, bool headerRow,
                             bool headerColumn, double pt) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Grid;
    block.widthsMm = widthsMm;
    block.rows = rows;
    block.headerRow = headerRow;
    block.headerColumn = headerColumn;
    block.pt = pt;
    block.spaceMm = 3;
    m_blocks << block;
}

void ReportDocument::addSpace(double mm) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Space;
    block.spaceMm = mm;
    m_blocks << block;
}

void ReportDocument::addGroup(const QString& header) {
    addGroup(ReportLine{ReportCell(header)});
}

void ReportDocument::addGroup(const ReportLine& header) {
    m_groups << Group{header, {}, true};
}

// Rows added before the first addGroup open a group with isGroup false, which prints without
// header or footer. It also guarantees that last() has a group to return.
void ReportDocument::addRow(const QVariantList& cells) {
    if (m_groups.isEmpty())
        m_groups << Group{{}, {}, false};
    m_groups.last().rows << cells;
}

int ReportDocument::rowCount() const {
    int count = 0;
    for (const Group& group : m_groups)
        count += int(group.rows.size());
    return count;
}

// A null cell prints blank even in an Amount column, which keeps a missing amount apart from a
// real 0. Text in an Amount column is reformatted if it parses ("1500" gives "1,500") and printed
// unchanged if not.
QString ReportDocument::cellText(int column, const QVariant& value) const {
    if (value.isNull())
        return {};
    const bool amount = column >= 0 && column < m_columns.size() &&
                        m_columns.at(column).format == ReportColumn::Format::Amount;
    if (!amount)
        return value.toString();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double parsed = QString(value.toString()).remove(u',').trimmed().toDouble(&ok);
        return ok ? amountText(parsed) : value.toString();
    }
    return amountText(value.toDouble());
}

// Rounding comes before the sign test, so -0.4 becomes 0 and prints "0" rather than "-0".
QString ReportDocument::amountText(double value) {
    const long long whole = std::llround(value);
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Works from the right so that earlier insertions don't shift later positions: "1234567" gets
    // commas at 4 and then 1. Stopping at 0 keeps "123" free of a leading comma.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return whole < 0 ? u'-' + digits : digits;
}

double ReportDocument::number(const QVariant& value) {
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return QString(value.toString()).remove(u',').trimmed().toDouble();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0;
}

// The numbers in kept must be existing columns, but rows may be shorter: their absent cells become
// null. Band lines are converted through this object, not part, because linesOver needs the
// original column count.
ReportDocument ReportDocument::withColumns(const QList<int>& kept) const {
    ReportDocument part = *this;
    part.m_columns.clear();
    for (int c : kept)
        part.m_columns << m_columns.at(c);
    for (Group& group : part.m_groups) {
        group.header = linesOver(group.header, kept);
        for (QVariantList& row : group.rows) {
            QVariantList cells;
            cells.reserve(kept.size());
            for (int c : kept)
                cells << row.value(c);
            row = cells;
        }
    }
    for (QList<ReportLine>* lines : {&part.m_groupFooter, &part.m_summary})
        for (ReportLine& line : *lines)
            line = linesOver(line, kept);
    return part;
}

// Maps one band line to the kept columns. With five columns and kept {0, 3, 4}, a cell at column 2
// with span 2 covers 2 and 3; just 3 survives, so it moves to column 1 with span 1, and {sum:3} in
// its text becomes {sum:1}.
ReportLine ReportDocument::linesOver(const ReportLine& line, const QList<int>& kept) const {
    static const QRegularExpression sum(QStringLiteral("\\{sum:(\\d+)\\}"));
    const int columns = int(m_columns.size());
    ReportLine result;
    for (const ReportCell& cell : line) {
        // The columns the cell covers, as the painter reads them.
        const int first = columns > 0 ? std::clamp(cell.column, 0, columns - 1) : 0;
        const int end = cell.span < 0 ? columns : std::clamp(first + cell.span, first + 1, columns);
        int at = -1;
        int span = 0;
        for (int i = 0; i < kept.size(); ++i)
            if (kept.at(i) >= first && kept.at(i) < end) {
                at = at < 0 ? i : at;
                ++span;
            }
        if (at < 0 && columns > 0)
            continue;
        QString text;
        qsizetype last = 0;
        bool shown = true;
        for (auto it = sum.globalMatch(cell.text); it.hasNext() && shown;) {
            const QRegularExpressionMatch match = it.next();
            const qsizetype moved = kept.indexOf(match.captured(1).toInt());
            // One sum over a dropped column ends the loop and discards the whole cell, including
            // the text built so far.
            shown = moved >= 0;
            text += cell.text.mid(last, match.capturedStart() - last) + QStringLiteral("{sum:%1}").arg(moved);
            last = match.capturedEnd();
        }
        if (shown)
            result << ReportCell(text + cell.text.mid(last), std::max(0, at), cell.span < 0 ? -1 : span,
                                 cell.align);
    }
    return result;
}
