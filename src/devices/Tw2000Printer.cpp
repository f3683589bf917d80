/*
 * Runs a card printer over a serial line as a small state machine: send() writes a command, and
 * reply() acts on the answer according to m_phase. Two timers poll the DSR line in turn, so a card
 * is read once per insertion: watch() waits for it to come, removal() for it to go. cardRead()
 * decides whether the card is blank, refused or usable. After a booking, afterBooking() writes the
 * stripe and printStep() sends one line per response, with m_step, m_nextLine and m_cardIssue
 * carrying the job from one response to the next.
 */
#include "devices/Tw2000Printer.h"

#include "devices/CardCustomer.h"
#include "devices/CardWorkspace.h"
#include "platform/CodePage.h"
#include "sales/LastBooking.h"

#include <QHash>

using namespace CardFrame;

namespace {
constexpr char US = 0x1F;
// Pads to two digits, so 7 becomes "07"; cardRead() relies on this width when it cuts the issue
// and line counts off the end of the stripe.
QByteArray two(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}
QByteArray cp(const QString& text) {
    return CodePage::toCp949(text);
}
} // namespace

Tw2000Printer::Tw2000Printer(CardWorkspace& workspace, QObject* parent)
    : CardPrinter(workspace, FrameScanner(Check::AfterStx), parent) {
    // Only one of the two timers is meant to run at a time; each handler stops its own and starts
    // the other.
    m_watch.setInterval(1000);
    m_removal.setInterval(1000);
    connect(&m_watch, &QTimer::timeout, this, &Tw2000Printer::watch);
    connect(&m_removal, &QTimer::timeout, this, &Tw2000Printer::removal);
}

QByteArray Tw2000Printer::frame(const QByteArray& command, const QByteArray& data) {
    // The same check mode is given to the scanner in the constructor; the two have to agree, or
    // host and printer frames would be checked differently.
    return build(command + data, Check::AfterStx);
}

QString Tw2000Printer::errorText(const QString& code) {
    static const QHash<QString, QString> texts = {
        {"00", QStringLiteral("명령 선두 문자가 틀렸습니다.")},
        {"01", QStringLiteral("미 정의 명령을 사용하였습니다.")},
        {"02", QStringLiteral("미 정의 파라미터를 사용하였습니다.")},
        {"03", QStringLiteral("데이터 길이 이상 혹은 규정이외의 문자 사용")},
        {"04", QStringLiteral("장비내 카드가 없는 상태에서 명령 실행")},
        {"05", QStringLiteral("명령 실행 기능이 없습니다.")},
        {"06", QStringLiteral("명령순서가 틀려 실행 할 수 없습니다.")},
        {"07", QStringLiteral("기기 종류 이상 (SID ERROR)")},
        {"10", QStringLiteral("트랙에 자기 데이터가 없습니다.")},
        {"11", QStringLiteral("마그네틱이 손상되어 사용할 수 없습니다.")},
        {"12", QStringLiteral("마그네틱이 손상되어 사용할 수 없습니다.")},
        {"13", QStringLiteral("LRC ERROR")},
        {"14", QStringLiteral("PARITY ERROR")},
        {"15", QStringLiteral("UID ERROR")},
        {"20", QStringLiteral("자기 데이터 기록 이상")},
        {"21", QStringLiteral("읽기 정상없이 기록할 수 없습니다.")},
        {"22", QStringLiteral("보안 이상, 카드 기록이상, 발생시 이상등")},
        {"23", QStringLiteral("카드 위치 이상")},
        {"24", QStringLiteral("카드의 길이 이상, 장비 청소")},
        {"25", QStringLiteral("장비 이상 사용불가")},
        {"30", QStringLiteral("인쇄 데이터 많음")},
        {"31", QStringLiteral("인쇄 행 번호 많음")},
        {"32", QStringLiteral("인쇄 US 지정 이상")},
        {"33", QStringLiteral("인쇄 행 지정 번호 이상")},
        {"34", QStringLiteral("인쇄 BYTE SIZE 지정 이상")},
        {"35", QStringLiteral("MARK 번호 이상")},
    };
    // A code that is not in the table gives an empty string.
    return texts.value(code);
}

