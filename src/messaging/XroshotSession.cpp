/*
 * Logs in to the messaging gateway through the library it is given and keeps the values that later
 * submissions need. login() first copies the account and the installation's values into members,
 * then binds, then asks for the account details and the balance, moving the outcome from NotBound
 * to Bound to Ready as the answers allow. submission() only copies the stored members, so its user
 * and domain are empty before login() has run. logout() ends a bind that held.
 */
#include "messaging/XroshotSession.h"

#include "messaging/GatewayCodes.h"

XroshotSession::XroshotSession(GatewayLibrary& library) : m_library(library) {}

XroshotSession::Outcome XroshotSession::login(const QString& userId, const QString& password) {
    Outcome out;
    m_userId = userId;
    m_password = password;
    m_domain = GatewayLibrary::configuredDomain();
    m_serviceNumber = GatewayLibrary::configuredServiceNumber();
    m_clientAddress = QString::fromLatin1(GatewayLibrary::ClientAddress);
    if (!m_library.isLoaded()) {
        out.message = m_library.errorText();
        out.log << m_library.errorText().replace(u'\r', u' ');
        return out;
    }

    // Two results come back: the status says whether the call went through, the code is the
    // service's verdict. Because the code starts at -1, a status of 1 that left it untouched would
    // count as refused.
    int code = -1;
    const int status = m_library.bind(m_userId, m_password, m_domain, &code);
    if (status != 1) {
        out.log << QString::fromUtf8(LoginFailed);
        out.message = QString::fromUtf8(LoginFailedMessage);
        return out;
    }
    if (code != 0) { // the call went through but the service refused the account (17: wrong password)
        // The library holds a session all the same: ended now, so the next try starts clean.
        m_library.unbind(m_userId, m_password);
        out.log << QStringLiteral("로그인 실패 : ") + GatewayCodes::resultText(code);
        out.message = QStringLiteral("로그인 실패 \r") + GatewayCodes::resultText(code);
        return out;
    }
    out.log << QStringLiteral("로그인   : ") + GatewayCodes::resultText(code);
    // From here the returns below leave bound() true and logout() owed, even when the state stays
    // Bound.
    m_bound = true;
    out.state = State::Bound;

    const GatewayLibrary::UserInfo info =
        m_library.userInfo(m_userId, m_domain, m_serviceNumber, m_clientAddress);
    if (info.valid())
        out.log << QStringLiteral("  크로샷번호   = ") + info.account
                << QStringLiteral("  발송용이름   = ") + info.senderName
                << QStringLiteral("  핸드폰번호   = ") + info.mobile;
    const GatewayLibrary::MoneyStatus money =
        m_library.moneyStatus(m_userId, m_domain, info.valid() ? info.account : QString(), m_clientAddress);
    if (!money.valid())
        return out;
    out.log << QStringLiteral("  크로샷번호   = ") + (info.valid() ? info.account : QString())
            << QStringLiteral("  결제방법      = ") + QString::number(money.paymentMethod())
            << QStringLiteral("  현재잔액      = ") + QString::number(money.balance());
    const int method = money.paymentMethod();
    // State 2 with method 24 gives Ready; state 2 with method 10 stays Bound and carries the
    // NotBilled message.
    if (money.accountState() == 2 && (method == 23 || method == 24 || method == 25))
        out.state = State::Ready;
    else
        out.message = QString::fromUtf8(NotBilled);
    return out;
}

void XroshotSession::logout() {
    if (!m_bound)
        return;
    // unbind() needs the password, so it is cleared only after the call.
    m_library.unbind(m_userId, m_password);
    m_bound = false;
    m_password.fill(u'\0');
    m_password.clear();
}

GatewayLibrary::Submission XroshotSession::submission() const {
    GatewayLibrary::Submission s;
    s.userId = m_userId;
    s.domain = m_domain;
    s.serviceNumber = m_serviceNumber;
    s.clientAddress = m_clientAddress;
    return s;
}
