#pragma once
#include <QString>
#include <QStringList>

// Text laid out in the fixed columns of a receipt printer, widths counted in CP949 bytes (a Hangul
// syllable takes two columns in the printers' double-byte mode). Every line returned is exactly width
// columns wide; a double-byte character is never split.
class ReceiptColumns {
public:
    static int width(const QString& text);
    // Cut to width, then padded with blanks on the right.
    static QString left(const QString& text, int width);
    // Padded with blanks on the left (amounts); cut when longer.
    static QString right(const QString& text, int width);
    static QString center(const QString& text, int width);
    // The label at the left, the value at the right; a label too long for both is cut, never the value.
    static QString leftRight(const QString& label, const QString& value, int width);
    static QString rule(int width) { return QString(width, QLatin1Char('-')); }
    // The text broken into lines of at most width columns, at blanks where it can, each padded to width.
    static QStringList wrap(const QString& text, int width);
    // 12345.6 -> "12,346"; -500 -> "-500".
    static QString amount(double value);
};
