/*
 * Sends laid-out report pages to a printer, a PDF file, PNG images or a preview window. PDF,
 * printer and preview all go through print(), which sends file output by way of an AtomicFile and
 * leaves the drawing to paint(). The PNG path draws each page straight into an image instead. The
 * pages themselves are only read, so one report can go to several outputs.
 */
#include "forms/ReportOutput.h"

#include "forms/Modal.h"
#include "platform/AtomicFile.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {
void setUp(QPrinter& printer, const ReportPages& pages) {
    printer.setFullPage(true); // the pages draw their own margins from the paper's corner
    printer.setPageLayout(pages.pageLayout());
    printer.setDocName(pages.documentTitle());
    printer.setCreator(QStringLiteral("Nuvik"));
}

// Looks for the PDF end mark in the last 16 bytes, which leaves room for line ends after it. A
// file that is shorter or cannot be opened counts as incomplete.
bool endsWithTrailer(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}
} // namespace

bool ReportOutput::writePdf(const ReportPages& pages, const QString& path, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUp(printer, pages);
    return print(pages, printer, error);
}

bool ReportOutput::print(const ReportPages& pages, QPrinter& printer, QString* error) {
    const QString target = printer.outputFileName();
    // Without a file name the output goes to a real printer or the preview, and there is no file
    // to replace.
    if (target.isEmpty())
        return paint(pages, printer);
    // A file (PDF) is written beside the earlier one and replaces it only when whole.
    AtomicFile file(target);
    bool ok = file.open();
    if (ok) {
        // The printer writes to the name handed over while painting, then gets its target name
        // back, so the caller finds its printer as it was.
        printer.setOutputFileName(file.handOver());
        ok = paint(pages, printer);
        printer.setOutputFileName(target);
        // The PDF writer does not report a write that failed; a whole file ends with its trailer.
        if (!ok || !endsWithTrailer(file.handOver()))
            file.fail(QStringLiteral("PDF 파일을 끝까지 쓰지 못했습니다."));
        ok = file.commit();
    }
    // The error text is set only for file output; a failed paint() on a printer returns false and
    // leaves it untouched.
    if (!ok && error)
        *error = file.failureMessage(QStringLiteral("PDF 파일을 저장하지 못했습니다."));
    return ok;
}

bool ReportOutput::paint(const ReportPages& pages, QPrinter& printer) {
    // The pages were laid out for their own paper; a paper or orientation picked in the preview's toolbar
    // would only crop them.
    printer.setFullPage(true);
    // Must come before begin(), since the layout cannot be changed for a page already being
    // painted.
    printer.setPageLayout(pages.pageLayout());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int count = pages.pageCount();
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    // Printer pages count from 1 and indexes from 0: pages 2 to 9 of a five-page report become
    // indexes 1 to 4. A fromPage() of 0 means no range was set, so the whole report is painted.
    const int first = range ? std::clamp(printer.fromPage() - 1, 0, count - 1) : 0;
    const int last = range ? std::clamp(printer.toPage() - 1, first, count - 1) : count - 1;
    for (int index = first; index <= last; ++index) {
        // begin() already opens the first sheet, so newPage() is called only between pages;
        // calling it first would put out a blank one.
        if (index > first && !printer.newPage())
            return false;
        pages.paintPage(painter, index);
    }
    // end() finishes the output, so its result counts as well.
    return painter.end();
}

QImage ReportOutput::pageImage(const ReportPages& pages, int index, int dpi) {
    // The full sheet is used, margins included: 8.27 by 11.69 inches at 100 dpi gives 827 by 1169
    // pixels.
    const QSizeF inches = pages.pageLayout().fullRect(QPageLayout::Inch).size();
    QImage image(qRound(inches.width() * dpi), qRound(inches.height() * dpi), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 100 dpi is stored as 3937 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.paintPage(painter, index);
    return image;
}

// Files are numbered from 1, as in stem-1.png. The first failed save returns an empty list, but
// pages saved before it stay on disk.
QStringList ReportOutput::writePng(const ReportPages& pages, const QString& stem, int dpi) {
    QStringList files;
    for (int index = 0; index < pages.pageCount(); ++index) {
        const QString file = QStringLiteral("%1-%2.png").arg(stem).arg(index + 1);
        if (!pageImage(pages, index, dpi).save(file, "PNG"))
            return {};
        files << file;
    }
    return files;
}

int ReportOutput::preview(const ReportPages& pages, QWidget* parent, const QString& caption) {
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, pages);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption.isEmpty() ? pages.documentTitle() : caption);
    // The preview asks for the pages again whenever it needs them. Capturing them by reference
    // works because showModal() returns only after the dialog is done.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&pages](QPrinter* target) {
        QString error;
        if (!print(pages, *target, &error) && !error.isEmpty())
            Prompter::current().error(error);
    });
    // Zoomed to the page width like the preview the shop is used to; the toolbar's choice follows.
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->objectName() == QLatin1String("fitWidthAction"))
            action->trigger();
    if (auto* widget = dialog.findChild<QPrintPreviewWidget*>())
        widget->fitToWidth();
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    return showModal(dialog);
}
