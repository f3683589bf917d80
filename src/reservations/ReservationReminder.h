#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>

// Whether a reservation falls due soon: reserved at a moment from now (to the minute) up to, but not
// including, now plus the shop's lead time. Date and time are compared together as one moment, so a
// reservation just after midnight is found before midnight. Reservations without a time are not reminded.
// The check is one query on the Yeyak index of reserved date and time.
class ReservationReminder {
public:
    // The lead time in minutes for the setting Alim: 0 (or less) means 30.
    static int leadMinutes(int alim);
    // The check at the clock's now with the stored setting; the workspace's hook.
    static bool due();
    // The check at a given moment with a given lead.
    static bool dueAt(const QDateTime& now, int leadMinutes);
    // The setting Alim of the settings row.
    static int storedAlim();

    // The check's statement in the open engine's spelling. Parameters: 1 and 2 the first and last day
    // ("YYYY-MM-DD"), 3 now's time, 4 the end's time, 5 where the first day's range ends, 6 where the last
    // day's range starts ("HH:MM").
    static QString checkSql();
    // The six parameters for a check from `from` (to the minute) up to `until`.
    static QVariantList checkParameters(const QDateTime& from, const QDateTime& until);
};
