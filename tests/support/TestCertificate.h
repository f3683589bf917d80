#pragma once
#include <QString>
#include <QTemporaryDir>

// A self-signed certificate for 127.0.0.1 made by openssl for one test, with its key: a local TLS server
// presents it, and the program trusts it only when told to (an extra CA file).
class TestCertificate {
public:
    TestCertificate();
    bool made() const { return m_made; }
    QString certificate() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString key() const { return m_dir.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir m_dir;
    bool m_made = false;
};
