#pragma once
#include <QDateTime>
#include <QString>

// The sending time handed to the gateway, "YYYYMMDDhhmmss".
class SendingTime {
public:
    // Sending now: the clock plus 0.003 day (4 minutes 19.2 seconds), the service's lead time.
    static QString immediate(const QDateTime& now);
    // A scheduled sending: the chosen day, hour and minute, seconds "00"; empty without a real day.
    static QString scheduled(const QDate& date, int hour, int minute);
    // Whether the time can be handed over: a real moment of 14 digits that does not sort before the clock.
    static bool usable(const QString& time, const QDateTime& now);
    // The moment proposed when "예약발송" is ticked: 72 minutes ahead, date and hour together, so a late
    // evening proposes tomorrow's date with the early hour instead of today's date.
    static QDateTime proposal(const QDateTime& now);

    static constexpr const char* Format = "yyyyMMddHHmmss";
};
