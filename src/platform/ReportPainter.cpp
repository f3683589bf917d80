/*
 * Turns a report into pages of simple drawing items once, at construction, and replays them later
 * on any painter. layout first fixes the body rectangle, row height, column edges and date texts,
 * because the functions that build bands read them. A band is a strip of known height with items
 * placed from its own top; paginate assigns bands to pages and shifts their items to paper
 * millimetres. Page numbers stay as placeholders until painting, when the page total is known.
 * Lists wider than the page go through layoutAcross, which lays out column subsets with nested
 * painters and interleaves their pages.
 */
#include "platform/ReportPainter.h"

#include "platform/PageBreaking.h"
#include "platform/ReportCanvas.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace {
constexpr double kCellPad = 1.2; // text inset inside a column, mm
constexpr double kPageLine = 6;  // distance of the page header/footer rule from the margin, mm
// Larger than kPageLine by 2 mm, which is the clearance between the rule and the body.
constexpr double kPageBand = 8;  // room the page header or footer takes, mm
constexpr double kFramePad = 5;  // inset of the contents inside a page frame, mm
constexpr double kTitlePt = 16;
constexpr double kPageTextPt = 8;
constexpr double kApprovalWidth = 16;
constexpr double kApprovalCaption = 5.5;
// Height of the whole box with its caption; the empty square below gets 20 - 5.5 = 14.5 mm.
constexpr double kApprovalHeight = 20;

const QColor kRule(0x33, 0x33, 0x33);
const QColor kSoftRule(0x9a, 0xa3, 0xad);
const QColor kRowRule(0xdc, 0xdf, 0xe3);
const QColor kHeaderFill(0xe6, 0xe9, 0xed);
const QColor kGroupFill(0xf1, 0xf4, 0xf8);
const QColor kPageText(0x44, 0x44, 0x44);
} // namespace

ReportPainter::Item ReportPainter::Item::label(const QRectF& rect, const QString& text, double pt, bool bold,
                                               Qt::Alignment align, const QColor& colour) {
    Item item;
    item.rect = rect;
    item.text = text;
    item.pt = pt;
    item.bold = bold;
    item.align = align;
    item.colour = colour;
    return item;
}

// The rectangle stores the two end points as its top-left and bottom-right corners, and paintPage
// reads them back from there. A horizontal rule therefore has height 0, and translating the
// rectangle moves the line like any other item.
ReportPainter::Item ReportPainter::Item::rule(QPointF from, QPointF to, double widthMm,
                                              const QColor& colour) {
    Item item;
    item.kind = Kind::Line;
    item.rect = QRectF(from, to);
    item.widthMm = widthMm;
    item.colour = colour;
    return item;
}

ReportPainter::Item ReportPainter::Item::fill(const QRectF& rect, const QColor& colour) {
    Item item;
    item.kind = Kind::Fill;
    item.rect = rect;
    item.colour = colour;
    return item;
}

ReportPainter::Item ReportPainter::Item::frame(const QRectF& rect, double widthMm, const QColor& colour) {
    Item item = fill(rect, colour);
    item.kind = Kind::Frame;
    item.widthMm = widthMm;
    return item;
}

ReportPainter::Item ReportPainter::Item::image(const QRectF& rect, const QImage& picture) {
    Item item;
    item.kind = Kind::Picture;
    item.rect = rect;
    item.picture = picture;
    return item;
}

// The pages are complete after this call, so later changes to the document don't show in them.
ReportPainter::ReportPainter(const ReportDocument& document) {
    layout(document);
}

