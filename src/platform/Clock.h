#pragma once
#include <QDate>
#include <QDateTime>

// Today's date and the time of day for every screen and rule; tests fix it with setNow().
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // "YYYY-MM-DD" of today, the form every date field stores.
    static QString todayText() { return today().toString(QStringLiteral("yyyy-MM-dd")); }
    static void setNow(const QDateTime& fixed);
    static void reset();

private:
    static QDateTime& fixedMoment();
};
