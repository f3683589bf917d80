#pragma once
#include "support/TestCertificate.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A mail server on 127.0.0.1 (tests/support/smtp_fixture.py, python3-aiosmtpd) with a certificate made
// for the test: STARTTLS and login, or no TLS at all. Nuvik.ini's extra CA file points at the certificate,
// so the program trusts it as it would a shop's own server. Received messages are kept per recipient.
class SmtpFixture {
public:
    enum class Mode { StartTls, Plain };
    explicit SmtpFixture(Mode mode = Mode::StartTls, const QStringList& refused = {});
    ~SmtpFixture();
    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    QString server() const; // "127.0.0.1:<port>"
    static QString user() { return QStringLiteral("shop@nuvik.test"); }
    static QString password() { return QStringLiteral("mail-pass"); }
    // The message the recipient received (empty when none); received() lists the recipients.
    QByteArray message(const QString& recipient) const;
    QStringList received() const;

private:
    QTemporaryDir m_dir;
    TestCertificate m_certificate;
    QProcess m_server;
    int m_port = 0;
};