// The order of steps matters: bodyRect needs m_layout, columnEdges needs m_body, and the band
// builders need both as well as m_rowHeight and the placeholder texts.
void ReportPainter::layout(const ReportDocument& document) {
    // The margins are zero here because the document's own are applied in bodyRect and pageFrame;
    // m_layout describes the bare paper.
    m_layout = QPageLayout(document.pageSize(), document.orientation(), QMarginsF(), QPageLayout::Millimeter);
    // True means layoutAcross has already filled m_pages, either itself or by calling layout again
    // with spreading switched off.
    if (document.spreadsAcross() && layoutAcross(document))
        return;
    m_title = document.title();
    const QDateTime moment = document.printTime();
    m_date = moment.toString(QStringLiteral("yyyy-MM-dd"));
    m_time = moment.toString(QStringLiteral("HH:mm"));
    m_fontPt = document.fontSize();
    m_rowHeight = std::max(document.rowHeightMm(), ReportCanvas::lineHeightMm(m_fontPt) + 1.0);
    m_body = bodyRect(document);
    m_edges = columnEdges(document);

    QList<Band> bands;
    if (!document.title().isEmpty() || !document.titleLines().isEmpty() ||
        !document.approvalBoxes().isEmpty())
        bands << titleBand(document);
    bands << blockBands(document);
    bands << listBands(document);

    m_pages.clear();
    // One frame serves all pages, since its {page} and {pages} are still unexpanded and pageText
    // fills them in per page.
    const Page frame = pageFrame(document);
    const Band header = columnHeaderBand(document);
    paginate(bands, header);
    // Items are painted in list order, so putting the frame first draws the page's contents over
    // it.
    for (Page& page : m_pages)
        page = frame + page;
}

// The area left for bands after margins, page header, page footer and frame. A4 portrait with the
// default margins and footer gives x 15 to 195 and y 12 to 277: 297 less the 12 mm margin and the
// 8 mm footer band. A frame takes another 5 mm from each side.
QRectF ReportPainter::bodyRect(const ReportDocument& document) const {
    const QMarginsF margins = document.marginsMm();
    const QRectF paper(QPointF(0, 0), m_layout.fullRect(QPageLayout::Millimeter).size());
    const QRectF content = paper.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    QRectF body = content;
    if (!document.pageHeader().isEmpty())
        body.setTop(content.top() + kPageBand);
    if (!document.pageFooter().isEmpty())
        body.setBottom(content.bottom() - kPageBand);
    if (document.framed())
        body.adjust(kFramePad, kFramePad, -kFramePad, -kFramePad);
    return body;
}

// Returns false just for a report without columns, which layout then handles in the ordinary way.
// Otherwise it resolves the column widths, and splits the list into parts if they don't fit one
// page.
bool ReportPainter::layoutAcross(const ReportDocument& document) {
    const int count = int(document.columns().size());
    if (count == 0)
        return false;
    const double page = bodyRect(document).width();
    // Leaves at least one column that isn't repeated, so the loop that forms the parts has
    // something to place.
    const int repeated = std::min(document.repeatedColumns(), count - 1);
    // The repeated columns take at most half the page, so that every part has room for the next column.
    QList<ReportColumn> columns = fittedColumns(document, page / 2);
    double repeatedWidth = 0;
    for (int c = 0; c < repeated; ++c)
        repeatedWidth += columns.at(c).widthMm;
    // Measured a second time because columns of width 0 may now take up to the room beside the
    // repeated ones. The results for the repeated columns are ignored; they keep the widths found
    // first.
    const QList<ReportColumn> rest = fittedColumns(document, page - repeatedWidth);
    double total = repeatedWidth;
    for (int c = repeated; c < count; ++c) {
        columns[c] = rest.at(c);
        total += columns.at(c).widthMm;
    }
    ReportDocument fitted = document;
    // Both the direct layout call and the nested painters work from this copy. Were spreading
    // still on, they would come back here without end.
    fitted.setSpreadAcross(-1);
    fitted.setColumns(columns);
    // Tolerance for floating-point sums, so columns that add up to exactly one page aren't split
    // by a rounding error.
    constexpr double slack = 0.01;
    // The list fits after all, so it becomes an ordinary report with plain page numbers, its
    // columns scaled to the body unless the document keeps its widths.
    if (total <= page + slack) {
        layout(fitted);
        return true;
    }

    QList<QList<Page>> parts;
    for (int next = repeated; next < count;) {
        QList<int> kept;
        for (int c = 0; c < repeated; ++c)
            kept << c;
        double used = repeatedWidth;
        // Takes one column before testing the width, so each part makes progress even with a
        // column wider than the room. On a 180 mm body with one repeated column of 40 and four of
        // 60, the first part reaches 40 + 60 + 60 = 160 and stops, as 220 is too much; the second
        // takes the other two.
        do {
            used += columns.at(next).widthMm;
            kept << next++;
        } while (next < count && used + columns.at(next).widthMm <= page + slack);
        ReportDocument part = fitted.withColumns(kept);
        // Scaling would stretch a part with few columns to the full width and give the repeated
        // columns a different width on each part.
        part.setKeepColumnWidths(true);
        const ReportPainter painter(part);
        if (parts.isEmpty()) {
            m_title = painter.m_title;
            m_date = painter.m_date;
            m_time = painter.m_time;
        }
        parts << painter.m_pages;
    }
    // Every part has the same bands, so its pages break at the same rows.
    m_pagesDown = 0;
    for (const QList<Page>& pages : parts)
        m_pagesDown = std::max(m_pagesDown, int(pages.size()));
    m_pages.clear();
    m_pageNames.clear();
    // All parts of one page down come before the next page down: two down and three across give
    // 1-1, 1-2, 1-3, 2-1, 2-2, 2-3. value returns an empty page where a part has fewer pages than
    // the longest.
    for (int down = 0; down < m_pagesDown; ++down)
        for (int across = 0; across < parts.size(); ++across) {
            m_pages << parts.at(across).value(down);
            m_pageNames << QStringLiteral("%1-%2").arg(down + 1).arg(across + 1);
        }
    return true;
}

