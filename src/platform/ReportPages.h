#pragma once
#include <QPageLayout>
#include <QString>

class QPainter;

// A finished set of printed pages (a laid-out report, a label sheet) that ReportOutput sends to a PDF file,
// a printer, images or the print preview.
class ReportPages {
public:
    virtual ~ReportPages() = default;

    // Paper size and orientation; the pages draw their own margins.
    virtual QPageLayout pageLayout() const = 0;
    // At least one: an empty report still prints its one page.
    virtual int pageCount() const = 0;
    // Paints page index (from 0); the painter's origin is the paper's top-left corner.
    virtual void paintPage(QPainter& painter, int index) const = 0;
    virtual QString documentTitle() const { return {}; }
};
