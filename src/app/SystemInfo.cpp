/*
 * Gathers facts about the computer and its user from Qt, the passwd database and sysconf, and
 * formats them for display; each method stands alone and keeps no state.
 */
#include "app/SystemInfo.h"

#include <QLocale>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

QString SystemInfo::operatingSystem() {
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString SystemInfo::userFullName() {
    if (const passwd* entry = getpwuid(getuid())) {
        // The comment field is "Full Name,Room,Work phone,..."; only the name is wanted.
        const QString gecos = QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : "");
        // "Kim,Room 2,123" gives "Kim"; an entry such as ",,," gives nothing and falls through to
        // the login name.
        const QString name = gecos.section(QLatin1Char(','), 0, 0).trimmed();
        if (!name.isEmpty())
            return name;
        return QString::fromLocal8Bit(entry->pw_name);
    }
    // Reached only when the user id has no passwd entry.
    return qEnvironmentVariable("USER");
}

QString SystemInfo::organisation() {
    return QSysInfo::machineHostName();
}

qint64 SystemInfo::physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for an unknown value, which becomes 0 here. Widening before the
    // multiplication keeps the product from overflowing a 32-bit long.
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

QString SystemInfo::memoryText(qint64 bytes) {
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // Integer division drops the remainder: 1048575 bytes show as "0 MB".
    return korean.toString(bytes / (1024 * 1024)) + QStringLiteral(" MB");
}
