/*
 * Plays the terminal's half of a framed serial protocol around one optional card. Inserting a card
 * sends a report unasked, while host bytes pass through the scanner, are acknowledged frame by
 * frame and then acted on. Issues and prints change the card held here and keep decoded text for
 * inspection; they share the checks for a missing card and a requested failure.
 */
#include "Tp3700Simulator.h"

#include "platform/CodePage.h"

using namespace CardFrame;

namespace {
// Pads with zeros on the left, so 12 at width 3 is "012"; a longer number is not cut and would
// shift the fields after it.
QByteArray digits(qint64 value, int width) {
    return QByteArray::number(value).rightJustified(width, '0');
}
QString fromJohab(const QByteArray& bytes) {
    return CodePage::decode(bytes, "JOHAB");
}
} // namespace

Tp3700Simulator::Tp3700Simulator(QObject* parent) : PtyDevice(parent) {}

QByteArray Tp3700Simulator::frame(const QByteArray& body) {
    return build(body, Check::FromStx);
}

void Tp3700Simulator::setIdentity(int terminalId, int downloadId) {
    m_terminalId = terminalId;
    m_downloadId = downloadId;
}

void Tp3700Simulator::insertBlank() {
    m_card = Card{};
    emit note(QStringLiteral("blank card inserted"));
    report();
}

void Tp3700Simulator::insertIssued(quint32 customerId, int issueDigit, int lineNo, quint32 sum) {
    m_card = Card{false, 1, issueDigit, customerId, lineNo, sum};
    emit note(QStringLiteral("card of customer %1 (issue %2, line %3, sum %4) inserted")
                  .arg(customerId)
                  .arg(issueDigit)
                  .arg(lineNo)
                  .arg(sum));
    report();
}

void Tp3700Simulator::insertFull(quint32 customerId, int issueDigit, quint32 sum) {
    // Starting at LastLine makes report() choose "g", since 30 + 2 is above 30.
    insertIssued(customerId, issueDigit, LastLine, sum);
}

void Tp3700Simulator::report() {
    if (!m_card)
        return;
    if (m_card->blank) {
        reply("j");
        return;
    }
    const char letter = m_card->lineNo + 2 > LastLine ? 'g' : 'r';
    reply(QByteArray(1, letter) + digits(m_card->type, 1) + digits(m_card->issueDigit, 1) + "00000" +
          digits(m_card->customerId, m_wide ? 9 : 7) + digits(m_card->lineNo + 4, 2) +
          digits(m_card->sum, 8));
}

void Tp3700Simulator::onBytes(const QByteArray& chunk) {
    m_scanner.feed(chunk);
    while (const std::optional<FrameScanner::Item> item = m_scanner.next()) {
        if (item->kind == FrameScanner::Item::Kind::Single)
            continue; // the host's ACK
        if (item->kind == FrameScanner::Item::Kind::Corrupt) {
            reply("ei");
            continue;
        }
        // ACK goes out before the command runs, so it precedes any reply frame; a corrupt frame
        // gets "ei" without an ACK.
        send(QByteArray(1, ACK));
        // The four bytes left out of the data are STX, the letter, ETX and the BCC.
        command(item->bytes.at(1), item->bytes.mid(2, item->bytes.size() - 4));
    }
}

void Tp3700Simulator::command(char letter, const QByteArray& data) {
    m_commands += QLatin1Char(letter);
    switch (letter) {
    case 'O':
        // With both identities at 1 the reply is "i01001".
        if (!m_silent)
            reply("i" + digits(m_terminalId, 2) + digits(m_downloadId, 3));
        return;
    case 'X':
        if (m_card)
            emit note(QStringLiteral("card ejected"));
        m_card.reset();
        return;
    case 'F':
        m_buzzes << data.toInt();
        return;
    case 'C':
        m_display = CodePage::fromCp949(data);
        emit note(QStringLiteral("display: ") + m_display);
        return;
    // Issue and print both need a card, so they leave the switch for the common checks below.
    case 'I':
    case 'P':
        break;
    default:
        reply("ei");
        return;
    }
    // Checked before the requested failure, which therefore stays pending until a card is inside.
    if (!m_card) {
        reply("em");
        return;
    }
    if (m_failNext) {
        reply("e" + QByteArray(1, std::exchange(m_failNext, 0)));
        return;
    }
    const int idWidth = m_wide ? 9 : 7;
    // The length is 322 bytes with seven-digit numbers and 324 with nine. At seven, the customer
    // starts at 5, the sum at 14 and the heading at 22. A wrong length is refused before the card
    // is touched.
    if (letter == 'I') {
        // "1", issue digit, download ID (3), customer, "06", sum (8), six heading lines of 50 bytes
        if (data.size() != 1 + 1 + 3 + idWidth + 2 + 8 + 300) {
            reply("eF");
            return;
        }
        m_card->blank = false;
        m_card->issueDigit = data.mid(1, 1).toInt();
        m_card->customerId = data.mid(5, idWidth).toUInt();
        m_card->sum = data.mid(7 + idWidth, 8).toUInt();
        m_card->lineNo = 6;
        m_heading.clear();
        const QByteArray block = data.mid(15 + idWidth);
        for (int i = 0; i < 6; ++i)
            m_heading << fromJohab(block.mid(i * 50, 50));
        emit note(QStringLiteral("card issued to customer %1").arg(m_card->customerId));
    } else {
        // line (2), sum (8), 50 bytes of text
        if (data.size() != 60) {
            reply("eF");
            return;
        }
        const Printed line{data.left(2).toInt(), data.mid(2, 8).toUInt(), fromJohab(data.mid(10))};
        m_printed << line;
        // The host sends the new total, so it replaces the sum and is not added to it.
        m_card->sum = line.sum;
        m_card->lineNo = line.line - 1;
        emit note(QStringLiteral("printed on line %1: %2").arg(line.line).arg(line.text));
    }
    reply("oW");
}