// Columns with a positive width pass unchanged; the others are measured over the rows of all
// groups. Texts are taken from cellText, so thousands separators count towards the width.
QList<ReportColumn> ReportPainter::fittedColumns(const ReportDocument& document, double maxMm) {
    QList<ReportColumn> columns = document.columns();
    const double pt = document.fontSize();
    for (int c = 0; c < columns.size(); ++c) {
        ReportColumn& column = columns[c];
        if (column.widthMm > 0)
            continue;
        QStringList texts;
        for (const ReportDocument::Group& group : document.groups())
            for (const QVariantList& row : group.rows)
                texts << document.cellText(c, row.value(c));
        // The heading is measured in bold, as columnHeaderBand prints it. If the widest text is 20
        // mm, the column gets 20 + 2.4 + 1 = 23.4 mm, which leaves 21.4 mm between the paddings.
        const double widest =
            std::max(ReportCanvas::widestMm(texts, pt), ReportCanvas::textWidthMm(column.heading, pt, true));
        // A little beyond the text, so rounding never elides it.
        column.widthMm = std::min(maxMm, widest + 2 * kCellPad + 1);
    }
    return columns;
}

// Returns one more edge than there are columns: column c runs from edge c to edge c + 1, and
// without columns just the body's left side remains. Widths of 24 and 26 on a 180 mm body starting
// at 15 scale by 3.6 to the edges 15, 101.4 and 195. Negative widths count as 0.
QList<double> ReportPainter::columnEdges(const ReportDocument& document) const {
    double total = 0;
    for (const ReportColumn& column : document.columns())
        total += std::max(0.0, column.widthMm);
    // A total of 0 must not reach the division; the edges then all fall on the left side.
    const double scale = document.keepColumnWidths() || total <= 0 ? 1.0 : m_body.width() / total;
    QList<double> edges{m_body.left()};
    for (const ReportColumn& column : document.columns())
        edges << edges.last() + std::max(0.0, column.widthMm) * scale;
    return edges;
}

