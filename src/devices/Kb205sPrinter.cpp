/*
 * Drives the card printer as a chain of commands and replies: the current phase, and the step
 * while printing, decide what a reply triggers next. C14 asks for a card, waiting() and cardData()
 * judge the one that comes, and an accepted card is held until afterBooking() runs. That writes
 * the stripe, after which the replies pull out the printed lines one by one until C20 returns the
 * card and the wait starts again. Phase and step must therefore fit the command just sent, or its
 * reply is taken for another one's.
 */
#include "devices/Kb205sPrinter.h"

#include "devices/CardCustomer.h"
#include "devices/CardWorkspace.h"
#include "platform/CodePage.h"
#include "platform/CommonFunctions.h"
#include "sales/LastBooking.h"

#include <QHash>
#include <QTimer>

using namespace CardFrame;

namespace {
constexpr char US = 0x1F;
constexpr char RS = 0x1E;
// Pads to two digits, so 7 becomes "07". A longer number is not cut and would shift the fields
// behind it, so values must stay below 100.
QByteArray two(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}
} // namespace

// With Check::None a frame is complete at its ETX; the scanner waits for no further byte.
Kb205sPrinter::Kb205sPrinter(CardWorkspace& workspace, QObject* parent)
    : CardPrinter(workspace, FrameScanner(Check::None, QByteArray()), parent) {}

QByteArray Kb205sPrinter::frame(const QByteArray& command, const QByteArray& data) {
    return build(command + data, Check::None);
}

QString Kb205sPrinter::errorText(const QString& code) {
    static const QHash<QString, QString> texts = {
        {"00", QStringLiteral("명령 선두 문자(C)가 틀렸습니다.")},
        {"01", QStringLiteral("미 정의 명령을 사용하였습니다.")},
        {"02", QStringLiteral("미 정의 파라미터를 사용하였습니다.")},
        {"03", QStringLiteral("장비내 카드가 없는 상태에서 명령 실행")},
        {"10", QStringLiteral("트랙에 자기 데이터가 없습니다.")},
        {"11", QStringLiteral("자기 데이터 기록 이상")},
        {"12", QStringLiteral("자기 테이터의 손상 또는 읽기 이상")},
        {"13", QStringLiteral("엔코딩 테이터의 손상 또는 읽기 이상")},
        {"14", QStringLiteral("자기 데이터 읽기 이상")},
        {"15", QStringLiteral("쓰기 데이터 길이 이상(30 byte 가 아닐 경우)")},
        {"20", QStringLiteral("인쇄 데이터 많음(52 byte 초과)")},
        {"21", QStringLiteral("인쇄 행 번호 지정 이상")},
        {"22", QStringLiteral("인쇄 X_Position 지정 이상")},
        {"23", QStringLiteral("인쇄 바이트 크기 지정 이상 ")},
    };
    // A code without an entry gives an empty text.
    return texts.value(code);
}

void Kb205sPrinter::send(const QByteArray& command, const QByteArray& data, const QByteArray& shown) {
    const QByteArray bytes = frame(command, data);
    // The trace is built from the readable data when the caller passes some; a null array means
    // the bytes sent are shown themselves.
    trace(visible(shown.isNull() ? bytes : frame(command, shown)));
    m_line.write(bytes);
}

void Kb205sPrinter::later(const std::function<void()>& action) {
    // The printer is the timer's context object, so a pending action is dropped if the printer is
    // destroyed first.
    QTimer::singleShot(m_pauseMs, this, action);
}

// ---------------------------------------------------------------------------------------------------------
// Set-up, buttons, closing

bool Kb205sPrinter::activate(int port) {
    // Opened once: later activations (after every booking screen) leave a print under way alone.
    if (m_line.isOpen() || !openOnce(port))
        return true;
    m_phase = 0;
    send("C14");
    return true;
}

void Kb205sPrinter::ready() {
    // A card already accepted stays in place for its booking; a new wait would lose its phase.
    if (m_cardPresent)
        return;
    m_phase = 0;
    send("C14");
}

void Kb205sPrinter::eject() {
    m_phase = 3;
    send("C20");
}

void Kb205sPrinter::close() {
    if (!m_line.isOpen())
        return;
    send("C70");
    m_line.close();
}

void Kb205sPrinter::giveBack(const QString& why) {
    m_cardPresent = false;
    m_phase = 3;
    send("C20");
    message(why);
}

// ---------------------------------------------------------------------------------------------------------
// Replies

void Kb205sPrinter::reply(const QByteArray& frame) {
    if (frame.size() < 3 || (frame.at(1) != 'P' && frame.at(1) != 'N'))
        return;
    if (frame.at(1) == 'N') {
        message(errorText(QString::fromLatin1(frame.mid(4, 2))));
        // A refused stripe write must not count as an issue, so the customer waiting for it is
        // forgotten.
        m_issuingTo.clear();
        m_phase = m_phase == 0 || m_phase == 3 ? 3 : 0;
        send("C20");
        return;
    }
    switch (m_phase) {
    case 0:
        waiting(frame);
        break;
    case 2:
        // This reply only confirms C10; the data to judge was saved from the frame that reported
        // the card.
        cardData();
        break;
    case 1:
        // The stripe is written: the new issue count is the customer's from now on.
        if (!m_issuingTo.isEmpty())
            CardCustomer::postIssue(std::exchange(m_issuingTo, QString()));
        if (m_step <= 5) {
            heading(m_step);
        } else if (m_step == 6) {
            bookingLine();
        } else {
            m_cardData.clear();
            m_phase = 3;
            send("C20");
        }
        ++m_step;
        break;
    case 4:
        // A known card already has its heading: the reply to the stripe write sends the booking
        // line, the next one returns the card.
        if (m_step == 1) {
            bookingLine();
        } else {
            m_phase = 3;
            send("C20");
        }
        ++m_step;
        break;
    case 3:
        m_cardPresent = false;
        // The phase stays 3 during the pause and changes together with the new request for a card.
        later([this] {
            m_phase = 0;
            send("C14");
        });
        break;
    default:
        break;
    }
}

