#pragma once
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class ReportCanvas;

// A retail barcode encoded by zint: EAN-13 from 12 digits (the check digit is added) or 13 digits with a
// correct check digit; EAN-8 from 7 or 8 digits likewise. Anything else is not encoded and prints as its
// plain text, so a wrong number never reaches the shelf as bars that scan as another product.
class Barcode {
public:
    explicit Barcode(const QString& digits);

    bool isValid() const { return !m_modules.empty(); }
    QString input() const { return m_input; }
    // The digits printed under the bars, check digit included (the input itself when not valid).
    QString text() const { return m_text; }
    QString error() const { return m_error; }
    // One entry per module from the first bar of the start guard to the last of the end guard; true is dark.
    const std::vector<bool>& modules() const { return m_modules; }

    // Bars with the digits under them, fitted into the rectangle (millimetres from the paper's corner).
    // Bar edges fall on whole device pixels so the code stays readable on coarse printers and images.
    void paint(QPainter& painter, const QRectF& rectMm) const;
    void paint(ReportCanvas& canvas, const QRectF& rectMm) const;

    // Check digit of twelve EAN-13 digits (weights 1,3,1,3... from the left), -1 when not twelve digits.
    static int ean13CheckDigit(const QString& twelveDigits);
    // The twelve digits followed by their check digit; empty when not twelve digits.
    static QString ean13(const QString& twelveDigits);
    static bool isValidEan13(const QString& digits);

private:
    void paintText(ReportCanvas& canvas, const QRectF& rectMm) const;

    QString m_input;
    QString m_text;
    QString m_error;
    std::vector<bool> m_modules;
};
