#pragma once
#include "platform/ReportPages.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Where finished pages go: a PDF file, a printer, images, or the print preview the user prints from.
class ReportOutput {
public:
    // A4 unless the pages say otherwise; false (with the reason in error) when the file cannot be written.
    static bool writePdf(const ReportPages& pages, const QString& path, QString* error = nullptr);
    // Paints every page (or the printer's chosen range) on a printer set up by the caller. A printer that
    // prints to a file writes it whole or leaves an earlier file as it was; false then, and error (when
    // given) says why, a full disk by name.
    static bool print(const ReportPages& pages, QPrinter& printer, QString* error = nullptr);
    // One page as a white image at dpi dots per inch.
    static QImage pageImage(const ReportPages& pages, int index, int dpi = 150);
    // Every page as "<stem>-1.png", "<stem>-2.png", ...; the files written, empty on failure.
    static QStringList writePng(const ReportPages& pages, const QString& stem, int dpi = 150);
    // The print preview, maximised and zoomed to the page width, shown through showModal(); the user
    // prints from it. Returns the dialog's result.
    static int preview(const ReportPages& pages, QWidget* parent = nullptr, const QString& caption = {});

private:
    static bool paint(const ReportPages& pages, QPrinter& printer);
};
