#include "maintenance/DownloadServer.h"

#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

QString DownloadServer::urlOf(const QString& path) {
    QString server =
        IniFile::read(DatabaseSetup::iniPath(), QStringLiteral("Download"), QStringLiteral("Server"))
            .trimmed();
    if (server.isEmpty())
        server = QString::fromLatin1(DefaultServer);
    while (server.endsWith(u'/'))
        server.chop(1);
    return server + path;
}

qint64 DownloadServer::maxBytes() {
    const QString text =
        IniFile::read(DatabaseSetup::iniPath(), QStringLiteral("Download"), QStringLiteral("MaxBytes"));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : DefaultMaxBytes;
}
