/*
 * Runs a Python web server as a child process for as long as the fixture lives and points the ini
 * file's download address at it. The constructor picks the script by mode, reads the port from the
 * child's first output line and then saves the settings. Files that serve() writes later reach the
 * server through the folder passed on its command line, which the HTTP/2 script is not given.
 */
#include "support/HttpFixture.h"

#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

HttpFixture::HttpFixture(Mode mode) : m_mode(mode) {
    QStringList args;
    if (mode == Mode::Http2Redirect)
        args << QStringLiteral(NUVIK_TEST_SUPPORT_DIR "/h2_redirect.py");
    else
        args << QStringLiteral(NUVIK_TEST_SUPPORT_DIR "/http_fixture.py") << m_root.path();
    // When no certificate could be made, the port stays 0, so running() is false and the ini file
    // is left as it was.
    if (mode != Mode::Plain) {
        if (!m_certificate.made())
            return;
        args << m_certificate.certificate() << m_certificate.key();
    }
    m_server.setProgram(QStringLiteral("python3"));
    m_server.setArguments(args);
    m_server.start();
    if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(10000))
        m_port = m_server.readLine().trimmed().toInt();
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QStringLiteral("Download"), QStringLiteral("Server"), url());
    if (mode == Mode::Plain)
        ini.setValue(QStringLiteral("Download"), QStringLiteral("AllowHttp"), QStringLiteral("http://"));
    ini.save();
    if (mode == Mode::Http2Redirect)
        trust();
}

HttpFixture::~HttpFixture() {
    m_server.kill();
    m_server.waitForFinished(5000);
}

QString HttpFixture::url() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_mode == Mode::Plain ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(m_port);
}

void HttpFixture::trust() {
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QStringLiteral("Download"), QStringLiteral("CAFile"), m_certificate.certificate());
    ini.save();
}

// The marker becomes an empty file beside the served one: "/help/nuvik.chm" with "cut" also makes
// "/help/nuvik.chm.cut".
void HttpFixture::serve(const QString& serverPath, const QByteArray& bytes, const QString& marker) {
    const QString path = m_root.path() + serverPath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    if (!marker.isEmpty()) {
        QFile mark(path + u'.' + marker);
        mark.open(QIODevice::WriteOnly);
    }
}
