#pragma once
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>

// One column of a list report; widths are millimetres (scaled together to the page's width).
struct ReportColumn {
    enum class Format {
        Text,
        Amount, // numbers rounded to whole won with thousands separators: "1,500", "-1,500", "0"
    };
    ReportColumn(QString heading, double widthMm, Qt::Alignment align = Qt::AlignLeft,
                 Format format = Format::Text)
        : heading(std::move(heading)), widthMm(widthMm), align(align), format(format) {}
    // A right-aligned money or quantity column.
    static ReportColumn amount(QString heading, double widthMm) {
        return {std::move(heading), widthMm, Qt::AlignRight, Format::Amount};
    }

    QString heading;
    double widthMm;
    Qt::Alignment align;
    Format format;
};

// A text of a band line (group header, group footer, summary) laid over columns: it starts at column and
// covers span columns (-1: up to the last column). Footer and summary texts may hold placeholders:
// {count} rows of the group (of the report in the summary), {sum:N} sum of column N as an amount,
// {date} {time} of printing, {title}.
struct ReportCell {
    ReportCell(QString text, int column = 0, int span = -1, Qt::Alignment align = Qt::AlignLeft)
        : text(std::move(text)), column(column), span(span), align(align) {}

    QString text;
    int column;
    int span;
    Qt::Alignment align;
};
using ReportLine = QList<ReportCell>;

// Three texts on one line: at the left, in the middle and at the right. Besides the placeholders of a
// ReportCell, page headers and footers know {page} and {pages}.
struct ReportTexts {
    QString left;
    QString centre;
    QString right;
    bool isEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
};

// A free block printed before the list (contracts, notices): wrapped text, a picture with lines beside it,
// a bordered grid, or empty space.
struct ReportBlock {
    enum class Kind { Text, Figure, Grid, Space };
    Kind kind = Kind::Text;
    QString text;
    double pt = 10;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    QImage picture; // Figure: drawn in a framed box, empty box without a picture
    QSizeF pictureMm;
    QStringList lines;         // Figure: the lines beside the picture
    QList<double> widthsMm;    // Grid
    QList<QStringList> rows;   // Grid: cells wrap inside their column
    bool headerRow = false;    // Grid: first row bold on a tint
    bool headerColumn = false; // Grid: first column bold on a tint
    double spaceMm = 0;        // Space: height; otherwise the gap after the block
};

// What a banded report prints, independent of any device: page set-up, a title band, free blocks, a list
// with columns, optional groups with header and footer lines, a summary, page header and page footer.
// Rows are printed in the order given; a group holds the rows added after it until the next group.
// A screen fills one and shows it:
//
//     ReportDocument report;
//     report.setTitle(QStringLiteral("거래처별 거래 내역 출력"));
//     report.setColumns({ReportColumn(QStringLiteral("거래일"), 24),
//                        ReportColumn::amount(QStringLiteral("금액"), 26)});
//     report.addGroup(QStringLiteral("거래처 001 멍멍상사"));
//     report.addRow({QStringLiteral("2024-05-03"), 15000.0});
//     report.addGroupFooter(ReportLine{ReportCell(QStringLiteral("총 {count}건 입니다."), 0, 1),
//                                      ReportCell(QStringLiteral("{sum:1}"), 1, 1, Qt::AlignRight)});
//     ReportOutput::preview(ReportPainter(report), this, QStringLiteral("미리보기"));
class ReportDocument {
public:
    struct Group {
        ReportLine header;
        QList<QVariantList> rows;
        bool isGroup = true; // false for the rows added before the first group: no header, no footer
    };

    ReportDocument();