// Both flags are raised before the write: m_awaitAck makes reply() expect the ACK first, and
// m_inFlight holds watch() back until the response is in. m_phase is left alone, and whatever it
// holds when the response arrives decides what happens next.
void Tw2000Printer::send(const QByteArray& command, const QByteArray& data) {
    m_awaitAck = true;
    m_inFlight = true;
    m_line.write(frame(command, data));
}

// ---------------------------------------------------------------------------------------------------------
// Set-up, buttons, closing

bool Tw2000Printer::activate(int port) {
    // Set up once: a later activation (after every booking screen) must not break a print under way.
    if (m_line.isOpen() || !openOnce(port))
        return true;
    m_watch.start();
    m_phase = 0;
    send("C20");
    return true;
}

// Starting the watch again without waiting for removal means that a card still in the slot is read
// again, once the command sent here is answered.
void Tw2000Printer::ready() {
    m_phase = 0;
    m_removal.stop();
    m_watch.start();
    send("C20");
}

void Tw2000Printer::eject() {
    m_phase = 0;
    send("C00");
}

void Tw2000Printer::close() {
    m_watch.stop();
    m_removal.stop();
    m_line.close();
}

void Tw2000Printer::watch() {
    // One command at a time: a card is read once the command under way is answered.
    if (!m_line.isOpen() || m_inFlight || !m_line.dsr())
        return;
    // The watch pauses until removal() sees the slot empty; otherwise a card left in the slot
    // would be read again every second.
    m_watch.stop();
    m_removal.start();
    m_phase = 4;
    send("C61");
}

void Tw2000Printer::removal() {
    if (m_line.dsr())
        return;
    m_removal.stop();
    m_watch.start();
}

// ---------------------------------------------------------------------------------------------------------
// Replies

void Tw2000Printer::fail(const QByteArray& frame) {
    // The failure code is the two characters at offset 4 of the frame.
    message(errorText(QString::fromLatin1(frame.mid(4, 2))));
    // Forgetting the customer keeps a failed issue from raising the issue count.
    m_issuingTo.clear();
    send("C00");
}

void Tw2000Printer::reply(const QByteArray& frame) {
    if (m_awaitAck) {
        if (frame.size() == 1 && frame.at(0) == ACK) {
            // The ACK only confirms receipt. ENQ asks for the result, and the next frame is then
            // treated as the response.
            m_awaitAck = false;
            m_line.write(QByteArray(1, ENQ));
        } else {
            fail(frame);
        }
        return;
    }
    if (frame.size() < 2 || frame.at(0) != STX)
        return; // a stray ACK
    // Cleared for a failure as well as a success, but before fail() sends its own command, which
    // sets it again.
    m_inFlight = false;
    if (frame.at(1) == 'N') {
        fail(frame);
        return;
    }
    if (frame.at(1) != 'P')
        return;
    switch (m_phase) {
    case 0:
        m_awaitAck = true;
        break;
    case 4:
        cardRead(frame);
        break;
    case 5:
        printStep();
        break;
    default:
        break;
    }
}

