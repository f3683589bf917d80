/*
 * Produces and checks the 14-digit text of a sending time, measured against a clock the caller
 * passes in.
 */
#include "messaging/SendingTime.h"

QString SendingTime::immediate(const QDateTime& now) {
    // 259,200 ms is 0.003 of 86,400,000 ms: 12:00:00 becomes 12:04:19, the fraction of a second
    // being dropped.
    return now.addMSecs(259200).toString(QLatin1String(Format));
}

QString SendingTime::scheduled(const QDate& date, int hour, int minute) {
    if (!date.isValid())
        return {}; // an emptied date box: hour and minute alone would pass for a time far ahead
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return date.toString(QStringLiteral("yyyyMMdd")) + two(hour) + two(minute) + QStringLiteral("00");
}

bool SendingTime::usable(const QString& time, const QDateTime& now) {
    if (time.size() != 14 || !QDateTime::fromString(time, QLatin1String(Format)).isValid())
        return false;
    // Digits of fixed width with the largest unit first sort as text in time order; the current
    // second still passes.
    return time >= now.toString(QLatin1String(Format));
}

QDateTime SendingTime::proposal(const QDateTime& now) {
    return now.addSecs(72 * 60);
}
