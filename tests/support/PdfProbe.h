/*
 * text(), pageCount() and words() each start a tool through run(), which waits for it and returns
 * its output as one string. Failure raises no exception: run() returns a message in angle
 * brackets, which text() passes on, while pageCount() and words() find nothing to match in such a
 * message and give 0 or an empty list.
 */
#pragma once
// Reads back what a PDF shows through poppler's command-line tools, as a person copying from it would.
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace PdfProbe {

struct Word {
    int page;   // from 1
    QRectF box; // points from the page's top-left corner
    QString text;
};

inline QString run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // tool gives the failure text and not an empty one.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool available() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of one page (or every page with page 0), runs of blanks collapsed to one.
inline QString text(const QString& pdf, int page = 0) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // The dash in place of an output file sends the text to standard output, where run() collects
    // it.
    arguments << pdf << QStringLiteral("-");
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QStringList lines = run(QStringLiteral("pdftotext"), arguments).split(u'\n');
    // A line "Name    Price " becomes "Name Price". Trimming also takes off the form feed between
    // pages, so joined pages carry no mark where one ends.
    for (QString& line : lines)
        line = line.replace(blanks, QStringLiteral(" ")).trimmed();
    lines.removeAll(QString());
    return lines.join(u'\n');
}

inline int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // Without a match captured(1) is empty and converts to 0.
    return pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

inline QList<Word> words(const QString& pdf) {
    const QString xhtml =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Page tags and words are matched by one pattern so that they arrive in document order; each
    // page tag raises the counter that the words after it receive.
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> result;
    int page = 0;
    for (auto it = pattern.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString word = m.captured(5);
        word.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        result << Word{page, QRectF(topLeft, bottomRight),
                       word.replace(QStringLiteral("&gt;"), QStringLiteral(">"))};
    }
    return result;
}

inline double mmToPt(double mm) {
    // There are 72 points and 25.4 mm to the inch: 210 mm gives about 595.28 points.
    return mm * 72.0 / 25.4;
}

} // namespace PdfProbe
