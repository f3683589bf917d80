#pragma once
#include "platform/ReportDocument.h"

#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWidget;
class TDataSet;

// A table report over any data set: a title, a heading per field and one line per row in the data set's
// order, on A4 with the margins and the line height set here. Columns are as wide as their values; a
// table wider than the page continues on pages across, numbered "1-2" and so on, each repeating the first
// column. The browser shows it in the preview.
// It forgets its data set when that data set is destroyed.
class TQRPrintTable : public QObject {
    Q_OBJECT
public:
    explicit TQRPrintTable(QObject* parent = nullptr);

    QPointer<TDataSet> DataSet;
    QStringList PrintFields; // print order; empty prints every field
    QString Title;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId PaperSize = QPageSize::A4;
    double paLeftMargin = 10; // millimetres
    double paTopMargin = 10;
    double paRightMargin = 12;
    double paBottomMargin = 12;
    // Height of a detail line in the report engine's unit, screen pixels at 96 per inch.
    double DetailBandHeight = 15;
    bool DisableControls = true;
    std::function<void(ReportDocument&)> BeforePrint;
    std::function<void()> AfterPrint;

    // The report as the preview shows it; the data set's current row is kept.
    ReportDocument document();
    // The preview (print = false), from which the user may print, or straight to a chosen printer. Without a
    // data set: the error box "No DataSet for TQRPrintTable".
    void Print(QWidget* parent, bool print = false);

    static constexpr const char* NoDataSet = "No DataSet for TQRPrintTable";
};
