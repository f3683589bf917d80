/*
 * Turns the [Download] settings into a base address, a size limit and the choice of plain
 * transport; urlOf() and plain() share one normalised server text, so both judge the same address.
 */
#include "maintenance/DownloadServer.h"

#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

namespace {
QString setting(const char* key) {
    return IniFile::read(DatabaseSetup::iniPath(), QStringLiteral("Download"), QString::fromLatin1(key))
        .trimmed();
}

QString server() {
    QString server = setting("Server");
    if (server.isEmpty())
        server = QString::fromLatin1(DownloadServer::DefaultServer);
    if (!server.contains(QLatin1String("://")))
        server.prepend(QStringLiteral("https://"));
    // urlOf() joins without a separator, so its path must bring the leading slash.
    while (server.endsWith(u'/'))
        server.chop(1);
    return server;
}
} // namespace

QString DownloadServer::urlOf(const QString& path) {
    return server() + path;
}

qint64 DownloadServer::maxBytes() {
    bool ok = false;
    const qint64 value = setting("MaxBytes").toLongLong(&ok);
    // A missing, non-numeric, zero or negative setting falls back to the default.
    return ok && value > 0 ? value : DefaultMaxBytes;
}

QString DownloadServer::caFile() {
    return setting("CAFile");
}

bool DownloadServer::plain() {
    return server().startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

bool DownloadServer::plainAllowed() {
    return setting("AllowHttp").compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0;
}
