#include "maintenance/LunarYears.h"

#include "maintenance/LunarAstronomy.h"

#include <cmath>

namespace LunarYears {

namespace {

using namespace LunarAstronomy;

// Universal time of the start of a local day.
double localMidnight(long dayNumber, double offsetGuessHours = 9.0) {
    double jd = double(dayNumber) - 0.5 - offsetGuessHours / 24.0;
    return double(dayNumber) - 0.5 - LocalOffsetHours(jd) / 24.0;
}

long winterSolsticeDay(int year) {
    const double guess = double(JulianDayNumber(year, 12, 21));
    return LocalDayNumber(SunLongitudeNear(270.0, guess));
}

// Which 30-degree sector of solar longitude the sun is in when the day begins.
int principalSector(long dayNumber) {
    return int(std::floor(SunLongitude(localMidnight(dayNumber)) / 30.0));
}

// First days of the months from the one holding the solstice of year-1 up to and including the one
// holding the solstice of year.
std::vector<long> monthStartsOfSui(int year) {
    const long startSolstice = winterSolsticeDay(year - 1);
    const long endSolstice = winterSolsticeDay(year);
    std::vector<long> starts;
    double newMoon = NewMoonBefore(localMidnight(startSolstice + 1));
    for (;;) {
        const long day = LocalDayNumber(newMoon);
        if (day > endSolstice)
            break;
        starts.push_back(day);
        newMoon = NewMoonAfter(newMoon + 1.0);
    }
    starts.push_back(LocalDayNumber(newMoon)); // ends the last month
    return starts;
}

} // namespace

long JulianDayNumber(int year, int month, int day) {
    const int a = (14 - month) / 12;
    const long y = long(year) + 4800 - a;
    const long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void CalendarDate(long jdn, int& year, int& month, int& day) {
    const long a = jdn + 32044;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long d = (4 * c + 3) / 1461;
    const long e = c - 1461 * d / 4;
    const long m = (5 * e + 2) / 153;
    day = int(e - (153 * m + 2) / 5 + 1);
    month = int(m + 3 - 12 * (m / 10));
    year = int(100 * b + d - 4800 + m / 10);
}

std::vector<Month> Compute(int firstYear, int lastYear) {
    std::vector<Month> months;
    // The months of lunar year Y come from the sui ending at the solstice of Y (months 1..10) and the one
    // ending at the solstice of Y + 1 (months 11 and 12).
    for (int sui = firstYear; sui <= lastYear + 1; ++sui) {
        const std::vector<long> starts = monthStartsOfSui(sui);
        const int count = int(starts.size()) - 2; // the last start begins the next sui's month 11
        int leapAt = -1;
        if (count == 13) {
            for (int i = 1; i < count && leapAt < 0; ++i)
                if (principalSector(starts[i]) == principalSector(starts[i + 1]))
                    leapAt = i;
        }
        int number = 11;
        int year = sui - 1;
        for (int i = 0; i <= count; ++i) {
            Month month;
            month.leap = i == leapAt;
            if (i > 0 && !month.leap) {
                if (++number == 13) {
                    number = 1;
                    ++year;
                }
            }
            month.number = number;
            month.year = year;
            month.firstDay = starts[i];
            month.days = int(starts[i + 1] - starts[i]);
            if (i == count)
                break; // month 11 of the next sui is that sui's first month
            if (month.year >= firstYear && month.year <= lastYear)
                months.push_back(month);
        }
    }
    return months;
}

unsigned Pack(const Year& year) {
    unsigned word = 0;
    for (int i = 0; i < year.count; ++i) {
        if (year.months[i].days == 30)
            word |= 1u << i;
        if (year.months[i].leap)
            word |= unsigned(year.months[i].number) << 13;
    }
    const Month& first = year.months[0];
    word |= unsigned(first.firstDay - JulianDayNumber(first.year, 1, 1)) << 17;
    return word;
}

Year Unpack(int year, unsigned word) {
    const int leapAfter = int((word >> 13) & 0xF);
    Year result;
    result.count = leapAfter ? 13 : 12;
    long day = JulianDayNumber(year, 1, 1) + long(word >> 17);
    int number = 0;
    for (int i = 0; i < result.count; ++i) {
        Month& month = result.months[i];
        month.year = year;
        month.leap = leapAfter != 0 && i == leapAfter;
        if (!month.leap)
            ++number;
        month.number = number;
        month.firstDay = day;
        month.days = (word >> i) & 1u ? 30 : 29;
        day += month.days;
    }
    return result;
}

Year FromMonths(int year, const std::vector<Month>& months) {
    Year result;
    for (const Month& month : months)
        if (month.year == year && result.count < 13)
            result.months[result.count++] = month;
    return result;
}

} // namespace LunarYears
