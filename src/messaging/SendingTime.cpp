#include "messaging/SendingTime.h"

QString SendingTime::immediate(const QDateTime& now) {
    return now.addMSecs(259200).toString(QLatin1String(Format));
}

QString SendingTime::scheduled(const QDate& date, int hour, int minute) {
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return date.toString(QStringLiteral("yyyyMMdd")) + two(hour) + two(minute) + QStringLiteral("00");
}

bool SendingTime::inPast(const QString& time, const QDateTime& now) {
    return time < now.toString(QLatin1String(Format));
}

QDateTime SendingTime::proposal(const QDateTime& now) {
    return now.addSecs(72 * 60);
}
