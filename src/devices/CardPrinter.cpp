/*
 * Carries bytes from the serial line through the frame scanner to the reply() of the concrete
 * printer, and supplies the helpers such printers share. Received chunks may hold part of a frame
 * or several, so the scanner is fed first and then drained.
 */
#include "devices/CardPrinter.h"

#include "devices/CardCustomer.h"
#include "devices/CardWorkspace.h"
#include "devices/DeviceNotices.h"
#include "platform/CodePage.h"
#include "platform/Prompter.h"
#include "store/NumberFormat.h"

CardPrinter::CardPrinter(CardWorkspace& workspace, FrameScanner scanner, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_line(this), m_scanner(std::move(scanner)) {
    connect(&m_line, &SerialLine::received, this, &CardPrinter::receive);
}

bool CardPrinter::openOnce(int port) {
    if (m_line.isOpen())
        return true;
    // A port of 0 or less fails without touching the line.
    return port > 0 && m_line.open(port, SerialLine::Settings{});
}

void CardPrinter::receive(const QByteArray& chunk) {
    m_scanner.feed(chunk);
    while (const std::optional<FrameScanner::Item> item = m_scanner.next()) {
        if (item->kind == FrameScanner::Item::Kind::Corrupt) {
            trace(QStringLiteral("BCC ERROR: ") + CardFrame::visible(item->bytes));
            continue;
        }
        if (item->kind == FrameScanner::Item::Kind::Frame)
            trace(CardFrame::visible(item->bytes));
        // Single bytes reach reply() as well, though untraced; corrupt frames never do.
        reply(item->bytes);
    }
}

void CardPrinter::trace(const QString& line) {
    m_workspace.trace(line);
}

void CardPrinter::message(const QString& text) {
    DeviceNotices::shared().show(Prompter::Icon::Warning, text);
}

bool CardPrinter::findCardCustomer(const QString& number) {
    bool isNumber = false;
    const qlonglong n = number.toLongLong(&isNumber);
    // With a width of 8, a card holding "12" is looked up as "00000012" first and then as "12".
    // Text that is not a number goes directly to the second look-up.
    if (isNumber && m_workspace.findCustomer(CardCustomer::padded(n, m_workspace.numberWidth())))
        return true;
    return m_workspace.findCustomer(number);
}

QString CardPrinter::fit(const QString& text, int width) {
    return CodePage::cut(text, width);
}

QString CardPrinter::amount(double value, int width) {
    // Pads on the left but does not cut, so a long amount can exceed the width.
    return NumberFormat::format(value, QStringLiteral(",0")).rightJustified(width, QLatin1Char(' '));
}

double CardPrinter::printedBalance() {
    return qMax(0.0, CardCustomer::bonus());
}
