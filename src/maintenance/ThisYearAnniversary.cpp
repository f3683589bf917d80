#include "ThisYearAnniversary.h"

#include "SolarLunar.h"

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
    if (calendar.SolarDate() > thisYear + QStringLiteral("-12-31")) // already in next solar year
        calendar.setLunarDate(QString::asprintf("%.4d", year - 1) + tail, false);
    return calendar.SolarDate();
}
