/*
 * Builds fixed-width receipt lines, measuring text by its CP949 byte length rather than by its
 * number of characters. The padding functions first cut the text to the width, then fill what is
 * left with blanks, which keeps the blank count from going negative.
 */
#include "receipts/ReceiptColumns.h"

#include "platform/CodePage.h"
#include "store/NumberFormat.h"

int ReceiptColumns::width(const QString& text) {
    return CodePage::byteLength(text);
}

QString ReceiptColumns::left(const QString& text, int width) {
    const QString cut = CodePage::cut(text, width);
    return cut + QString(width - ReceiptColumns::width(cut), QLatin1Char(' '));
}

QString ReceiptColumns::right(const QString& text, int width) {
    const QString cut = CodePage::cut(text, width);
    return QString(width - ReceiptColumns::width(cut), QLatin1Char(' ')) + cut;
}

QString ReceiptColumns::center(const QString& text, int width) {
    // Trimming first lets a line already padded by wrap() be centred; its blanks would otherwise
    // use up the room. An odd blank goes to the right: "AB" in 7 columns gets 2 before and 3
    // after.
    const QString cut = CodePage::cut(text.trimmed(), width);
    const int room = width - ReceiptColumns::width(cut);
    return QString(room / 2, QLatin1Char(' ')) + cut + QString(room - room / 2, QLatin1Char(' '));
}

QString ReceiptColumns::leftRight(const QString& label, const QString& value, int width) {
    const QString shownValue = CodePage::cut(value, width);
    const int valueWidth = ReceiptColumns::width(shownValue);
    // One column is kept free between label and value unless the value fills the line. With width
    // 10, "현금" and "12,000", the label gets 3 columns and is cut to "현" plus a blank, and the
    // value is right-aligned in the remaining 7.
    const int labelRoom = width - valueWidth - (valueWidth < width ? 1 : 0);
    const QString shownLabel = left(label, qMax(0, labelRoom));
    return shownLabel + right(shownValue, width - ReceiptColumns::width(shownLabel));
}

// Runs of white space, line breaks included, become single blanks first; blank text gives an empty
// list.
QStringList ReceiptColumns::wrap(const QString& text, int width) {
    QStringList lines;
    QString rest = text.simplified();
    while (!rest.isEmpty()) {
        QString piece = CodePage::cut(rest, width);
        if (piece.size() < rest.size()) {
            const int blank = piece.lastIndexOf(QLatin1Char(' '));
            // Goes back to the last blank only when the cut falls inside a word: "hello world" at
            // width 8 is cut to "hello wo" and becomes "hello", then "world". A word longer than
            // the line has no blank to go back to and is split at the width.
            if (blank > 0 && rest.at(piece.size()) != QLatin1Char(' '))
                piece = piece.left(blank);
        }
        // Without taking at least one character here, rest would never shrink and the loop would
        // not end.
        if (piece.isEmpty()) // a character wider than the line itself
            piece = rest.left(1);
        lines << left(piece, width);
        rest = rest.mid(piece.size()).trimmed();
    }
    return lines;
}

QString ReceiptColumns::amount(double value) {
    return NumberFormat::format(value, QStringLiteral(",0;-,0"));
}
