/*
 * Runs a Python mail server as a child process and points the ini file's CAFile at the test
 * certificate. The port comes from the first line the child prints, and message() and received()
 * read the mail folder directly.
 */
#include "support/SmtpFixture.h"

#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SmtpFixture::SmtpFixture(Mode mode, const QStringList& refused) {
    const QString out = m_dir.filePath(QStringLiteral("mail"));
    QDir().mkpath(out);
    QStringList args = {QStringLiteral(NUVIK_TEST_SUPPORT_DIR "/smtp_fixture.py"), out,
                        mode == Mode::StartTls ? QStringLiteral("starttls") : QStringLiteral("plain"), user(),
                        password()};
    if (mode == Mode::StartTls) {
        // Without a certificate no server starts, the ini file stays as it was and running() is
        // false.
        if (!m_certificate.made())
            return;
        args << m_certificate.certificate() << m_certificate.key();
    }
    // Each address gets its own flag: a and b become --refuse a --refuse b.
    for (const QString& address : refused)
        args << QStringLiteral("--refuse") << address;
    // The system's Python carries python3-aiosmtpd; a python3 earlier on the PATH may not.
    m_server.setProgram(QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                            ? QStringLiteral("/usr/bin/python3")
                            : QStringLiteral("python3"));
    m_server.setArguments(args);
    m_server.start();
    // A child that does not start, stays silent or prints no number leaves m_port at 0.
    if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(15000))
        m_port = m_server.readLine().trimmed().toInt();
    IniFile ini(DatabaseSetup::iniPath());
    // Plain mode writes an empty value, so a path from an earlier fixture does not linger.
    ini.setValue(QStringLiteral("SMTP"), QStringLiteral("CAFile"),
                 mode == Mode::StartTls ? m_certificate.certificate() : QString());
    ini.save();
}

SmtpFixture::~SmtpFixture() {
    m_server.kill();
    // The child should be gone before m_dir deletes the folder it writes to.
    m_server.waitForFinished(5000);
}

QString SmtpFixture::server() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QByteArray SmtpFixture::message(const QString& recipient) const {
    QFile file(m_dir.filePath(QStringLiteral("mail/") + recipient + QStringLiteral(".eml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList SmtpFixture::received() const {
    QStringList names = QDir(m_dir.filePath(QStringLiteral("mail")))
                            .entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n.chop(4);
    return names;
}
