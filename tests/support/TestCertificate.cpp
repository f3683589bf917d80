/*
 * Runs the openssl command line once, synchronously, to write a key and a one-day certificate into
 * the object's temporary folder.
 */
#include "support/TestCertificate.h"

#include <QProcess>

TestCertificate::TestCertificate() {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key(),
                   QStringLiteral("-out"), certificate(), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // False too when openssl cannot start or takes over 30 seconds, so check made() before using
    // the files.
    m_made = openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
             openssl.exitCode() == 0;
}