void Kb205sPrinter::waiting(const QByteArray& frame) {
    const QByteArray status = frame.mid(2, 4);
    if (frame == build("P6100", Check::None)) {
        send("C61");
    } else if (status == "3000" || status == "6002") {
        if (frame == build("P6002", Check::None)) {
            m_cardData.clear();
            m_blankCard = true;
            m_cardPresent = true;
        } else {
            // The ten data characters follow the four status characters, which start at byte 2 of
            // the frame.
            m_cardData = frame.mid(6, 10);
            m_blankCard = false;
        }
        m_phase = 2;
        send("C10");
    } else if (status == "1402") {
        // Asks again after a pause, unless an eject or another step has changed the phase
        // meanwhile.
        later([this] {
            if (m_phase == 0)
                send("C14");
        });
    }
}

void Kb205sPrinter::cardData() {
    if (m_blankCard)
        return;
    // "1", customer (5), issue count (2), line count (2)
    m_cardCustomer = QString::fromLatin1(m_cardData.mid(1, 5));
    m_cardIssue = m_cardData.mid(6, 2).toInt();
    m_nextLine = m_cardData.mid(8, 2).toInt() + 1;
    if (!findCardCustomer(m_cardCustomer)) {
        giveBack(QStringLiteral("고객이 등록되어 있지 않은 카드입니다."));
        return;
    }
    // From here on the number is taken from the customer record, the same source afterBooking()
    // compares it with.
    m_cardCustomer = CardCustomer::gono();
    if (m_nextLine >= LastLine)
        giveBack(QStringLiteral("새로운 카드를 삽입 하세요."));
    else if (m_cardIssue < CardCustomer::issueCnt())
        giveBack(QStringLiteral("재 발급되어 사용이 중지된 카드입니다."));
    else {
        m_cardPresent = true;
        // Only a booking posted after the card went in may be printed on it.
        LastBooking.Posted = false;
    }
}

void Kb205sPrinter::afterBooking() {
    if (!m_cardPresent)
        return;
    // Cleared at once, so a second call for the same card does nothing.
    m_cardPresent = false;
    m_step = 1;
    const bool posted = LastBooking.Posted;
    const bool blank = std::exchange(m_blankCard, false);
    LastBooking.Posted = false;
    if (!posted) {
        m_phase = 3;
        send("C20");
    } else if (blank) {
        m_phase = 1;
        m_nextLine = 5;
        m_cardIssue = CardCustomer::issueCnt() + 1;
        m_cardCustomer = CardCustomer::gono();
        // Remembered until the printer confirms the stripe; only then does reply() post the new
        // issue count.
        m_issuingTo = m_cardCustomer;
        // With a five-character customer number this is 1 + 5 + 2 + 2 + 20 = 30 bytes, the length
        // error 15 asks for.
        send("C40",
             "1" + m_cardCustomer.toLatin1() + two(m_cardIssue) + two(m_nextLine) + QByteArray(20, '0'));
    } else if (m_cardCustomer != CardCustomer::gono()) {
        // The booking belongs to another customer than the card, so nothing is written to it.
        message(QStringLiteral("카드번호가 다릅니다."));
        m_phase = 3;
        send("C20");
    } else {
        // The stripe is written before the line is printed and already names that line as the last
        // one used.
        m_phase = 4;
        send("C40",
             "1" + m_cardCustomer.toLatin1() + two(m_cardIssue) + two(m_nextLine) + QByteArray(20, '0'));
    }
}

void Kb205sPrinter::printLine(int line, char separator, const QByteArray& column, const QString& text) {
    const QByteArray head = two(line) + separator + column;
    const QString fitted = fit(text, Width);
    // The printer gets Johab while the trace shows the same text in CP949. The head takes 5 bytes,
    // so 45 bytes of text make 50, within the limit of 52 that error 20 names.
    send("C50", head + ToJohab(fitted), head + CodePage::toCp949(fitted));
}

void Kb205sPrinter::heading(int step) {
    const QString issue = QString::number(m_cardIssue).rightJustified(2, QLatin1Char('0'));
    switch (step) {
    case 1:
        printLine(0, US, "03",
                  QStringLiteral("회원번호:") + m_cardCustomer + QStringLiteral("      (") + issue + ")");
        break;
    case 2:
        printLine(1, US, "03", QStringLiteral("회원이름:") + CardCustomer::name());
        break;
    case 3:
        printLine(2, RS, "04", m_workspace.setting(QStringLiteral("Title")).toString());
        break;
    case 4:
        printLine(3, RS, "03", QString(45, QLatin1Char('-')));
        break;
    case 5:
        printLine(4, RS, "03", QStringLiteral(" 월 일       금 액        적 립         누계"));
        break;
    default:
        break;
    }
}

void Kb205sPrinter::bookingLine() {
    // Three columns of 13 leave 6 of the 45 bytes for the date.
    printLine(m_nextLine, RS, "04",
              LastBooking.MonthDay + amount(LastBooking.Amount, 13) + amount(LastBooking.Points, 13) +
                  amount(printedBalance(), 13));
}