void Tw2000Printer::cardRead(const QByteArray& frame) {
    // STX "P" four status characters, the stripe ("1001", customer, issue count, line count), ETX, BCC
    const QByteArray stripe = frame.mid(6, frame.size() - 8);
    const bool carriesData =
        frame.size() > 6 && frame.at(6) == '1' && stripe.startsWith("1001") && stripe.size() > 8;
    // The card now waits for a booking: no response is acted on in phase 2.
    m_phase = 2;
    if (carriesData) {
        m_cardCustomer = QString::fromLatin1(stripe.mid(4, stripe.size() - 8));
        m_cardIssue = stripe.right(4).left(2).toInt();
        m_nextLine = stripe.right(2).toInt() + 1;
    }
    if (!carriesData || !findCardCustomer(m_cardCustomer)) {
        // A blank card, or one whose customer is gone: issued anew at the next booking.
        m_cardPresent = true;
        m_blankCard = true;
        m_step = 1;
        return;
    }
    // The number is taken over as the customer record spells it, because afterBooking() compares
    // it with the same source.
    m_cardCustomer = CardCustomer::gono();
    if (m_nextLine >= LastLine) {
        m_cardPresent = false;
        m_phase = 6;
        send("C30");
        message(QStringLiteral("새로운 카드로 교체 하세요."));
    } else if (m_cardIssue < CardCustomer::issueCnt()) {
        m_phase = 0;
        send("C30");
        m_cardPresent = false;
        message(QStringLiteral("재 발급되어 사용이 중지된 카드입니다."));
    } else {
        m_cardPresent = true;
        m_step = 6;
        m_blankCard = false;
    }
}

QByteArray Tw2000Printer::stripe(const QString& customer, int issue, int lines) const {
    return "1001" + customer.toLatin1() + two(issue) + two(lines);
}

void Tw2000Printer::afterBooking() {
    if (!m_cardPresent)
        return;
    // Cleared at once, so a second booking cannot start another print on the same card.
    m_cardPresent = false;
    if (!LastBooking.Posted) {
        m_phase = 0;
        send("C30");
        return;
    }
    if (m_blankCard) {
        m_phase = 5;
        m_step = 1;
        m_nextLine = 5;
        m_cardIssue = CardCustomer::issueCnt() + 1;
        m_issuingTo = CardCustomer::gono();
        send("C70", stripe(m_issuingTo, m_cardIssue, m_nextLine));
    } else if (m_cardCustomer != CardCustomer::gono()) {
        message(QStringLiteral("카드번호가 다릅니다."));
        m_phase = 0;
        send("C30");
    } else {
        m_phase = 5;
        // A card already in use has its heading, so printing starts directly with the booking
        // line. The stripe is written first, with the line about to be used.
        m_step = 6;
        send("C70", stripe(m_cardCustomer, m_cardIssue, m_nextLine));
    }
}

void Tw2000Printer::printStep() {
    // The stripe is written: the new issue count is the customer's from now on.
    if (!m_issuingTo.isEmpty())
        CardCustomer::postIssue(std::exchange(m_issuingTo, QString()));
    // Keeps a card that is not blank from ever getting the heading steps.
    if (!m_blankCard)
        m_step = qMax(m_step, 6);
    const QByteArray two2 = QByteArray(1, US) + "2";
    const QByteArray issue = two(m_cardIssue);
    switch (m_step) {
    case 1:
        send("C90", "00" + two2 + cp(QStringLiteral("회원번호:")) + US + "3" +
                        CardCustomer::gono().toLatin1() + two2 + "          (" + issue + ")");
        break;
    case 2:
        send("C90",
             "01" + two2 + cp(QStringLiteral("회원이름:")) + US + "3" + cp(fit(CardCustomer::name(), Width)));
        break;
    case 3:
        send("C90", "02" + two2 + cp(fit(m_workspace.setting(QStringLiteral("Title")).toString(), Width)));
        break;
    case 4:
        send("C90", "03" + two2 + QByteArray(31, '-'));
        break;
    case 5:
        send("C90", "04" + two2 + cp(QStringLiteral(" 월 일 구분     금 액     적 립     누계")));
        break;
    case 6:
        // The booking line is the last one: with phase 0 set before sending, its response does not
        // call printStep() again.
        m_phase = 0;
        m_blankCard = false;
        send("C91", two(m_nextLine) + two2 + cp(LastBooking.MonthDay + LastBooking.KindText) +
                        cp(amount(LastBooking.Amount, 8) + amount(LastBooking.Points, 8) +
                           amount(printedBalance(), 8)));
        break;
    default:
        return;
    }
    // The next response finds the following step; phase 5 stays set through the heading lines, so
    // each answer triggers one more line.
    ++m_step;
}
