/*
 * Talks to the card terminal over a serial line in both directions. Commands check their
 * arguments, build a fixed-width frame and return a code at once; the outcome arrives later as a
 * reply. receive() acknowledges each whole frame and dispatch() turns it into a notification
 * posted to the owner. m_lastCommand links the two sides: it tells which command a completion
 * reply belongs to, so it must be set and cleared in step with the traffic.
 */
#include "devices/DumyClass.h"

#include "devices/SerialPorts.h"
#include "devices/TerminalNotification.h"
#include "devices/TerminalTexts.h"
#include "platform/CodePage.h"
#include "platform/CommonFunctions.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QCoreApplication>

using namespace CardFrame;

namespace {
constexpr int HeadingWidth = 50;
constexpr int HeadingLines = 6;
constexpr int LineWidth = 50;
constexpr int LcdHalf = 15;
constexpr int LcdWidth = 30;

QByteArray digits(qint64 value, int width) {
    // Pads but does not cut, so callers must check ranges first; one digit too many would shift
    // the fields that follow.
    return QByteArray::number(value).rightJustified(width, '0');
}

QByteArray padded(QByteArray bytes, int width) {
    // The last argument makes it cut as well as pad, so the result has exactly the given width.
    return bytes.leftJustified(width, ' ', true);
}

bool allDigits(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return false;
    for (const char c : bytes)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

TDumyClass::TDumyClass(QObject* parent)
    : QObject(parent), m_line(this), m_scanner(Check::FromStx, QByteArray("\x06\x0F")) {
    connect(&m_line, &SerialLine::received, this, &TDumyClass::receive);
}

TDumyClass::~TDumyClass() {
    m_line.close();
}

QString TDumyClass::defaultTitle() {
    return IniFile::read(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("TP3700"),
                         QStringLiteral("Title"), QStringLiteral("NUVIK POINT CARD"));
}

// ---------------------------------------------------------------------------------------------------------
// Port

int TDumyClass::PortOpen(QObject* owner, int port) {
    // Set before the checks, so calling again with an open port still redirects later
    // notifications to the new owner.
    m_owner = owner;
    if (port < 1)
        return 75;
    if (m_line.isOpen())
        return 0;
    return PortOpenPath(owner, SerialPorts::path(port));
}

int TDumyClass::PortOpenPath(QObject* owner, const QString& path) {
    m_owner = owner;
    if (m_line.isOpen())
        return 0;
    // Drops bytes left from an earlier session, which would otherwise run into the first new
    // frame.
    m_scanner.clear();
    return !path.isEmpty() && m_line.openPath(path, SerialLine::Settings{}) ? 0 : -1;
}

int TDumyClass::PortClose() {
    m_line.close();
    return m_line.isOpen() ? -1 : 0;
}

int TDumyClass::SetInitial(const TerminalSettings& settings) {
    m_settings = settings;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Commands

bool TDumyClass::sendRaw(const QByteArray& bytes) {
    return m_line.write(bytes);
}

int TDumyClass::command(char letter, const QByteArray& data) {
    // A reply still unfinished belongs to the command before: it can no longer complete.
    m_scanner.clear();
    // CheckTerminal, for instance, sends 02 4F 03 4E, where 4E is 02^4F^03. A result of -1 means
    // the write failed; the positive codes in the callers mean a request was refused before
    // sending.
    return sendRaw(build(QByteArray(1, letter) + data, Check::FromStx)) ? 0 : -1;
}

int TDumyClass::CheckTerminal() {
    return command('O');
}

int TDumyClass::Eject() {
    return command('X');
}

int TDumyClass::Buzzer(int pattern) {
    if (pattern < 1 || pattern > 9)
        return 68;
    return command('F', QByteArray::number(pattern));
}

QByteArray TDumyClass::headingBlock(const QStringList& lines) {
    QByteArray block;
    block.reserve(HeadingWidth * HeadingLines);
    // The block has 6 x 50 = 300 bytes before conversion: missing lines come back empty from
    // value() and are padded, and lines past the sixth are ignored.
    for (int i = 0; i < HeadingLines; ++i)
        block += padded(CodePage::toCp949(CodePage::cut(lines.value(i), HeadingWidth)), HeadingWidth);
    return block;
}

int TDumyClass::IssueCard(const IssueRequest& request) {
    if (request.CardType == 3)
        return 72;
    if (request.CardType != 1)
        return 71;
    if (request.IssueDigit > 9)
        return 76;
    // The width and the limit below belong together: 7 digits hold up to 9999999, 9 digits up to
    // 999999999.
    const int idWidth = m_settings.IdMode == 0 ? 7 : 9;
    if (request.CustomerId >= (m_settings.IdMode == 0 ? 10000000u : 1000000000u))
        return 66;
    if (request.Sum > uint32_t(MaxSum))
        return 69;
    if (m_settings.DownloadId < 1 || m_settings.DownloadId > 999)
        return 67;
    // Kept because the completion reply carries no card data; the notification takes it from here.
    m_issue = request;
    const QByteArray data = "1" + digits(request.IssueDigit, 1) + digits(m_settings.DownloadId, 3) +
                            digits(request.CustomerId, idWidth) + "06" + digits(request.Sum, 8) +
                            Cp949ToJohab(headingBlock(request.Lines));
    const int result = command('I', data);
    // Cleared when the write fails, so a stray 'W' reply is not reported as a finished issue.
    m_lastCommand = result == 0 ? QStringLiteral("ISSUE") : QString();
    return result;
}

// Returns exactly width bytes of CP949 text. At width 25, a double-byte character starting at
// index 24 does not fit, so the result is the first 24 bytes and '>'.
QByteArray TDumyClass::printText(const QString& text, int width) {
    const QByteArray bytes = CodePage::toCp949(text);
    if (bytes.size() <= width)
        return padded(bytes, width);
    // Walk the characters: a double-byte character starting at the last byte would be split.
    int at = 0;
    while (at < width) {
        const bool lead = static_cast<unsigned char>(bytes.at(at)) >= 0x81 && at + 1 < bytes.size();
        if (lead && at == width - 1)
            return bytes.left(width - 1) + '>';
        at += lead ? 2 : 1;
    }
    return bytes.left(width);
}

// Prints from m_print, so its text, sum and line number must be in place before the call.
int TDumyClass::PrintCard(int cardType) {
    if (cardType == 3)
        return 72;
    if (cardType != 1)
        return 71;
    if (m_print.LineNo < 6)
        return 74;
    if (m_settings.PrintMode != 1 && m_settings.PrintMode != 2)
        return 65;
    if (m_print.Sum > uint32_t(MaxSum))
        return 69;
    const int next = m_print.LineNo + 1;
    const int line = m_settings.PrintMode == 1 ? m_print.LineNo + 2 : (next < 8 ? 8 : next);
    // The frame has two digits for the line. Refusing here leaves m_print unchanged, since the new
    // number is stored further down.
    if (line > 99)
        return 74;
    QByteArray text;
    if (m_settings.PrintMode == 1) {
        text = printText(m_print.Text, LineWidth);
    } else {
        // Two bookings share a printed row: odd line numbers take its right half, even ones its left.
        const QByteArray half = printText(m_print.Text, LineWidth / 2);
        const QByteArray blanks(LineWidth / 2, ' ');
        text = line % 2 ? blanks + half : half + blanks;
    }
    // Stored before sending so that the PrintComplete notification carries the line used for this
    // booking.
    m_print.LineNo = uint8_t(line);
    const int result = command('P', digits(line, 2) + digits(m_print.Sum, 8) + Cp949ToJohab(text));
    m_lastCommand = result == 0 ? QStringLiteral("NORMALPRINT") : QString();
    return result;
}

int TDumyClass::ShowLCD(const QString& first, const QString& second) {
    QByteArray text;
    // Two empty texts bring back the default title across all 30 bytes; otherwise each text gets
    // its own 15.
    if (first.isEmpty() && second.isEmpty())
        text = CodePage::toCp949(CodePage::cut(defaultTitle(), LcdWidth));
    else
        text = padded(CodePage::toCp949(CodePage::cut(first, LcdHalf)), LcdHalf) +
               CodePage::toCp949(CodePage::cut(second, LcdWidth - LcdHalf));
    return command('C', padded(text, LcdWidth));
}

QString TDumyClass::GetInputValue(int length) const {
    // Clamps the length to 0..15: 40 returns at most 15 characters, -1 an empty string.
    return m_input.left(qBound(0, length, LcdHalf));
}

// ---------------------------------------------------------------------------------------------------------
// Replies

void TDumyClass::receive(const QByteArray& chunk) {
    m_scanner.feed(chunk);
    while (const std::optional<FrameScanner::Item> item = m_scanner.next()) {
        if (item->kind == FrameScanner::Item::Kind::Single)
            continue; // ACK and 0x0F carry nothing for the host
        if (item->kind == FrameScanner::Item::Kind::Corrupt) {
            emit frameDropped(item->bytes);
            continue;
        }
        // Only intact frames are acknowledged, and before dispatching; corrupt ones are just
        // reported through frameDropped.
        sendRaw(QByteArray(1, ACK));
        const QByteArray& frame = item->bytes;
        // Strips STX and the letter in front and ETX and the BCC behind: a 9-byte frame leaves 5
        // data bytes.
        dispatch(frame.at(1), frame.mid(2, frame.size() - 4));
    }
}

void TDumyClass::notify(TerminalNotification* notification) {
    if (m_owner)
        QCoreApplication::postEvent(m_owner, notification);
    else
        delete notification;
}

void TDumyClass::dispatch(char letter, const QByteArray& data) {
    switch (letter) {
    case 'e': {
        // Any error reply ends the pending command, even one with an unknown code, so a later 'W'
        // does not count as its completion.
        m_lastCommand.clear();
        if (data.isEmpty() || !TerminalTexts::knownError(data.at(0)))
            return;
        auto* n = new TerminalNotification(TerminalNotification::Error);
        n->value = data.at(0);
        notify(n);
        return;
    }
    case 'j':
        notify(new TerminalNotification(TerminalNotification::BlankCard));
        return;
    case 'r':
    case 'g':
        cardData(letter, data);
        return;
    case 'i': {
        m_lastCommand.clear();
        if (data.size() != 5 || !allDigits(data))
            return;
        auto* n = new TerminalNotification(TerminalNotification::Identity);
        n->value = data.toInt();
        notify(n);
        return;
    }
    case 'o': {
        if (data.isEmpty())
            return;
        const char status = data.at(0);
        // 'W' is reported as the end of an issue or a print if one is pending, and as a plain
        // status otherwise. It clears m_lastCommand, so a second 'W' becomes a status. The other
        // letters leave the pending command alone.
        if (status == 'W') {
            TerminalNotification* n;
            if (m_lastCommand == QLatin1String("ISSUE")) {
                n = new TerminalNotification(TerminalNotification::IssueComplete);
                n->issue = m_issue;
            } else if (m_lastCommand == QLatin1String("NORMALPRINT")) {
                n = new TerminalNotification(TerminalNotification::PrintComplete);
                n->print = m_print;
            } else {
                n = new TerminalNotification(TerminalNotification::Status);
                n->value = status;
            }
            m_lastCommand.clear();
            notify(n);
        } else if (QByteArrayLiteral("CPQRUVX").contains(status)) {
            auto* n = new TerminalNotification(TerminalNotification::Status);
            n->value = status;
            notify(n);
        }
        return;
    }
    case 'q': {
        m_input = CodePage::fromCp949(data).remove(QLatin1Char(' '));
        auto* n = new TerminalNotification(TerminalNotification::InputValue);
        // The notification carries only the length; the text itself stays in m_input for
        // GetInputValue, until the next input replaces it.
        n->value = int(m_input.size());
        notify(n);
        return;
    }
    case 's':
        notify(new TerminalNotification(TerminalNotification::NeedsDownload));
        return;
    default:
        return; // a reply this host does not know
    }
}

// Reads type (1 byte), issue digit (1), five bytes that are skipped, the customer number (7 or 9),
// line (2) and sum (8), which makes 24 or 26 bytes. Nothing is stored in m_card until the checks
// have passed.
void TDumyClass::cardData(char letter, const QByteArray& data) {
    const bool wide = m_settings.IdMode != 0;
    const int idWidth = wide ? 9 : 7;
    const qsizetype expected = wide ? 26 : 24;
    auto refuse = [this](char error) {
        auto* n = new TerminalNotification(TerminalNotification::Error);
        n->value = error;
        notify(n);
        // Sent directly because Eject() goes through command(), which clears the scanner that
        // receive() is still draining.
        sendRaw(build("X", Check::FromStx));
    };
    // mid() returns a shorter or empty array past the end, so slicing before the size check cannot
    // overrun.
    const QByteArray id = data.mid(7, idWidth);
    const QByteArray line = data.mid(7 + idWidth, 2);
    const QByteArray sum = data.mid(9 + idWidth, 8);
    if (data.size() != expected || !allDigits(data.mid(1, 1)) || !allDigits(id) || !allDigits(line) ||
        !allDigits(sum)) {
        refuse('F');
        return;
    }
    if (data.at(0) != '1' && data.at(0) != '3') {
        refuse('G');
        return;
    }
    m_card.CardType = uint8_t(data.at(0) - '0');
    m_card.IssueDigit = uint8_t(data.at(1) - '0');
    m_card.CustomerId = id.toUInt();
    m_card.LineNo = uint8_t(qMax(0, line.toInt() - 4));
    m_card.Sum = sum.toUInt();
    // Both letters deliver the same card data; only the notification type differs, 'r' for
    // IssuedCard and 'g' for CardFull.
    auto* n = new TerminalNotification(letter == 'r' ? TerminalNotification::IssuedCard
                                                     : TerminalNotification::CardFull);
    n->card = m_card;
    notify(n);
}