// Title and title lines stack on the left while the approval boxes stand at the right from the
// same top edge, so the band is as high as the taller of the two.
ReportPainter::Band ReportPainter::titleBand(const ReportDocument& document) const {
    Band band;
    const QStringList& approvals = document.approvalBoxes();
    // The 4 mm separate the boxes from the title. Three boxes take 3 * 16 + 4 = 52 mm, so a title
    // on a 180 mm body is centred within 128 mm.
    const double boxesWidth = approvals.isEmpty() ? 0 : approvals.size() * kApprovalWidth + 4;
    const double width = m_body.width() - boxesWidth;
    double y = 0;
    if (!document.title().isEmpty()) {
        const double height = ReportCanvas::lineHeightMm(kTitlePt) + 1;
        band.items << Item::label(QRectF(m_body.left(), y, width, height), expand(document.title()), kTitlePt,
                                  true, Qt::AlignCenter);
        // A double rule under the title, as wide as the title itself.
        const double textWidth =
            std::min(width, ReportCanvas::textWidthMm(document.title(), kTitlePt, true) + 8);
        const double left = m_body.left() + (width - textWidth) / 2;
        for (double rule : {height + 0.6, height + 1.3})
            band.items << Item::rule(QPointF(left, rule), QPointF(left + textWidth, rule), 0.25, kRule);
        y += height + 4;
    }
    const double lineHeight = ReportCanvas::lineHeightMm(m_fontPt) + 1.5;
    for (const ReportTexts& line : document.titleLines()) {
        const QRectF rect(m_body.left(), y, width, lineHeight);
        // The three texts share one rectangle and are set apart by alignment alone.
        const std::pair<QString, Qt::Alignment> parts[] = {{line.left, Qt::AlignLeft | Qt::AlignVCenter},
                                                           {line.centre, Qt::AlignCenter},
                                                           {line.right, Qt::AlignRight | Qt::AlignVCenter}};
        for (const auto& [text, align] : parts)
            if (!text.isEmpty())
                band.items << Item::label(rect, expand(text), m_fontPt, false, align);
        y += lineHeight;
    }
    double boxesHeight = 0;
    if (!approvals.isEmpty()) {
        double x = m_body.right() - approvals.size() * kApprovalWidth;
        for (const QString& caption : approvals) {
            const QRectF head(x, 0, kApprovalWidth, kApprovalCaption);
            // The tint goes first and the frame last, because later items paint over earlier ones.
            band.items << Item::fill(head, kHeaderFill);
            band.items << Item::label(head, caption, m_fontPt, false, Qt::AlignCenter);
            band.items << Item::frame(head, 0.2, kRule);
            band.items << Item::frame(
                QRectF(x, kApprovalCaption, kApprovalWidth, kApprovalHeight - kApprovalCaption), 0.2, kRule);
            x += kApprovalWidth;
        }
        boxesHeight = kApprovalHeight;
    }
    band.height = std::max(y, boxesHeight) + 3;
    return band;
}

// A band goes whole onto one page. Text yields a band per line and a grid one per row, so pages
// can break inside them, while a figure is a single band that stays in one piece.
QList<ReportPainter::Band> ReportPainter::blockBands(const ReportDocument& document) const {
    QList<Band> bands;
    for (const ReportBlock& block : document.blocks()) {
        switch (block.kind) {
        case ReportBlock::Kind::Space:
            bands << Band{block.spaceMm, {}, false, false};
            break;
        case ReportBlock::Kind::Text:
            bands << textBands(block);
            addGapAfter(bands, block);
            break;
        case ReportBlock::Kind::Figure:
            bands << figureBand(block);
            break;
        case ReportBlock::Kind::Grid:
            bands << gridBands(block);
            addGapAfter(bands, block);
            break;
        }
    }
    return bands;
}

// The gap lengthens the last band instead of becoming a band of its own, so it can't end up alone
// at the top of a page. figureBand adds its gap itself.
void ReportPainter::addGapAfter(QList<Band>& bands, const ReportBlock& block) {
    // A block that printed nothing leaves its gap to the band before it.
    if (!bands.isEmpty())
        bands.last().height += block.spaceMm;
}

double ReportPainter::blockLineHeight(const ReportBlock& block) {
    return ReportCanvas::lineHeightMm(block.pt) * 1.35;
}

