#pragma once
#include "messaging/GatewayLibrary.h"

#include <QStringList>

// The login to the messaging service for the life of one message window: the account, the password
// (kept in memory only), the installation's values, and whether the login holds.
class XroshotSession {
public:
    enum class State { NotBound, Bound, Ready };
    struct Outcome {
        State state = State::NotBound;
        QStringList log;
        QString message; // shown to the user when not empty
    };

    explicit XroshotSession(GatewayLibrary& library);

    // Binds, then reads the account details and the balance. Only status 1 with result code 0 binds (status
    // 1 with another code is unbound at once); sending needs account state 2 and payment method 23, 24
    // or 25.
    Outcome login(const QString& userId, const QString& password);
    // Once, when the window closes after a login that held.
    void logout();
    bool bound() const { return m_bound; }

    // A batch submission with this login's account and installation values filled in.
    GatewayLibrary::Submission submission() const;

    static constexpr const char* LoginFailed = "로그인 실패 : 아이디와 비밀번호를 확인하세요.";
    static constexpr const char* LoginFailedMessage = "로그인 실패 \r아이디와 비밀번호를 확인하세요.";
    static constexpr const char* NotBilled = "전화요금 합산 청구 등록 후 이용하세요";

private:
    GatewayLibrary& m_library;
    QString m_userId;
    QString m_password;
    QString m_domain;
    QString m_serviceNumber;
    QString m_clientAddress;
    bool m_bound = false;
};
