/*
 * Turns the version text set at build time into four numbers, checking each part and filling up
 * with zeros.
 */
#include "app/AppVersion.h"

#include <QStringList>

#ifndef NUVIK_VERSION_TEXT
#define NUVIK_VERSION_TEXT ""
#endif

QString AppVersion::text() {
    return format(QStringLiteral(NUVIK_VERSION_TEXT));
}

QString AppVersion::format(const QString& raw) {
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QStringList parts = trimmed.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return QStringLiteral("알수없음");
    QStringList numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || value > 0xFFFF)
            return QStringLiteral("알수없음");
        numbers << QString::number(value);
    }
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(QLatin1Char('.'));
}