QList<ReportPainter::Band> ReportPainter::textBands(const ReportBlock& block) const {
    const double lineHeight = blockLineHeight(block);
    QList<Band> bands;
    for (const QString& line : ReportCanvas::wrap(block.text, block.pt, block.bold, m_body.width())) {
        Band band{lineHeight, {}, false, false};
        // Keeps the horizontal part of the block's alignment and centres vertically, since the
        // line's position already comes from its band.
        band.items << Item::label(QRectF(m_body.left(), 0, m_body.width(), lineHeight), line, block.pt,
                                  block.bold, (block.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        bands << band;
    }
    return bands;
}

// The lines are centred beside the box: two lines of 5 mm next to a 30 mm box start at 10. Where
// they are taller than the box they start at the top and set the band's height. They are elided,
// not wrapped, so that height follows from their number.
ReportPainter::Band ReportPainter::figureBand(const ReportBlock& block) const {
    const double lineHeight = blockLineHeight(block);
    Band band;
    const QRectF box(m_body.left(), 0, block.pictureMm.width(), block.pictureMm.height());
    // The inset keeps the picture off the frame line drawn around it.
    band.items << Item::image(box.adjusted(0.6, 0.6, -0.6, -0.6), block.picture);
    band.items << Item::frame(box, 0.2, kRule);
    const double textLeft = box.right() + 6;
    const double textWidth = m_body.right() - textLeft;
    const double linesHeight = block.lines.size() * lineHeight;
    double y = std::max(0.0, (box.height() - linesHeight) / 2);
    for (const QString& line : block.lines) {
        band.items << Item::label(QRectF(textLeft, y, textWidth, lineHeight),
                                  ReportCanvas::elide(line, block.pt, false, textWidth), block.pt, false,
                                  Qt::AlignLeft | Qt::AlignVCenter);
        y += lineHeight;
    }
    band.height = std::max(box.height(), linesHeight) + block.spaceMm;
    return band;
}

// The columns come from widthsMm: a row with fewer cells gets empty ones, and surplus cells aren't
// printed. The widths are scaled to fill the body.
QList<ReportPainter::Band> ReportPainter::gridBands(const ReportBlock& block) const {
    const double lineHeight = blockLineHeight(block);
    double total = 0;
    for (double w : block.widthsMm)
        total += w;
    const double scale = total > 0 ? m_body.width() / total : 1;
    QList<Band> bands;
    for (int r = 0; r < block.rows.size(); ++r) {
        const QStringList& cells = block.rows.at(r);
        // Decides the weight for wrapping as well as for drawing. The two must agree, because bold
        // text is wider and would overrun lines broken for the regular face.
        const auto heading = [&](int c) {
            return (block.headerRow && r == 0) || (block.headerColumn && c == 0);
        };
        // All cells are wrapped before any is drawn, since the tallest one sets the height that
        // fills, frames and vertical centring depend on.
        QList<QStringList> wrapped;
        int lines = 1;
        for (int c = 0; c < block.widthsMm.size(); ++c) {
            // 2 mm of padding on either side, the same as in the label rectangles below; change
            // them together.
            const double inner = block.widthsMm.at(c) * scale - 2 * 2.0;
            wrapped << ReportCanvas::wrap(cells.value(c), block.pt, heading(c), inner);
            lines = std::max(lines, int(wrapped.last().size()));
        }
        // 3 mm are shared above and below the tallest cell. With 5 mm lines and three of them the
        // row is 18 mm high, and a one-line cell beside it starts at (18 - 5) / 2 = 6.5. A header
        // row is kept with the row after it.
        Band band{lines * lineHeight + 3, {}, block.headerRow && r == 0, false};
        double x = m_body.left();
        for (int c = 0; c < block.widthsMm.size(); ++c) {
            const double w = block.widthsMm.at(c) * scale;
            const QRectF cell(x, 0, w, band.height);
            if (heading(c))
                band.items << Item::fill(cell, kHeaderFill);
            const double textTop = (band.height - wrapped.at(c).size() * lineHeight) / 2;
            for (int l = 0; l < wrapped.at(c).size(); ++l)
                band.items << Item::label(QRectF(x + 2, textTop + l * lineHeight, w - 4, lineHeight),
                                          wrapped.at(c).at(l), block.pt, heading(c),
                                          heading(c) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            band.items << Item::frame(cell, 0.2, kRule);
            x += w;
        }
        bands << band;
    }
    return bands;
}

// Built once and handed to paginate apart from the other bands, because it is repeated wherever
// the list needs it. It is a little higher than a row, and headings too wide for their column are
// elided.
ReportPainter::Band ReportPainter::columnHeaderBand(const ReportDocument& document) const {
    Band band{m_rowHeight + 1.5, {}, false, false};
    if (document.columns().isEmpty())
        return Band{};
    const QRectF row(m_edges.first(), 0, m_edges.last() - m_edges.first(), band.height);
    band.items << Item::fill(row, kHeaderFill);
    for (int c = 0; c < document.columns().size(); ++c) {
        const double width = m_edges.at(c + 1) - m_edges.at(c) - 2 * kCellPad;
        band.items << Item::label(
            QRectF(m_edges.at(c) + kCellPad, 0, width, band.height),
            ReportCanvas::elide(document.columns().at(c).heading, m_fontPt, true, width), m_fontPt, true,
            Qt::AlignCenter);
    }
    band.items << Item::rule(row.topLeft(), row.topRight(), 0.35, kRule);
    band.items << Item::rule(row.bottomLeft(), row.bottomRight(), 0.25, kRule);
    return band;
}

// Lays a line's texts over the column edges; with four columns, column 1 and span 2 reach from
// edge 1 to edge 3. Without columns each text gets the full body width.
ReportPainter::Band ReportPainter::lineBand(const ReportDocument& document, const ReportLine& line,
                                            const QString& count, const QList<double>& sums, bool bold,
                                            bool placeholders) const {
    Band band{m_rowHeight, {}, false, true};
    const int columns = int(document.columns().size());
    for (const ReportCell& cell : line) {
        double left = m_body.left();
        double right = m_body.right();
        if (columns > 0) {
            // Out-of-range columns move to the nearest real one and a span covers at least one
            // column. ReportDocument::linesOver reads cells by the same rule, so the two must
            // change together.
            const int first = std::clamp(cell.column, 0, columns - 1);
            const int end = cell.span < 0 ? columns : std::clamp(first + cell.span, first + 1, columns);
            left = m_edges.at(first);
            right = m_edges.at(end);
        }
        const double width = right - left - 2 * kCellPad;
        // Expanded before eliding, as the width that counts is that of the final text.
        const QString text = placeholders ? expand(cell.text, count, sums) : cell.text;
        band.items << Item::label(QRectF(left + kCellPad, 0, width, band.height),
                                  ReportCanvas::elide(text, m_fontPt, bold, width), m_fontPt, bold,
                                  (cell.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
    return band;
}

// Builds the list from top to bottom: group header, rows and group footer for each group, then the
// summary. Sums are gathered while the rows are laid out, so a footer line can be built only after
// its group's rows.
QList<ReportPainter::Band> ReportPainter::listBands(const ReportDocument& document) const {
    QList<Band> bands;
    const QList<ReportColumn>& columns = document.columns();
    if (columns.isEmpty() && document.summary().isEmpty())
        return bands;
    const double left = m_edges.first();
    const double right = columns.isEmpty() ? m_body.right() : m_edges.last();
    QList<double> totals(columns.size(), 0.0);

    for (const ReportDocument::Group& group : document.groups()) {
        QList<double> sums(columns.size(), 0.0);
        if (group.isGroup) {
            // Group headers carry the rows' own data, never placeholders.
            Band header = lineBand(document, group.header, {}, {}, true, false);
            header.height += 1;
            // Stretches the labels to the new height so that they stay vertically centred. This
            // has to happen before the rule is added, as a changed height would tilt it.
            for (Item& item : header.items)
                item.rect.setHeight(header.height);
            // Prepended so that the tint lies under the texts already in the band.
            header.items.prepend(Item::fill(QRectF(left, 0, right - left, header.height), kGroupFill));
            header.items << Item::rule(QPointF(left, header.height), QPointF(right, header.height), 0.15,
                                       kSoftRule);
            // Keeps a group header from standing alone at the foot of a page.
            header.keepWithNext = true;
            bands << header;
        }
        for (const QVariantList& row : group.rows) {
            Band band{m_rowHeight, {}, false, true};
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant value = row.value(c);
                // Every column is summed, since any may be named in {sum:N}; text that isn't a
                // number adds 0. The raw value is added, not the printed one, so two cells of 1.4
                // print as 1 each and sum to 2.8, printed as 3.
                sums[c] += ReportDocument::number(value);
                const double width = m_edges.at(c + 1) - m_edges.at(c) - 2 * kCellPad;
                band.items << Item::label(
                    QRectF(m_edges.at(c) + kCellPad, 0, width, m_rowHeight),
                    ReportCanvas::elide(document.cellText(c, value), m_fontPt, false, width), m_fontPt, false,
                    (columns.at(c).align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
            }
            band.items << Item::rule(QPointF(left, m_rowHeight), QPointF(right, m_rowHeight), 0.1, kRowRule);
            bands << band;
        }
        for (int c = 0; c < columns.size(); ++c)
            totals[c] += sums[c];
        if (group.isGroup && !document.groupFooter().isEmpty()) {
            // Ties the last row to the footer so that the footer doesn't open a page without any
            // row of its group. The footer lines hold together in turn, and the last one leaves
            // the page free to break before the next group.
            if (!group.rows.isEmpty())
                bands.last().keepWithNext = true;
            const QString count = QString::number(group.rows.size());
            for (int l = 0; l < document.groupFooter().size(); ++l) {
                Band footer = lineBand(document, document.groupFooter().at(l), count, sums, true, true);
                if (l == 0)
                    footer.items << Item::rule(QPointF(left, 0), QPointF(right, 0), 0.2, kSoftRule);
                footer.keepWithNext = l + 1 < document.groupFooter().size();
                bands << footer;
            }
            bands.last().height += 3;
        }
    }

    const QString count = QString::number(document.rowCount());
    for (int l = 0; l < document.summary().size(); ++l) {
        Band summary = lineBand(document, document.summary().at(l), count, totals, true, true);
        if (l == 0) {
            // Makes room at the top for the double rule. The texts are shifted before the rules
            // are added, so the rules stay at 0.3 and 0.9 mm.
            summary.height += 1.5;
            for (Item& item : summary.items)
                item.rect.translate(0, 1.5);
            for (double rule : {0.3, 0.9})
                summary.items << Item::rule(QPointF(left, rule), QPointF(right, rule), 0.25, kRule);
        }
        summary.keepWithNext = l + 1 < document.summary().size();
        bands << summary;
    }
    // An empty list still shows its column header.
    if (bands.isEmpty() && !columns.isEmpty())
        bands << Band{0, {}, false, true};
    return bands;
}

// PageBreaking sees just heights and flags and returns one placement per band in the same order,
// so index i means the same band in both lists.
void ReportPainter::paginate(const QList<Band>& bands, const Band& columnHeader) {
    QList<PageBreaking::Band> shapes;
    for (const Band& band : bands)
        shapes << PageBreaking::Band{band.height, band.keepWithNext, band.inList};
    const QList<PageBreaking::Placement> placements =
        PageBreaking::place(shapes, m_body.height(), columnHeader.height);
    m_pages = QList<Page>(PageBreaking::pageCount(placements));
    // Works on a copy of each item, because the column header is put on several pages and its own
    // items must keep their band coordinates.
    const auto put = [this](const Band& band, int page, double top) {
        for (Item item : band.items) {
            item.rect.translate(0, m_body.top() + top);
            m_pages[page] << item;
        }
    };
    for (int i = 0; i < bands.size(); ++i) {
        const PageBreaking::Placement& at = placements.at(i);
        // The placement's top already leaves room for the column header, which therefore goes
        // directly above the band.
        if (at.headerBefore)
            put(columnHeader, at.page, at.top - columnHeader.height);
        put(bands.at(i), at.page, at.top);
    }
}

// Page header, footer and frame line, placed in paper coordinates from the margins rather than the
// body. The footer mirrors the header: on A4 with the default margins its rule lies at 285 - 6 =
// 279 mm, 2 mm below the body's end.
ReportPainter::Page ReportPainter::pageFrame(const ReportDocument& document) const {
    Page page;
    const QMarginsF margins = document.marginsMm();
    const QSizeF paper = m_layout.fullRect(QPageLayout::Millimeter).size();
    const QRectF content(margins.left(), margins.top(), paper.width() - margins.left() - margins.right(),
                         paper.height() - margins.top() - margins.bottom());
    const auto texts = [&](const ReportTexts& line, const QRectF& rect) {
        const std::pair<QString, Qt::Alignment> parts[] = {{line.left, Qt::AlignLeft | Qt::AlignVCenter},
                                                           {line.centre, Qt::AlignCenter},
                                                           {line.right, Qt::AlignRight | Qt::AlignVCenter}};
        for (const auto& [text, align] : parts)
            if (!text.isEmpty())
                page << Item::label(rect, expand(text), kPageTextPt, false, align, kPageText);
    };
    if (!document.pageHeader().isEmpty()) {
        texts(document.pageHeader(), QRectF(content.left(), content.top(), content.width(), kPageLine - 0.8));
        const double y = content.top() + kPageLine;
        page << Item::rule(QPointF(content.left(), y), QPointF(content.right(), y), 0.2, kSoftRule);
    }
    if (!document.pageFooter().isEmpty()) {
        const double y = content.bottom() - kPageLine;
        page << Item::rule(QPointF(content.left(), y), QPointF(content.right(), y), 0.2, kSoftRule);
        texts(document.pageFooter(), QRectF(content.left(), y + 0.8, content.width(), kPageLine - 0.8));
    }
    if (document.framed()) {
        // bodyRect has already taken the padding off, so growing the body by it gives back the
        // line's position.
        const QRectF frame = m_body.adjusted(-kFramePad, -kFramePad, kFramePad, kFramePad);
        page << Item::frame(frame, 0.35, kRule);
    }
    return page;
}

// Fills in what is known during layout. {page} and {pages} don't match the pattern and stay in the
// text for pageText. "{count} rows, {sum:1}" with count 3 and sums {0, 4500} becomes "3 rows,
// 4,500"; a column number without a sum gives "0".
QString ReportPainter::expand(const QString& text, const QString& count, const QList<double>& sums) const {
    if (!text.contains(u'{'))
        return text;
    static const QRegularExpression placeholder(QStringLiteral("\\{(count|sum:(\\d+)|date|time|title)\\}"));
    QString result;
    qsizetype last = 0;
    // Walks the source text once and copies the pieces between matches, so braces inside an
    // inserted title aren't expanded again.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name == u"count")
            result += count;
        else if (name == u"date")
            result += m_date;
        else if (name == u"time")
            result += m_time;
        else if (name == u"title")
            result += m_title;
        else
            result += ReportDocument::amountText(sums.value(match.captured(2).toInt()));
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

// Runs at paint time, when the number of pages is settled. For a list spread two pages down and
// three across, "{page} / {pages}" at index 2 gives "1-3 / 2"; otherwise it is index + 1 over the
// number of pages.
QString ReportPainter::pageText(const QString& text, int index) const {
    if (!text.contains(u'{'))
        return text;
    const bool across = !m_pageNames.isEmpty();
    return QString(text)
        .replace(QStringLiteral("{pages}"), QString::number(across ? m_pagesDown : m_pages.size()))
        .replace(QStringLiteral("{page}"), across ? m_pageNames.value(index) : QString::number(index + 1));
}

// Draws the items in stored order, so overlaps come out as layout arranged them. An index outside
// the pages draws nothing.
void ReportPainter::paintPage(QPainter& painter, int index) const {
    if (index < 0 || index >= m_pages.size())
        return;
    // Saved before the render hints are set, so restore hands the painter back with the caller's
    // settings.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ReportCanvas canvas(painter);
    for (const Item& item : m_pages.at(index)) {
        switch (item.kind) {
        case Item::Kind::Text:
            canvas.text(item.rect, pageText(item.text, index), item.pt, item.align, item.bold, item.colour);
            break;
        case Item::Kind::Line:
            canvas.line(item.rect.topLeft(), item.rect.bottomRight(), item.widthMm, item.colour);
            break;
        case Item::Kind::Fill:
            canvas.fill(item.rect, item.colour);
            break;
        case Item::Kind::Frame:
            canvas.frame(item.rect, item.widthMm, item.colour);
            break;
        case Item::Kind::Picture:
            canvas.image(item.rect, item.picture);
            break;
        }
    }
    painter.restore();
}

// The page's texts as printed, elided and with page numbers filled in, in drawing order: page
// header and footer come before the body. An index outside the pages gives an empty list.
QStringList ReportPainter::pageTexts(int index) const {
    QStringList texts;
    if (index < 0 || index >= m_pages.size())
        return texts;
    for (const Item& item : m_pages.at(index))
        if (item.kind == Item::Kind::Text && !item.text.isEmpty())
            texts << pageText(item.text, index);
    return texts;
}
