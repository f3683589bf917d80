#pragma once
#include "platform/ReportPages.h"

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QStringList>

// Where the labels of a sheet sit, in millimetres, as the label stock is cut.
struct LabelGeometry {
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm; // left, top, right, bottom
    int columns = 1;
    int rows = 0; // 0: as many as fit between the top and bottom margins
    double labelWidthMm = 0;
    double labelHeightMm = 0;
    double horizontalGapMm = 0; // between two labels side by side
    double verticalGapMm = 0;   // between two labels one above the other
    bool downFirst = true;      // fill down the first column, then the next; false: across each row first
    bool outlines = false;      // thin outlines of every position, to check a layout on plain paper
};

// A text at a fixed place on a label, measured from the label's top-left corner to the text's top-left.
struct LabelText {
    QPointF positionMm;
    QString text;
    double pt = 9;
    bool bold = false;
};

// One label. The barcode (EAN-13, with its digits) sits at the top, the lines follow under it, the last
// line at the bottom edge; placed texts go where they say. A label with nothing on it is a blank position.
struct Label {
    QString barcode;
    QStringList lines;
    QList<LabelText> texts;
    double pt = 8;
    bool isBlank() const;
};

// Labels in columns on as many pages as they need; blank positions keep their place on a partly used sheet.
class LabelSheet : public ReportPages {
public:
    explicit LabelSheet(const LabelGeometry& geometry);

    void addBlank(int count = 1);
    void addLabel(const Label& label);

    const LabelGeometry& geometry() const { return m_geometry; }
    int positionCount() const { return int(m_labels.size()); }
    int rowsPerPage() const;
    int labelsPerPage() const { return rowsPerPage() * std::max(1, m_geometry.columns); }
    int pageOf(int position) const;
    // The position's rectangle on its page, millimetres from the paper's corner.
    QRectF labelRectMm(int position) const;

    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paintPage(QPainter& painter, int index) const override;

private:
    LabelGeometry m_geometry;
    QList<Label> m_labels;
};
