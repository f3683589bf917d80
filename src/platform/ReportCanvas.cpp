/*
 * Draws report text, lines, fills and pictures placed in millimetres, and measures text for laying
 * them out. Drawing goes through the painter, scaled by its device's resolution; the measuring
 * methods need no painter and work on a fixed 720 dpi image. Both take their font from font(), so
 * a layout computed with wrap(), elide() or the widths fits what text() later draws.
 */
#include "platform/ReportCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextLayout>

namespace {
constexpr double kMmPerInch = 25.4;
constexpr int kMeasureDpi = 720;

// Text is measured at a fine resolution without hinting so that the widths hold on paper and on screen.
QPaintDevice* measureDevice() {
    // Built on first use and kept until the program ends, so the pointer stays valid. Only its
    // resolution matters; nothing is drawn on its single pixel.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// At 720 dpi a point is 10 units, so 100 units are 10 pt or about 3.53 mm.
double toMm(double measureUnits) {
    return measureUnits * kMmPerInch / kMeasureDpi;
}
double toMeasure(double mm) {
    return mm * kMeasureDpi / kMmPerInch;
}
} // namespace

// The scale is taken once, from the device the painter is on at this moment: at 300 dpi a
// millimetre is about 11.8 units. The painter is kept by reference and must outlive the canvas.
ReportCanvas::ReportCanvas(QPainter& painter)
    : m_painter(painter), m_perMmX(painter.device()->logicalDpiX() / kMmPerInch),
      m_perMmY(painter.device()->logicalDpiY() / kMmPerInch) {}

QRectF ReportCanvas::rect(const QRectF& mm) const {
    return {mm.x() * m_perMmX, mm.y() * m_perMmY, mm.width() * m_perMmX, mm.height() * m_perMmY};
}

// The families are tried in order. Hinting and kerning are off so that advances grow evenly with
// resolution; otherwise a width measured at 720 dpi would not hold on the device drawn on.
QFont ReportCanvas::font(double pt, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"),
                      QStringLiteral("Noto Sans CJK KR"), QStringLiteral("UnDotum"),
                      QStringLiteral("Baekmuk Gulim"), QStringLiteral("sans-serif")});
    font.setPointSizeF(pt);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// Nothing is clipped or shrunk: a text wider than its box runs past it, to the left when
// right-aligned, so callers fit it beforehand with elide() or wrap().
void ReportCanvas::text(const QRectF& mm, const QString& text, double pt, Qt::Alignment align, bool bold,
                        const QColor& colour) {
    if (text.trimmed().isEmpty())
        return;
    const QFont deviceFont(font(pt, bold), m_painter.device());
    const QFontMetricsF metrics(deviceFont, m_painter.device());
    const QRectF box = rect(mm);
    double x = box.left();
    if (align & Qt::AlignRight)
        x = box.right() - metrics.horizontalAdvance(text);
    else if (align & Qt::AlignHCenter)
        x = box.center().x() - metrics.horizontalAdvance(text) / 2;
    // Centred vertically unless top or bottom is asked for. In a box 20 high from 0, with ascent
    // 11 and descent 3, the baseline is 3 + 11 = 14; at the top it would be 11, at the bottom 17.
    double baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    if (align & Qt::AlignTop)
        baseline = box.top() + metrics.ascent();
    else if (align & Qt::AlignBottom)
        baseline = box.bottom() - metrics.descent();
    m_painter.setFont(deviceFont);
    m_painter.setPen(colour);
    // Word by word: Korean fonts map control characters to the space glyph, so a drawn space reaches the
    // PDF's text layer as U+0001 and words run together when the text is copied or searched. Left out,
    // the gap itself reads as a space.
    for (qsizetype start = 0; start < text.size();) {
        if (text.at(start).isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        // The advance of all text before the word includes the spaces left out: in \"AB CD\" the
        // second word starts at the width of \"AB \", so the words stand where one single draw
        // would put them.
        m_painter.drawText(QPointF(x + metrics.horizontalAdvance(text.left(start)), baseline),
                           text.mid(start, end - start));
        start = end;
    }
}

void ReportCanvas::line(QPointF fromMm, QPointF toMm, double widthMm, const QColor& colour) {
    QPen pen(colour, widthMm * m_perMmY);
    // Qt's default square cap would lengthen the line by half its width at each end, so table
    // rules would stick out past their corners.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(point(fromMm), point(toMm));
}

void ReportCanvas::fill(const QRectF& mm, const QColor& colour) {
    m_painter.fillRect(rect(mm), colour);
}

// The stroke is centred on the rectangle's edge, half its width lying outside. The miter join
// keeps the corners square, and clearing the brush keeps the inside from being painted over.
void ReportCanvas::frame(const QRectF& mm, double widthMm, const QColor& colour) {
    QPen pen(colour, widthMm * m_perMmY);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(rect(mm));
}

void ReportCanvas::image(const QRectF& mm, const QImage& picture) {
    if (picture.isNull())
        return;
    const QRectF box = rect(mm);
    QSizeF size = picture.size();
    // Scales to the largest size that fits and centres it: a 200 x 100 picture in a 50 x 50 box
    // becomes 50 x 25 with 12.5 free above and below.
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    m_painter.drawImage(target, picture);
}

double ReportCanvas::textWidthMm(const QString& text, double pt, bool bold) {
    return toMm(QFontMetricsF(font(pt, bold), measureDevice()).horizontalAdvance(text));
}

// Builds the metrics once for the whole list; an empty list gives 0.
double ReportCanvas::widestMm(const QStringList& texts, double pt, bool bold) {
    const QFontMetricsF metrics(font(pt, bold), measureDevice());
    double widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return toMm(widest);
}

double ReportCanvas::lineHeightMm(double pt) {
    return toMm(QFontMetricsF(font(pt), measureDevice()).height());
}

QString ReportCanvas::elide(const QString& text, double pt, bool bold, double widthMm) {
    return QFontMetricsF(font(pt, bold), measureDevice())
        .elidedText(text, Qt::ElideRight, toMeasure(widthMm));
}

// Returns at least one line: an empty text, like each blank paragraph, yields one empty line, so
// vertical spacing is kept.
QStringList ReportCanvas::wrap(const QString& text, double pt, bool bold, double widthMm) {
    // \"\\r\\n\" must come first, or a Windows line end would count as two breaks and add a blank
    // line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QFont measureFont(font(pt, bold), measureDevice());
    QStringList lines;
    for (const QString& paragraph : text.split(breaks)) {
        if (paragraph.trimmed().isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, measureFont, measureDevice());
        QTextOption option;
        // Breaks between words where it can, and inside a word only when that word alone is wider
        // than the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before textLength() is read, since it decides how much text
            // the line takes and where the next one starts.
            line.setLineWidth(toMeasure(widthMm));
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Spaces left at the break would shift right-aligned and centred lines, because text()
            // counts them in the width.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}
