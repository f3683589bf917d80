#pragma once
#include "platform/ReportDocument.h"
#include "platform/ReportPages.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

// Lays a ReportDocument out on its pages once, then paints any page on any device. Bands never split: a
// group header stays with its first row, the summary stays together, the column header repeats on every
// page the list runs over. A list spread across pages is laid out once per part of its columns; its pages
// follow down the rows, the parts of each page side by side.
class ReportPainter : public ReportPages {
public:
    explicit ReportPainter(const ReportDocument& document);

    QPageLayout pageLayout() const override { return m_layout; }
    int pageCount() const override { return int(m_pages.size()); }
    void paintPage(QPainter& painter, int index) const override;
    QString documentTitle() const override { return m_title; }

    // The texts of a page in painting order, placeholders filled in.
    QStringList pageTexts(int index) const;

private:
    struct Item {
        enum class Kind { Text, Line, Fill, Frame, Picture };
        Kind kind = Kind::Text;
        QRectF rect; // millimetres; a line runs from the top-left to the bottom-right corner
        QString text;
        double pt = 9;
        bool bold = false;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        QColor colour = Qt::black;
        double widthMm = 0.2;
        QImage picture;

        static Item label(const QRectF& rect, const QString& text, double pt, bool bold, Qt::Alignment align,
                          const QColor& colour = Qt::black);
        static Item rule(QPointF from, QPointF to, double widthMm, const QColor& colour);
        static Item fill(const QRectF& rect, const QColor& colour);
        static Item frame(const QRectF& rect, double widthMm, const QColor& colour);
        static Item image(const QRectF& rect, const QImage& picture);
    };
    struct Band {
        double height = 0;
        QList<Item> items; // relative to the band's top-left corner
        bool keepWithNext = false;
        bool inList = false; // needs the column header above it
    };
    using Page = QList<Item>;

    void layout(const ReportDocument& document);
    QRectF bodyRect(const ReportDocument& document) const;
    // The parts of a list too wide for its page, each laid out on pages of its own; false when the list
    // fits and is laid out as usual.
    bool layoutAcross(const ReportDocument& document);
    // The columns with their widths: a column of width 0 as wide as its widest text, at most maxMm.
    static QList<ReportColumn> fittedColumns(const ReportDocument& document, double maxMm);
    QList<double> columnEdges(const ReportDocument& document) const;
    Band titleBand(const ReportDocument& document) const;
    QList<Band> blockBands(const ReportDocument& document) const;
    static double blockLineHeight(const ReportBlock& block);
    static void addGapAfter(QList<Band>& bands, const ReportBlock& block);
    QList<Band> textBands(const ReportBlock& block) const;
    Band figureBand(const ReportBlock& block) const;
    QList<Band> gridBands(const ReportBlock& block) const;
    QList<Band> listBands(const ReportDocument& document) const;
    Band columnHeaderBand(const ReportDocument& document) const;
    Band lineBand(const ReportDocument& document, const ReportLine& line, const QString& count,
                  const QList<double>& sums, bool bold, bool placeholders) const;
    void paginate(const QList<Band>& bands, const Band& columnHeader);
    Page pageFrame(const ReportDocument& document) const;
    QString expand(const QString& text, const QString& count = {}, const QList<double>& sums = {}) const;
    QString pageText(const QString& text, int index) const;

    QPageLayout m_layout;
    QString m_title;
    QString m_date;
    QString m_time;
    QRectF m_body; // where bands go on every page
    double m_rowHeight = 6;
    double m_fontPt = 9;
    QList<double> m_edges; // left edge of every column, then the right edge of the last
    QList<Page> m_pages;
    QStringList m_pageNames; // a list spread across pages: "down-across" of every page
    int m_pagesDown = 0;
};
