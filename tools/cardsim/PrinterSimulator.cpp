/*
 * Feeds the host's bytes through a frame scanner and hands single bytes and whole commands to the
 * derived printer, which decides the answers. The slot and the printed lines kept here are what
 * those answers work on.
 */
#include "PrinterSimulator.h"

#include "platform/CodePage.h"

PrinterSimulator::PrinterSimulator(CardFrame::Check check, const QByteArray& singles, QObject* parent)
    : PtyDevice(parent), m_scanner(check, singles) {}

void PrinterSimulator::insertCard(const QByteArray& stripe) {
    m_stripe = stripe;
    emit note(stripe.isEmpty() ? QStringLiteral("blank card inserted")
                               : QStringLiteral("card inserted, stripe ") + QString::fromLatin1(stripe));
    // Called after m_stripe is set, because the derived printer may read the stripe to report the
    // card.
    cardInserted();
}

void PrinterSimulator::onBytes(const QByteArray& chunk) {
    m_scanner.feed(chunk);
    while (const std::optional<FrameScanner::Item> item = m_scanner.next()) {
        if (item->kind == FrameScanner::Item::Kind::Single) {
            single(item->bytes.at(0));
            continue;
        }
        // STX, a three-character name and ETX make five bytes, so anything shorter holds no
        // command.
        if (item->kind == FrameScanner::Item::Kind::Corrupt || item->bytes.size() < 5)
            continue;
        // Data ends at ETX, leaving out any check byte: with ETX at index 6, mid(4, 2) takes two
        // bytes.
        const qsizetype etx = item->bytes.indexOf(CardFrame::ETX);
        m_commands << QString::fromLatin1(item->bytes.mid(1, 3));
        command(item->bytes.mid(1, 3), item->bytes.mid(4, etx - 4));
    }
}

void PrinterSimulator::printLine(const QByteArray& data, const char* charset) {
    // line (2 digits) and the rest: separators, columns and text
    const Printed line{data.left(2).toInt(),
                       CardFrame::visible(CodePage::toCp949(CodePage::decode(data.mid(2), charset)))};
    m_printed << line;
    emit note(QStringLiteral("printed on line %1: %2").arg(line.line).arg(line.text));
}
