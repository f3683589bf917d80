#include "analysis/screens/QRPrintTable.h"

#include "forms/ReportOutput.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"
#include "store/DataSet.h"
#include "store/StoreError.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>

TQRPrintTable::TQRPrintTable(QObject* parent) : QObject(parent) {}

ReportDocument TQRPrintTable::document() {
    ReportDocument report;
    report.setTitle(Title);
    report.setPageSize(QPageSize(PaperSize));
    report.setOrientation(Orientation);
    report.setMarginsMm(QMarginsF(paLeftMargin, paTopMargin, paRightMargin, paBottomMargin));
    report.setRowHeightMm(DetailBandHeight * 25.4 / 96);
    report.setFontSize(8);
    if (!DataSet || !DataSet->Active())
        return report;
    TDataSet& data = *DataSet;
    QList<TField*> fields;
    if (PrintFields.isEmpty()) {
        for (int i = 0; i < data.FieldCount(); ++i)
            fields << &data.Fields(i);
    } else {
        for (const QString& name : PrintFields)
            if (TField* f = data.FindField(name))
                fields << f;
    }
    // Every column as wide as its widest value; what the page cannot hold goes on pages across, each
    // beginning with the first column again so that its rows can be told apart.
    QList<ReportColumn> columns;
    for (TField* f : fields)
        columns << ReportColumn(f->DisplayLabel(), 0, f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft);
    report.setColumns(columns);
    report.setSpreadAcross(1);
    const int recNo = data.RecNo();
    {
        // Detached from its grid while it is walked, so the grid does not follow every row.
        std::optional<QSignalBlocker> detach;
        if (DisableControls)
            detach.emplace(&data);
        for (data.First(); !data.Eof(); data.Next()) {
            QVariantList cells;
            for (TField* f : fields)
                cells << f->DisplayText();
            report.addRow(cells);
        }
        if (recNo > 0)
            data.SetRecNo(recNo);
    }
    emit data.afterScroll();
    return report;
}

void TQRPrintTable::Print(QWidget* parent, bool print) {
    if (!DataSet) {
        Prompter::current().error(QString::fromLatin1(NoDataSet));
        return;
    }
    ReportDocument report = document();
    if (BeforePrint)
        BeforePrint(report);
    const ReportPainter pages(report);
    if (print) {
        QPrinter printer;
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() == QDialog::Accepted)
            ReportOutput::print(pages, printer);
    } else {
        ReportOutput::preview(pages, parent, Title);
    }
    if (AfterPrint)
        AfterPrint();
}
