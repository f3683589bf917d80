#include "platform/ReportDocument.h"

#include "platform/Clock.h"

#include <cmath>

ReportDocument::ReportDocument()
    : m_pageFooter{QStringLiteral("{date} {time}"), QString(), QStringLiteral("{page} / {pages}")} {}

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

QString ReportDocument::amountText(double value) {
    const long long whole = std::llround(value);
    QString digits = QString::number(whole < 0 ? -whole : whole);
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
