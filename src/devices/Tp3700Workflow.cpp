/*
 * Connects the customer workspace to a card terminal: terminal events come in through event(),
 * while the public methods send commands to m_engine and trace their results. A card is accepted
 * only if the terminal's ID fits, and an issued card also needs a known customer and a matching
 * issue digit. Nothing is printed until afterBooking() runs; it copies LastBooking and either
 * prints at once or starts an issue whose completion event does the printing. The print-complete
 * event then ejects the card. So the identity must arrive before the card, and the card before the
 * booking.
 */
#include "devices/Tp3700Workflow.h"

#include "devices/CardCustomer.h"
#include "devices/CardWorkspace.h"
#include "devices/DeviceNotices.h"
#include "devices/SerialPorts.h"
#include "devices/TerminalNotification.h"
#include "devices/TerminalTexts.h"
#include "platform/DealerContact.h"
#include "platform/Prompter.h"
#include "store/NumberFormat.h"

#include <QTimer>
#include <cmath>

namespace {
// The customer number as the terminal writes it in the heading and the workspace looks it up.
constexpr int CardNumberWidth = 5;
// Customer numbers a card holds with 7-digit ids.
constexpr quint32 MaxCustomerId = 9999999;

// Shared by activate() and the NeedsDownload reaction, so a terminal that asks for its data again
// gets the same set-up as at the start.
const TerminalSettings Settings{0, 1, 1};

QString amount(double value) {
    return NumberFormat::format(value, QStringLiteral("##,###,##0"));
}
} // namespace

