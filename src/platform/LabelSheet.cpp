/*
 * Lays labels out on a grid of positions and paints them page by page in millimetres. Labels and
 * blanks share one list, and the index in it alone decides the page, column and row. The row count
 * from rowsPerPage() is the base for labelsPerPage(), pageCount(), labelRectMm() and paintPage(),
 * so a change there moves all of them together. Nothing is cached: labels added later count at the
 * next call.
 */
#include "platform/LabelSheet.h"

#include "platform/Barcode.h"
#include "platform/ReportCanvas.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr double kPadX = 1.5;
constexpr double kPadY = 1.2;
constexpr double kBarcodeShare = 0.52; // of the label's inner height, digits included
} // namespace

bool Label::isBlank() const {
    // Whitespace alone counts as nothing, so a label of spaces keeps its position but prints no
    // text.
    const auto empty = [](const QString& text) { return text.trimmed().isEmpty(); };
    return empty(barcode) && std::all_of(lines.begin(), lines.end(), empty) &&
           std::all_of(texts.begin(), texts.end(), [&](const LabelText& t) { return empty(t.text); });
}

LabelSheet::LabelSheet(const LabelGeometry& geometry) : m_geometry(geometry) {}

void LabelSheet::addBlank(int count) {
    for (int i = 0; i < count; ++i)
        m_labels << Label{};
}

void LabelSheet::addLabel(const Label& label) {
    m_labels << label;
}

int LabelSheet::rowsPerPage() const {
    if (m_geometry.rows > 0)
        return m_geometry.rows;
    const double pitch = m_geometry.labelHeightMm + m_geometry.verticalGapMm;
    // The last row needs no gap below it, so one gap is added to the room before dividing by the
    // pitch. On a 297 mm page with 15 mm margins, labels of 30 mm and gaps of 3 mm give 270 / 33 =
    // 8.18, so 8 rows.
    const double room = pageLayout().fullRect(QPageLayout::Millimeter).height() - m_geometry.marginsMm.top() -
                        m_geometry.marginsMm.bottom() + m_geometry.verticalGapMm;
    // A hair of tolerance so that labels that exactly fill the page are not lost to rounding.
    return pitch > 0 ? std::max(1, int(std::floor(room / pitch + 1e-6))) : 1;
}

int LabelSheet::pageOf(int position) const {
    return position / labelsPerPage();
}

QRectF LabelSheet::labelRectMm(int position) const {
    const int columns = std::max(1, m_geometry.columns);
    const int rows = rowsPerPage();
    const int onPage = position % labelsPerPage();
    // With 3 columns and 8 rows, position 10 lands in column 1, row 2 when filling down, and in
    // column 1, row 3 when filling across.
    const int column = m_geometry.downFirst ? onPage / rows : onPage % columns;
    const int row = m_geometry.downFirst ? onPage % rows : onPage / columns;
    return {m_geometry.marginsMm.left() + column * (m_geometry.labelWidthMm + m_geometry.horizontalGapMm),
            m_geometry.marginsMm.top() + row * (m_geometry.labelHeightMm + m_geometry.verticalGapMm),
            m_geometry.labelWidthMm, m_geometry.labelHeightMm};
}

QPageLayout LabelSheet::pageLayout() const {
    return QPageLayout(m_geometry.pageSize, m_geometry.orientation, QMarginsF(), QPageLayout::Millimeter);
}

int LabelSheet::pageCount() const {
    const int perPage = labelsPerPage();
    // Rounds up: 25 labels at 24 a page give 48 / 24 = 2. An empty sheet would give 0 and is
    // raised to one page.
    return std::max(1, int((m_labels.size() + perPage - 1) / perPage));
}

void LabelSheet::paintPage(QPainter& painter, int index) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ReportCanvas canvas(painter);
    const int perPage = labelsPerPage();
    // Runs over the whole grid, past the last label too, so that outlines also appear at unused
    // positions.
    for (int position = index * perPage; position < (index + 1) * perPage; ++position) {
        const QRectF box = labelRectMm(position);
        if (m_geometry.outlines)
            canvas.frame(box, 0.1, QColor(0xb0, 0xb0, 0xb0));
        if (position >= m_labels.size() || m_labels.at(position).isBlank())
            continue;
        const Label& label = m_labels.at(position);
        const QRectF inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
        double top = inner.top();
        if (!label.barcode.trimmed().isEmpty()) {
            // Without lines below it the barcode takes the full inner height; placed texts do not
            // shrink it.
            const double height = inner.height() * (label.lines.isEmpty() ? 1.0 : kBarcodeShare);
            Barcode(label.barcode.trimmed()).paint(canvas, QRectF(inner.left(), top, inner.width(), height));
            top += height + 0.6;
        }
        const double lineHeight = ReportCanvas::lineHeightMm(label.pt) + 0.3;
        for (int i = 0; i < label.lines.size(); ++i) {
            const bool last = i == label.lines.size() - 1 && i > 0;
            // The last of several lines drops to the bottom edge, but never above `top`, so it
            // cannot overlap the line before it. A single line stays directly under the barcode.
            const double y = last ? std::max(top, inner.bottom() - lineHeight) : top;
            canvas.text(QRectF(inner.left(), y, inner.width(), lineHeight),
                        ReportCanvas::elide(label.lines.at(i), label.pt, false, inner.width()), label.pt,
                        Qt::AlignHCenter | Qt::AlignVCenter);
            top = y + lineHeight;
        }
        for (const LabelText& text : label.texts) {
            const QPointF at = box.topLeft() + text.positionMm;
            const double width = box.right() - at.x();
            canvas.text(QRectF(at.x(), at.y(), width, ReportCanvas::lineHeightMm(text.pt)),
                        ReportCanvas::elide(text.text, text.pt, text.bold, width), text.pt,
                        Qt::AlignLeft | Qt::AlignTop, text.bold);
        }
    }
    painter.restore();
}
