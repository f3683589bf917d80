#include "maintenance/LunarCalc.h"

#include "maintenance/LunarAstronomy.h"
#include "maintenance/LunarTable.h"
#include "maintenance/LunarYears.h"

#include <cmath>
#include <memory>
#include <unordered_map>

namespace LunarCalc {

const std::array<QStringView, 60> SexagenaryNames{
    u"甲子", u"乙丑", u"丙寅", u"丁卯", u"戊辰", u"己巳", u"庚午", u"辛未", u"壬申", u"癸酉",
    u"甲戌", u"乙亥", u"丙子", u"丁丑", u"戊寅", u"己卯", u"庚辰", u"辛巳", u"壬午", u"癸未",
    u"甲申", u"乙酉", u"丙戌", u"丁亥", u"戊子", u"己丑", u"庚寅", u"辛卯", u"壬辰", u"癸巳",
    u"甲午", u"乙未", u"丙申", u"丁酉", u"戊戌", u"己亥", u"庚子", u"辛丑", u"壬寅", u"癸卯",
    u"甲辰", u"乙巳", u"丙午", u"丁未", u"戊申", u"己酉", u"庚戌", u"辛亥", u"壬子", u"癸丑",
    u"甲寅", u"乙卯", u"丙辰", u"丁巳", u"戊午", u"己未", u"庚申", u"辛酉", u"壬戌", u"癸亥"};

namespace {

constexpr Date DayCycleReference{1996, 2, 4}; // 辛未 (7)

// Days before the first of each month in a common year.
constexpr std::array<int, 13> MonthStart{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days from 1 January of year 0 to 1 January of the year: the leap days counted in closed form.
constexpr std::int64_t daysBeforeYear(std::int64_t year) {
    return 365 * year + floorDiv(year + 3, 4) - floorDiv(year + 99, 100) + floorDiv(year + 399, 400) -
           floorDiv(year + 3999, 4000);
}

std::int64_t dayOfYear64(std::int64_t year, std::int64_t month, std::int64_t day) {
    if (month >= 1 && month <= 12)
        return MonthStart[month - 1] + (month > 2 && IsLeapYear(int(year)) ? 1 : 0) + day;
    // Months beyond the year carry into the neighbouring years like days carry into months.
    const std::int64_t yearOffset = floorDiv(month - 1, 12);
    const std::int64_t inYear = month - 12 * yearOffset;
    return daysBeforeYear(year + yearOffset) - daysBeforeYear(year) +
           dayOfYear64(year + yearOffset, inYear, day);
}

// Day number counted from 1 January of year 0 (that day is 1).
std::int64_t ordinal(const Date& date) {
    return daysBeforeYear(date.year) + dayOfYear64(date.year, date.month, date.day);
}

Date fromOrdinal(std::int64_t number) {
    std::int64_t year = floorDiv((number - 1) * 400, 146097);
    while (daysBeforeYear(year) >= number)
        --year;
    while (daysBeforeYear(year + 1) < number)
        ++year;
    int remaining = int(number - daysBeforeYear(year)); // 1 .. 366
    const bool leap = IsLeapYear(int(year));
    int month = 1;
    while (month < 12) {
        const int next = MonthStart[month] + (month >= 2 && leap ? 1 : 0);
        if (remaining <= next)
            break;
        ++month;
    }
    const int start = MonthStart[month - 1] + (month > 2 && leap ? 1 : 0);
    return {int(year), month, remaining - start};
}

// The lunar years that are computed when asked for; beyond them the astronomy means nothing to a shop.
constexpr int FirstComputedYear = 1000;
constexpr int LastComputedYear = 3000;

// Day numbers of the routines and Julian day numbers differ by one constant for the years 1 to 3999.
std::int64_t julianDayOffset() {
    static const std::int64_t offset = LunarYears::JulianDayNumber(2000, 1, 1) - ordinal({2000, 1, 1});
    return offset;
}

long julianDayOf(const Date& date) {
    return long(ordinal(date) + julianDayOffset());
}

Date dateOfJulianDay(long julianDay) {
    return fromOrdinal(julianDay - julianDayOffset());
}

// Minutes since the start of day 1: orders moments and compares them to the minute.
std::int64_t minuteNumber(const Moment& moment) {
    return ordinal(moment.date()) * 1440 + moment.hour * 60 + moment.minute;
}

// The local moment of an instant, to the nearest minute as almanacs give it.
Moment localMoment(double jdUt) {
    const auto minutes = std::llround((LunarAstronomy::LocalJulianDay(jdUt) + 0.5) * 1440.0);
    const std::int64_t day = floorDiv(minutes, 1440);
    const std::int64_t inDay = minutes - day * 1440;
    const Date date = dateOfJulianDay(long(day));
    return {date.year, date.month, date.day, int(inDay / 60), int(inDay % 60)};
}

// The instant a local day ends.
double endOfLocalDay(long julianDay) {
    const double approximate = double(julianDay) + 0.5 - 9.0 / 24.0;
    return double(julianDay) + 0.5 - LunarAstronomy::LocalOffsetHours(approximate) / 24.0;
}

struct TermMoment {
    Moment moment;
    std::int64_t key = 0;
};

// The 24 terms of a solar year from 소한 (early January, longitude 285) to 동지 (late December).
using TermsOfYear = std::array<TermMoment, 24>;
constexpr int SpringInYear = 2; // 입춘 is the third of them

int termIndexOf(int positionInYear) {
    return (positionInYear + 22) % 24;
}

TermsOfYear computeTerms(int year) {
    TermsOfYear terms;
    const double january5 = double(LunarYears::JulianDayNumber(year, 1, 5));
    for (int k = 0; k < 24; ++k) {
        const double longitude = std::fmod(285.0 + 15.0 * k, 360.0);
        const double moment = LunarAstronomy::SunLongitudeNear(longitude, january5 + k * 15.2184);
        terms[k].moment = localMoment(moment);
        terms[k].key = minuteNumber(terms[k].moment);
    }
    return terms;
}

Lunation computeLunation(long firstDay) {
    const double newMoon = LunarAstronomy::NewMoonBefore(endOfLocalDay(firstDay));
    const double nextNewMoon = LunarAstronomy::NewMoonAfter(newMoon + 1.0);
    const double fullMoon = LunarAstronomy::MoonPhaseNear(180.0, (newMoon + nextNewMoon) / 2.0);
    return {localMoment(newMoon), localMoment(fullMoon), localMoment(nextNewMoon)};
}

LunarYears::Year computeYear(int year) {
    if (year < FirstComputedYear || year > LastComputedYear)
        return {};
    return LunarYears::FromMonths(year, LunarYears::Compute(year, year));
}

// ---- What the routines remember, per thread ----

struct Memory {
    std::unordered_map<int, LunarYears::Year> years;
    std::unordered_map<int, TermsOfYear> terms;
    std::unordered_map<long, Lunation> lunations; // by the local day that begins the lunation
};

thread_local bool t_remembering = true;
thread_local std::unique_ptr<Memory> t_memory;

template <typename Map, typename Key, typename Make>
typename Map::mapped_type remembered(Map Memory::*map, const Key& key, Make make) {
    if (!t_remembering)
        return make(key);
    if (!t_memory)
        t_memory = std::make_unique<Memory>();
    Map& entries = (*t_memory).*map;
    if (const auto found = entries.find(key); found != entries.end())
        return found->second;
    if (entries.size() >= 4096) // a bound; shops ask about a handful of years
        entries.clear();
    return entries.emplace(key, make(key)).first->second;
}

LunarYears::Year lunarYear(int year) {
    if (year >= LunarTable::FirstYear && year <= LunarTable::LastYear)
        return LunarYears::Unpack(year, LunarTable::Years[std::size_t(year - LunarTable::FirstYear)]);
    return remembered(&Memory::years, year, computeYear);
}

const TermsOfYear termsOfYear(int year) {
    return remembered(&Memory::terms, year, computeTerms);
}

// The last sectional term at or before the moment, with the two terms after it, as positions in the
// terms of year - 1, year and year + 1 laid end to end.
SolarTermTriple termsAround(const Moment& moment) {
    const int year = fromOrdinal(ordinal(moment.date())).year;
    const std::int64_t key = minuteNumber(moment);
    const std::array<TermsOfYear, 3> years{termsOfYear(year - 1), termsOfYear(year), termsOfYear(year + 1)};
    const auto at = [&years](int position) {
        return years[std::size_t(position / 24)][std::size_t(position % 24)];
    };
    int position = 0;
    for (int p = 0; p < 72; p += 2)
        if (at(p).key <= key)
            position = p;
    SolarTermTriple result;
    const int first = termIndexOf(position % 24);
    for (int j = 0; j < 3; ++j)
        result[std::size_t(j)] = {first + j, at(position + j).moment};
    return result;
}

} // namespace

bool IsLeapYear(int year) {
    const int extraDays = (year % 4 == 0) - (year % 100 == 0) + (year % 400 == 0) - (year % 4000 == 0);
    return extraDays == 1;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = int(floorMod(month - 1, 12));
    const int y = int(year + floorDiv(month - 1, 12));
    return lengths[m] + (m == 1 && IsLeapYear(y) ? 1 : 0);
}

int DayOfYear(int year, int month, int day) {
    return int(dayOfYear64(year, month, day));
}

int DaysBetween(const Date& date1, const Date& date2) {
    return int(ordinal(date1) - ordinal(date2));
}

std::int64_t MinutesBetween(const Moment& moment1, const Moment& moment2) {
    return std::int64_t(DaysBetween(moment1.date(), moment2.date())) * 1440 +
           std::int64_t(moment1.hour - moment2.hour) * 60 + (moment1.minute - moment2.minute);
}

Moment DateTimeBefore(const Moment& base, std::int64_t minutes) {
    const std::int64_t clock = std::int64_t(base.hour) * 60 + base.minute - minutes;
    const std::int64_t days = floorDiv(clock, 1440);
    const std::int64_t inDay = clock - days * 1440;
    const Date date = fromOrdinal(ordinal(base.date()) + days);
    return {date.year, date.month, date.day, int(inDay / 60), int(inDay % 60)};
}

Date AddDays(const Date& date, int days) {
    return fromOrdinal(ordinal(date) + days);
}

Sexagenary SexagenaryAt(const Moment& moment) {
    const int year = fromOrdinal(ordinal(moment.date())).year;
    // The year turns after the minute of 입춘; that minute still belongs to the year before.
    const bool afterSpring = minuteNumber(moment) > termsOfYear(year)[SpringInYear].key;
    Sexagenary result;
    result.year = int(floorMod(year - (afterSpring ? 4 : 5), 60)); // 1984 was 甲子

    const int solarMonth = termsAround(moment)[0].index / 2; // 0: the month of 입춘
    result.month = int(floorMod(solarMonth + 12 * ((result.year % 10) % 5) + 2, 60));

    result.day = int(floorMod(7 - DaysBetween(DayCycleReference, moment.date()), 60));

    // Double hours begin at the half hour: 子 runs from 23:30 to 01:30, and the day turns at 23:30.
    int branch = 0;
    if (moment.hour == 23 && moment.minute >= 30) {
        branch = 0;
        result.day = (result.day + 1) % 60;
    } else {
        const int halfHours = moment.hour * 2 + (moment.minute >= 30 ? 1 : 0);
        branch = (halfHours + 1) / 4; // 01:30 -> 1, 03:30 -> 2, ...
    }
    result.hour = branch + 12 * ((result.day % 10) % 5);
    return result;
}

SolarTermTriple SolarTermsAround(const Moment& moment) {
    return termsAround(moment);
}

double NormalizeDegrees(double angle) {
    double value = angle - 360.0 * std::trunc(angle / 360.0);
    while (value >= 360.0 || value < 0.0) {
        if (value > 0.0)
            value -= 360.0;
        else
            value += 360.0;
    }
    return value;
}

Lunation LunationAround(const Date& date) {
    const LunarDay lunar = SolarToLunar(date);
    const long day = julianDayOf(date);
    const long firstDay = lunar.day > 0 ? day - (lunar.day - 1) : day;
    return remembered(&Memory::lunations, firstDay, computeLunation);
}

LunarDay SolarToLunar(const Date& solar) {
    const int solarYear = fromOrdinal(ordinal(solar)).year;
    const long day = julianDayOf(solar);
    // A solar date lies in the lunar year of its own number or in the one before.
    for (const int year : {solarYear, solarYear - 1}) {
        const LunarYears::Year months = lunarYear(year);
        if (months.count == 0 || day < months.months[0].firstDay)
            continue;
        for (int i = 0; i < months.count; ++i) {
            const LunarYears::Month& month = months.months[std::size_t(i)];
            if (day < month.firstDay + month.days)
                return {year, month.number, int(day - month.firstDay + 1), month.leap, month.days == 30};
        }
    }
    return {};
}

Date LunarToSolar(int year, int month, int day, bool leap) {
    if (month < 1 || month > 12 || day < 1)
        return {0, 0, 0};
    const LunarYears::Year months = lunarYear(year);
    const LunarYears::Month* regular = nullptr;
    const LunarYears::Month* intercalary = nullptr;
    for (int i = 0; i < months.count; ++i) {
        const LunarYears::Month& candidate = months.months[std::size_t(i)];
        if (candidate.number == month)
            (candidate.leap ? intercalary : regular) = &candidate;
    }
    const LunarYears::Month* chosen = leap && intercalary ? intercalary : regular;
    if (!chosen)
        return {0, 0, 0};
    return dateOfJulianDay(chosen->firstDay + day - 1);
}

void setCaching(bool enabled) {
    t_remembering = enabled;
    clearCaches();
}

bool caching() {
    return t_remembering;
}

void clearCaches() {
    t_memory.reset();
}

} // namespace LunarCalc