Tp3700Workflow::Tp3700Workflow(CardWorkspace& workspace, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_engine(this) {
    // A reply that failed its check is only traced, after the serial event that dropped it.
    connect(
        &m_engine, &TDumyClass::frameDropped, this,
        [this](const QByteArray& frame) {
            m_workspace.trace(QStringLiteral("BCC ERROR: ") + QString::fromLatin1(frame.toHex(' ')));
        },
        Qt::QueuedConnection);
}

Tp3700Workflow::~Tp3700Workflow() = default;

// The result text is appended without a separator, so code 0 for PortOpen is logged as "PortOpen->
// OK!!".
void Tp3700Workflow::trace(const QString& operation, int result) {
    m_workspace.trace(operation + TerminalTexts::result(result));
}

// ---------------------------------------------------------------------------------------------------------
// Set-up, buttons, closing

bool Tp3700Workflow::activate() {
    const int port = SerialPorts::number(m_workspace.setting(QStringLiteral("Port")).toString());
    if (port == 0) {
        // Activation follows every message box: the message is shown once, not after each of its own.
        if (!std::exchange(m_toldNoPort, true))
            Prompter::current().warning(QStringLiteral("포트설정을 정확히 하세요"));
        return false;
    }
    // Forgetting the earlier message lets the warning appear again if the port setting is later
    // removed.
    m_toldNoPort = false;
    int result = m_engine.PortOpen(this, port);
    trace(QStringLiteral("PortOpen"), result);
    if (result == -1) {
        if (m_engine.Line().failure() == SerialLine::Failure::NoRights &&
            !std::exchange(m_toldNoRights, true))
            Prompter::current().warning(SerialPorts::noRightsMessage(SerialPorts::path(port)));
        // A port that is set but cannot be opened still counts as set, so the caller gets true;
        // the rest of the set-up is skipped.
        return true;
    }
    result = m_engine.SetInitial(Settings);
    trace(QStringLiteral("SetInitial"), result);
    // Only -1 stops the sequence here; any other result code is traced and the terminal check
    // still follows.
    if (result != -1) {
        result = m_engine.CheckTerminal();
        trace(QStringLiteral("CheckTerminal"), result);
    }
    return true;
}

void Tp3700Workflow::ready() {
    trace(QStringLiteral("CheckTerminal"), m_engine.CheckTerminal());
}

void Tp3700Workflow::eject() {
    // The engine's print request is emptied first, so no text or sum of the departing card stays
    // in it.
    m_engine.Print() = PrintRequest{};
    clearCard();
    trace(QStringLiteral("Eject"), m_engine.Eject());
}

void Tp3700Workflow::close() {
    trace(QStringLiteral("PortClose"), m_engine.PortClose());
}

// Only the two flags are dropped. m_issuedTo has to survive, because afterBooking() calls this
// right after issue() has started, and issueComplete() still needs to know whose count to post.
void Tp3700Workflow::clearCard() {
    m_cardPresent = false;
    m_blankCard = false;
}

// ---------------------------------------------------------------------------------------------------------
// Notifications

bool Tp3700Workflow::event(QEvent* event) {
    if (event->type() != TerminalNotification::Kind)
        return QObject::event(event);
    // The cast relies on the type check above: an event of this kind must be a
    // TerminalNotification.
    const auto& n = *static_cast<TerminalNotification*>(event);
    switch (n.code) {
    case TerminalNotification::Identity:
        identity(n.value);
        break;
    case TerminalNotification::BlankCard:
        m_workspace.trace(QStringLiteral("NEW CARD IN"));
        // On a mismatch identityOk() has already told the user and ejected the card, so the flags
        // stay false and the next booking ignores it.
        if (!identityOk())
            break;
        m_cardPresent = true;
        m_blankCard = true;
        m_workspace.bringToFront();
        break;
    case TerminalNotification::IssuedCard:
        issuedCard(n.card);
        break;
    case TerminalNotification::CardFull:
        traceCard(n.card, {QStringLiteral("    Card Type: "), QStringLiteral("    Issue Cnt: "),
                           QStringLiteral("    Cust ID  : "), QStringLiteral("    Line NO  : "),
                           QStringLiteral("    SUM      : ")});
        // A full card never becomes present: eject() clears the flags, so a booking made now is
        // not printed on it.
        tell(QStringLiteral("인쇄할 라인이 없습니다. 새 카드로 교체하세요"));
        eject();
        break;
    case TerminalNotification::Error:
        DeviceNotices::shared().show(Prompter::Icon::Error, TerminalTexts::error(char(n.value)));
        trace(QStringLiteral("Buzzer"), m_engine.Buzzer(2));
        break;
    case TerminalNotification::Status:
        m_workspace.trace(n.value == 'W'   ? QStringLiteral("STATUS: COMPLETE")
                          : n.value == 'X' ? QStringLiteral("STATUS: CAN NOT RECEIVE COMMAND")
                                           : QStringLiteral("STATUS: ") + QChar(n.value));
        break;
    case TerminalNotification::InputValue:
        // For this notification n.value is a byte count, and the same count is handed to
        // GetInputValue to fetch the text.
        m_workspace.trace(
            QStringLiteral("INPUT VALUE: %1Bytes(%2)").arg(n.value).arg(m_engine.GetInputValue(n.value)));
        break;
    case TerminalNotification::NeedsDownload:
        m_workspace.trace(QStringLiteral("TERMINAL NEED DOWNLOAD DATA"));
        trace(QStringLiteral("SetInitial"), m_engine.SetInitial(Settings));
        break;
    case TerminalNotification::IssueComplete:
        issueComplete(n.issue);
        break;
    case TerminalNotification::PrintComplete:
        m_workspace.trace(QStringLiteral("NORMAL CARD PRINT COMPLETE"));
        // The line number and sum the terminal reports replace those of m_card before the card
        // leaves.
        m_card.LineNo = n.print.LineNo;
        m_card.Sum = n.print.Sum;
        eject();
        break;
    default:
        m_workspace.trace(QStringLiteral("UNKNOWN: %1, %2").arg(n.code).arg(n.value));
        break;
    }
    return true;
}

void Tp3700Workflow::identity(int number) {
    // The five digits are split two and three: 12001 gives terminal ID "12" and download ID "001",
    // which is stored as 1 and passes identityOk().
    const QString digits = CardCustomer::padded(number, 5);
    m_downloadId = digits.mid(2, 3).toInt();
    m_workspace.trace(
        QStringLiteral("USER ID: TERMINAL ID(%1), DOWNLOAD ID(%2)").arg(digits.left(2), digits.mid(2, 3)));
    // The same dealer as the main window's status bar, built-in defaults included.
    QTimer::singleShot(100, this, [this] {
        // The dealer is read when the timer fires, not when the identity arrives. The timer has
        // the workflow as its context, so nothing runs if the workflow is destroyed within the 100
        // ms.
        const DealerContact dealer = DealerContact::read();
        trace(QStringLiteral("ShowLCD"), m_engine.ShowLCD(dealer.Name, dealer.Tel));
    });
}

void Tp3700Workflow::tell(const QString& text, const QString& kind) {
    DeviceNotices::shared().show(Prompter::Icon::Warning, text, kind);
}

// Accepts download ID 1 only. m_downloadId starts at 0, so a card inserted before the terminal has
// reported its identity is refused too. On false the card is already ejected and the booking
// unmarked; the caller just has to stop.
bool Tp3700Workflow::identityOk() {
    if (m_downloadId == 1)
        return true;
    tell(QStringLiteral("단말기 ID[%1] 와 설정된 ID[1]가 다릅니다.").arg(m_downloadId));
    eject();
    LastBooking.Posted = false;
    return false;
}

void Tp3700Workflow::traceCard(const CardInfo& card, const QStringList& labels) {
    // The labels must follow this order and number at most five, since the loop runs over the
    // labels and indexes the values with the same position.
    const QList<qint64> values{card.CardType, card.IssueDigit, card.CustomerId, card.LineNo, card.Sum};
    for (int i = 0; i < labels.size(); ++i)
        m_workspace.trace(labels.at(i) + QString::number(values.at(i)));
}

void Tp3700Workflow::issuedCard(const CardInfo& card) {
    m_workspace.trace(QStringLiteral("ISSUED CARD IN"));
    traceCard(card, {QStringLiteral("        CARD TYPE = "), QStringLiteral("        ISSUE CNT = "),
                     QStringLiteral("        CUST ID = "), QStringLiteral("        LINE NO = "),
                     QStringLiteral("        SUM = ")});
    if (!identityOk())
        return;
    m_workspace.bringToFront();
    m_cardPresent = true;
    m_blankCard = false;
    // A booking posted before this card went in must not be printed on it; only one made from now
    // on counts.
    LastBooking.Posted = false;
    m_card = card;
    // The card holds the number as an integer: look it up at the shop's own width first (numbers are
    // padded to it), then at the terminal's five digits.
    const QString wide = CardCustomer::padded(card.CustomerId, m_workspace.numberWidth());
    // With a shop width of 7, customer 42 is looked up in seven digits first and then in five.
    // Whichever spelling is found is kept for the comparison in afterBooking().
    const QString narrow = CardCustomer::padded(card.CustomerId, CardNumberWidth);
    if (m_workspace.findCustomer(wide))
        m_cardCustomer = wide;
    else if (m_workspace.findCustomer(narrow))
        m_cardCustomer = narrow;
    else {
        tell(QStringLiteral("고객번호[%1]을 찾을 수 없습니다.").arg(narrow), QStringLiteral("unknown card"));
        eject();
        return;
    }
    // The card stores only the last digit of the issue count: with a count of 13 it must carry 3,
    // and a card from issue 12 carries 2 and is refused. The lookup has to come first, as
    // CardCustomer is asked without naming a customer.
    if (CardCustomer::issueCnt() % 10 != card.IssueDigit) {
        tell(QStringLiteral("재 발급되어 사용이 중지된 카드입니다."));
        eject();
    }
}

// ---------------------------------------------------------------------------------------------------------
// The card step

void Tp3700Workflow::afterBooking() {
    if (!m_cardPresent)
        return;
    if (!LastBooking.Posted) {
        LastBooking.Posted = false;
        eject();
        return;
    }
    // An issue finishes only after this method has returned, so the line is printed from this copy
    // and not from LastBooking, which may have changed by then.
    m_booking = LastBooking;
    if (m_blankCard) {
        issue();
    } else if (m_cardCustomer != CardCustomer::gono()) {
        Prompter::current().warning(QStringLiteral("카드번호가 다릅니다."));
        eject();
    } else {
        // printBooking() takes the balance from this field, so it is set before the call.
        m_balance = CardCustomer::bonus();
        printBooking();
    }
    // The card has had its booking; with the flags cleared, another one does not print on it
    // again.
    clearCard();
    LastBooking.Posted = false;
}

void Tp3700Workflow::issue() {
    const QString gono = CardCustomer::gono();
    bool isNumber = false;
    const qulonglong id = gono.toULongLong(&isNumber);
    // An empty or non-numeric number fails the conversion, and 10000000 is over the limit. Both
    // are refused before the value is narrowed to 32 bits.
    if (!isNumber || id > MaxCustomerId) {
        Prompter::current().warning(
            QStringLiteral(
                "고객번호[%1]는 카드에 쓸 수 없습니다.\r카드는 7자리 이하 숫자 고객번호로만 발급됩니다.")
                .arg(gono));
        eject();
        return;
    }
    // The new count is only worked out here. The card gets its last digit, so going from 9 to 10
    // stores 0, while the heading prints the full 10.
    const int issueCnt = CardCustomer::issueCnt() + 1;
    const double bonus = CardCustomer::bonus();
    const QString rule(49, QLatin1Char('='));
    IssueRequest request;
    request.CardType = 1;
    request.IssueDigit = uint8_t(issueCnt % 10);
    request.CustomerId = quint32(id);
    // The bonus is rounded and kept between 0 and MaxSum before the cast: 1234.5 becomes 1235, and
    // a negative balance becomes 0.
    request.Sum = quint32(qBound(0.0, std::round(bonus), double(TDumyClass::MaxSum)));
    request.Lines = {QStringLiteral("회원번호: ") + CardCustomer::padded(qint64(id), CardNumberWidth) +
                         QStringLiteral("                       ( %1 )").arg(issueCnt),
                     QStringLiteral("회원성명: ") + CardCustomer::name(),
                     m_workspace.setting(QStringLiteral("Title")).toString(),
                     rule,
                     QStringLiteral(" 월일 구분      금 액        적 립        누계"),
                     rule};
    const int result = m_engine.IssueCard(request);
    trace(QStringLiteral("IssueCard"), result);
    if (result != 0) {
        eject();
        return;
    }
    // Set only once the engine has accepted the request, so a refused issue leaves no customer
    // waiting for a count.
    m_issuedTo = gono;
}

void Tp3700Workflow::issueComplete(const IssueRequest& issue) {
    m_workspace.trace(QStringLiteral("CARD ISSUED COMPLETE"));
    // The exchange empties m_issuedTo, so a repeated completion event cannot raise the count
    // twice.
    if (!m_issuedTo.isEmpty())
        CardCustomer::postIssue(std::exchange(m_issuedTo, QString()));
    // The 6 is the number of heading lines that issue() put on the card; a change there has to be
    // made here too.
    m_card = CardInfo{issue.CardType, issue.IssueDigit, issue.CustomerId, 6, issue.Sum};
    m_balance = CardCustomer::bonus();
    printBooking();
}

void Tp3700Workflow::printBooking() {
    // This is a reference to the engine's own request: it is reset, filled in place and then used
    // by PrintCard.
    PrintRequest& print = m_engine.Print();
    print = PrintRequest{};
    print.LineNo = m_card.LineNo;
    print.Sum = quint32(qBound(0.0, std::round(m_balance), double(TDumyClass::MaxSum)));
    // Each amount is right-aligned to ten characters to keep the columns straight: "5,000" gets
    // five leading spaces, and "12,345,678" fits exactly. The balance is printed as it is,
    // although the stored sum above is limited.
    print.Text = QStringLiteral(" ") + m_booking.MonthDay + m_booking.KindText +
                 QStringLiteral("   %1   %2   %3")
                     .arg(amount(m_booking.Amount), 10)
                     .arg(amount(m_booking.Points), 10)
                     .arg(amount(m_balance), 10);
    trace(QStringLiteral("PrintCard"), m_engine.PrintCard(1));
}
