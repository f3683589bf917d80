#include "support/HttpFixture.h"

#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

HttpFixture::HttpFixture() {
    m_server.setProgram(QStringLiteral("python3"));
    m_server.setArguments({QStringLiteral(NUVIK_TEST_SUPPORT_DIR "/http_fixture.py"), m_root.path()});
    m_server.start();
    if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(10000))
        m_port = m_server.readLine().trimmed().toInt();
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QStringLiteral("Download"), QStringLiteral("Server"), url());
    ini.save();
}

HttpFixture::~HttpFixture() {
    m_server.kill();
    m_server.waitForFinished(5000);
}

QString HttpFixture::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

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
