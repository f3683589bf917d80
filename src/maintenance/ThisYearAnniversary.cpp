#include "maintenance/ThisYearAnniversary.h"

#include "maintenance/SolarLunar.h"

std::optional<QString> ThisYearAnniversary(const QString& date, const QString& kind, int year,
                                           TSolarLunar& calendar) {
    const QString tail = date.mid(4, 6); // "-MM-DD"
    const QString thisYear = QString::asprintf("%.4d", year);
    if (kind == u"양")
        return thisYear + tail;
    if (kind != u"음")
        return std::nullopt;

    // Always the regular month: a leap flag left over from the previous date must not move this one.
    calendar.setLunarDate(thisYear + tail, false);
    const QString ofThisLunarYear = calendar.SolarDate();
    if (ofThisLunarYear <= thisYear + QStringLiteral("-12-31"))
        return ofThisLunarYear;

    // This lunar year's date falls into next solar year: last lunar year's may fall into this one.
    calendar.setLunarDate(QString::asprintf("%.4d", year - 1) + tail, false);
    if (calendar.SolarDate() >= thisYear + QStringLiteral("-01-01"))
        return calendar.SolarDate();
    calendar.setLunarDate(thisYear + tail, false);
    return ofThisLunarYear;
}