    // Page set-up: A4 portrait with 15 mm side and 12 mm top and bottom margins unless changed.
    void setPageSize(const QPageSize& size) { m_pageSize = size; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    void setMarginsMm(const QMarginsF& margins) { m_margins = margins; }
    // Text size of the list and its line height; the line grows to fit the text when too small.
    void setFontSize(double pt) { m_fontPt = pt; }
    void setRowHeightMm(double mm) { m_rowHeightMm = mm; }
    // Column widths as given instead of scaled to the width between the margins.
    void setKeepColumnWidths(bool keep) { m_keepColumnWidths = keep; }
    // A list too wide for the page keeps its columns' widths and continues on further pages across, its
    // first `repeatedColumns` columns printed again on each; those pages are numbered by their place down
    // and across ({page} "2-1" is the first part of the second page, {pages} counts the pages down). A
    // column of width 0 takes the width of its widest text, at most a page's. Off unless set: the columns
    // are scaled to the width between the margins.
    void setSpreadAcross(int repeatedColumns) { m_spreadRepeat = repeatedColumns; }
    // A frame around the printed area of every page (contracts).
    void setFramed(bool framed) { m_framed = framed; }
    // The moment printed as {date} and {time}; the clock's now unless set.
    void setPrintTime(const QDateTime& moment) { m_printTime = moment; }

    // Title band, on the first page.
    void setTitle(const QString& title) { m_title = title; }
    void addTitleLine(const ReportTexts& line) { m_titleLines << line; }
    // Approval boxes beside the title ("담당", "과장", ...), each a caption over an empty square.
    void setApprovalBoxes(const QStringList& captions) { m_approvals = captions; }

    // On every page; the footer defaults to the print date and time at the left, "page / pages" at the right.
    void setPageHeader(const ReportTexts& texts) { m_pageHeader = texts; }
    void setPageFooter(const ReportTexts& texts) { m_pageFooter = texts; }

    void addText(const QString& text, double pt = 10, Qt::Alignment align = Qt::AlignLeft, bool bold = false,
                 double spaceAfterMm = 2);
    void addFigure(const QImage& picture, const QSizeF& pictureMm, const QStringList& lines, double pt = 10);
    void addGrid(const QList<double>& widthsMm, const QList<QStringList>& rows, bool headerRow = true,
                 bool headerColumn = false, double pt = 10);
    void addSpace(double mm);

    void setColumns(const QList<ReportColumn>& columns) { m_columns = columns; }
    // Starts a group; its header is one text across the width, or a line of texts over the columns.
    void addGroup(const QString& header);
    void addGroup(const ReportLine& header);
    void addRow(const QVariantList& cells);
    // Lines printed after every group, and after the list.
    void addGroupFooter(const QString& text) { m_groupFooter << ReportLine{ReportCell(text)}; }
    void addGroupFooter(const ReportLine& line) { m_groupFooter << line; }
    void addSummary(const QString& text) { m_summary << ReportLine{ReportCell(text)}; }
    void addSummary(const ReportLine& line) { m_summary << line; }

    // What a cell prints: amounts formatted, other values as text.
    QString cellText(int column, const QVariant& value) const;
    // "1,234,567"; negative "-1,500"; rounded half away from zero to whole units.
    static QString amountText(double value);
    // The number in a cell: numeric values as they are, texts with their "," separators removed, else 0.
    static double number(const QVariant& value);

    QPageSize pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QMarginsF marginsMm() const { return m_margins; }
    double fontSize() const { return m_fontPt; }
    double rowHeightMm() const { return m_rowHeightMm; }
    bool keepColumnWidths() const { return m_keepColumnWidths; }
    bool spreadsAcross() const { return m_spreadRepeat >= 0; }
    int repeatedColumns() const { return std::max(0, m_spreadRepeat); }
    bool framed() const { return m_framed; }
    QDateTime printTime() const;
    QString title() const { return m_title; }
    const QList<ReportTexts>& titleLines() const { return m_titleLines; }
    const QStringList& approvalBoxes() const { return m_approvals; }
    const ReportTexts& pageHeader() const { return m_pageHeader; }
    const ReportTexts& pageFooter() const { return m_pageFooter; }
    const QList<ReportBlock>& blocks() const { return m_blocks; }
    const QList<ReportColumn>& columns() const { return m_columns; }
    const QList<Group>& groups() const { return m_groups; }
    const QList<ReportLine>& groupFooter() const { return m_groupFooter; }
    const QList<ReportLine>& summary() const { return m_summary; }
    int rowCount() const;

    // The same report with only these columns of the list (ascending column numbers) in its columns and
    // rows. A text over columns covers those of them kept and is left out where it covers none; one that
    // prints the sum of a column ({sum:N}) is kept only beside that column.
    ReportDocument withColumns(const QList<int>& kept) const;

private:
    ReportLine linesOver(const ReportLine& line, const QList<int>& kept) const;

    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{15, 12, 15, 12};
    double m_fontPt = 9;
    double m_rowHeightMm = 6;
    bool m_keepColumnWidths = false;
    int m_spreadRepeat = -1;
    bool m_framed = false;
    QDateTime m_printTime;
    QString m_title;
    QList<ReportTexts> m_titleLines;
    QStringList m_approvals;
    ReportTexts m_pageHeader;
    ReportTexts m_pageFooter;
    QList<ReportBlock> m_blocks;
    QList<ReportColumn> m_columns;
    QList<Group> m_groups;
    QList<ReportLine> m_groupFooter;
    QList<ReportLine> m_summary;
};
