#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

// Millimetre drawing on any paint device (PDF, printer, preview, image): the painter's origin is the
// paper's top-left corner and the device's resolution turns millimetres into device units. Fonts are sized
// in points against the device, so the same page measures the same everywhere.
class ReportCanvas {
public:
    explicit ReportCanvas(QPainter& painter);

    QPainter& painter() { return m_painter; }
    double unitsPerMmX() const { return m_perMmX; }
    double unitsPerMmY() const { return m_perMmY; }
    QPointF point(QPointF mm) const { return {mm.x() * m_perMmX, mm.y() * m_perMmY}; }
    QRectF rect(const QRectF& mm) const;

    void text(const QRectF& mm, const QString& text, double pt, Qt::Alignment align, bool bold = false,
              const QColor& colour = Qt::black);
    void line(QPointF fromMm, QPointF toMm, double widthMm, const QColor& colour = Qt::black);
    void fill(const QRectF& mm, const QColor& colour);
    void frame(const QRectF& mm, double widthMm, const QColor& colour = Qt::black);
    // The picture scaled into the rectangle, keeping its proportions, centred.
    void image(const QRectF& mm, const QImage& picture);

    // The Korean face for every printed text, with fallbacks where Nanum is missing.
    static QFont font(double pt, bool bold = false);
    static double textWidthMm(const QString& text, double pt, bool bold = false);
    // The width of the widest of the texts.
    static double widestMm(const QStringList& texts, double pt, bool bold = false);
    // Height of one line of text, ascent plus descent.
    static double lineHeightMm(double pt);
    static QString elide(const QString& text, double pt, bool bold, double widthMm);
    // Breaks a text into lines no wider than widthMm; "\n" (or "\r\n", "\r") starts a new line.
    static QStringList wrap(const QString& text, double pt, bool bold, double widthMm);

private:
    QPainter& m_painter;
    double m_perMmX;
    double m_perMmY;
};
