#include "LunarCalc.h"

#include <cmath>
#include <memory>

namespace LunarCalc {

const std::array<QStringView, 60> SexagenaryNames{
    u"甲子", u"乙丑", u"丙寅", u"丁卯", u"戊辰", u"己巳", u"庚午", u"辛未", u"壬申", u"癸酉",
    u"甲戌", u"乙亥", u"丙子", u"丁丑", u"戊寅", u"己卯", u"庚辰", u"辛巳", u"壬午", u"癸未",
    u"甲申", u"乙酉", u"丙戌", u"丁亥", u"戊子", u"己丑", u"庚寅", u"辛卯", u"壬辰", u"癸巳",
    u"甲午", u"乙未", u"丙申", u"丁酉", u"戊戌", u"己亥", u"庚子", u"辛丑", u"壬寅", u"癸卯",
    u"甲辰", u"乙巳", u"丙午", u"丁未", u"戊申", u"己酉", u"庚戌", u"辛亥", u"壬子", u"癸丑",
    u"甲寅", u"乙卯", u"丙辰", u"丁巳", u"戊午", u"己未", u"庚申", u"辛酉", u"壬戌", u"癸亥"};

namespace {

// Step sizes of the moon searches: a day, an hour and a minute, kept exactly as tuned.
constexpr double DayStep = 1.0;
constexpr double HourStep = 0.04166666666;
constexpr double MinuteStep = 0.000694444;
constexpr double Radians = 3.141592653589793238462643383279502884 / 180.0;

constexpr Date ModelDayZero{1995, 12, 31};
constexpr Date TermEpochDay{1996, 2, 4};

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

// Local moment of a model position: model time is 9 hours (0.375 day) behind local time.
Moment localMoment(double t) {
    const auto minutes = static_cast<std::int64_t>((t + 0.375) * 1440.0); // truncation toward zero
    return DateTimeBefore(MoonEpoch, -minutes);
}

bool sameMonthDay(const Moment& a, const Date& b) {
    return a.month == b.month && a.day == b.day;
}

// ---- Bounded caches of whole conversions, one set per thread ----

// Four-way set-associative, least recently used way replaced: a year's worth of birthdays and the
// months the conversions look back at fit without pushing each other out.
template <typename Key, typename Value> class ConversionCache {
public:
    const Value* find(const Key& key, std::uint64_t hash) {
        Slot* set = setOf(hash);
        for (int way = 0; way < Ways; ++way) {
            if (set[way].filled && set[way].key == key) {
                set[way].lastUse = ++m_clock;
                return &set[way].value;
            }
        }
        return nullptr;
    }
    void store(const Key& key, std::uint64_t hash, const Value& value) {
        Slot* set = setOf(hash);
        Slot* victim = set;
        for (int way = 0; way < Ways; ++way) {
            if (!set[way].filled) {
                victim = set + way;
                break;
            }
            if (set[way].lastUse < victim->lastUse)
                victim = set + way;
        }
        *victim = {key, value, ++m_clock, true};
    }

private:
    static constexpr int SetBits = 10;
    static constexpr int Ways = 4;
    struct Slot {
        Key key{};
        Value value{};
        std::uint32_t lastUse = 0;
        bool filled = false;
    };
    Slot* setOf(std::uint64_t hash) { return &m_slots[(hash >> (64 - SetBits)) * Ways]; }

    std::array<Slot, (1 << SetBits) * Ways> m_slots{};
    std::uint32_t m_clock = 0;
};

struct LunarKey {
    int year, month, day;
    bool leap;
    friend bool operator==(const LunarKey&, const LunarKey&) = default;
};

struct Caches {
    ConversionCache<Date, LunarDay> solarToLunar;
    ConversionCache<LunarKey, Date> lunarToSolar;
    ConversionCache<Date, Lunation> lunations;
};

thread_local bool t_cachingEnabled = true;
thread_local std::unique_ptr<Caches> t_caches;

Caches* activeCaches() {
    if (!t_cachingEnabled)
        return nullptr;
    if (!t_caches)
        t_caches = std::make_unique<Caches>();
    return t_caches.get();
}

std::uint64_t hashOf(int year, int month, int day, bool leap = false) {
    std::uint64_t h = std::uint64_t(std::uint32_t(year)) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(std::uint32_t(month)) * 0xC2B2AE3D27D4EB4Full;
    h ^= std::uint64_t(std::uint32_t(day)) * 0x165667B19E3779F9ull;
    h ^= leap ? 0xD6E8FEB86659FD93ull : 0;
    h ^= h >> 29;
    return h * 0xBF58476D1CE4E5B9ull;
}

// Other code in the process (seen with Qt's) can leave the upper halves of the AVX registers in use; every
// SSE instruction of the searches then pays a transition penalty and a conversion runs ten times slower.
void clearUpperVectorState() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper" ::: "memory");
#endif
}

Lunation computeLunation(const Date& date) {
    clearUpperVectorState();
    const double x0 = DaysBetween(date, ModelDayZero);

    double u = x0;
    double e = MoonSunElongation(u);
    while (e > 13.5)
        e = MoonSunElongation(u -= DayStep);
    while (e > 1.0)
        e = MoonSunElongation(u -= HourStep);
    while (e < 359.99)
        e = MoonSunElongation(u -= MinuteStep);

    double v = x0;
    e = MoonSunElongation(v);
    while (e < 346.5)
        e = MoonSunElongation(v += DayStep);
    while (e < 359.0)
        e = MoonSunElongation(v += HourStep);
    while (e > 0.01)
        e = MoonSunElongation(v += MinuteStep);

    Lunation result;
    result.newMoon = localMoment(u);
    result.nextNewMoon = localMoment(v);

    // A new moon later on the day itself begins the month: look for the one after it.
    if (sameMonthDay(result.nextNewMoon, date)) {
        result.newMoon = result.nextNewMoon;
        while (e < 347.0)
            e = MoonSunElongation(v += DayStep);
        while (e < 359.0)
            e = MoonSunElongation(v += HourStep);
        while (e > 0.01)
            e = MoonSunElongation(v += MinuteStep);
        result.nextNewMoon = localMoment(v);
    }

    double f = DaysBetween(result.newMoon.date(), ModelDayZero) + 12;
    e = MoonSunElongation(f);
    while (e < 166.5)
        e = MoonSunElongation(f += DayStep);
    while (e < 179.0)
        e = MoonSunElongation(f += HourStep);
    while (e < 179.99)
        e = MoonSunElongation(f += MinuteStep);
    result.fullMoon = localMoment(f);
    return result;
}

void stepMonthBack(LunarDay& lunar) {
    if (--lunar.month == 0) {
        lunar.month = 12;
        --lunar.year;
    }
}

LunarDay computeSolarToLunar(const Date& solar) {
    const Lunation lunation = LunationAround(solar);
    const Moment& nm1 = lunation.newMoon;
    const Moment& nm2 = lunation.nextNewMoon;

    LunarDay result;
    result.day = DaysBetween(solar, nm1.date()) + 1;
    result.largeMonth = std::abs(DaysBetween(nm1.date(), nm2.date())) == 30;

    // The principal term of the month the new moon falls in, and the one after it.
    const SolarTerm principal = SolarTermsAround(nm1)[1];
    const int c = principal.index;
    const Moment& cMoment = principal.moment;
    const int cNext = c + 2 > 24 ? 1 : c + 2;
    std::int64_t gap = SolarTermMinutes[cNext] - SolarTermMinutes[c];
    if (gap < 0)
        gap += MinutesPerYear;
    const Moment cNextMoment = DateTimeBefore(cMoment, -gap);

    // Only month and day are compared, as the moments of one lunation lie within two months.
    const bool principalInside = (cMoment.month == nm1.month && cMoment.day >= nm1.day) ||
                                 (cMoment.month == nm2.month && cMoment.day < nm2.day);
    const bool nextPrincipalInside = (cNextMoment.month == nm2.month && cNextMoment.day < nm2.day) ||
                                     (cNextMoment.month == nm1.month && cNextMoment.day >= nm1.day) ||
                                     (nm1.month < cNextMoment.month && cNextMoment.month < nm2.month);
    if (principalInside) {
        result.month = (c + 1) / 2;
    } else if (nextPrincipalInside) {
        result.month = (cNext + 1) / 2;
    } else { // no principal term in the lunation: a leap month
        result.month = (c + 1) / 2;
        result.leap = true;
    }

    result.year = nm1.year;
    if (result.month == 12 && nm1.month == 1)
        --result.year;

    // Near the year's turn the numbering is checked against the month before.
    if (result.month < 6 || result.month == 12 || (result.month == 11 && result.leap)) {
        const Moment before = DateTimeBefore(nm1, 2880);
        const int previous = SolarToLunar(before.date()).month;
        const int expected = result.month == 1 ? 12 : result.month - 1;
        if (previous == expected) {
            result.leap = false;
        } else if (result.leap) {
            if (result.month != previous) {
                stepMonthBack(result);
                result.leap = false;
            }
        } else {
            if (result.month == previous)
                result.leap = true;
            else
                stepMonthBack(result);
        }
    }
    return result;
}

Date computeLunarToSolar(int year, int month, int day, bool leap) {
    if (month < 1 || month > 12 || day < 1)
        return {0, 0, 0};
    const Moment springStart = SolarTermsAround({year, 2, 15, 0, 0})[0].moment;
    const Moment principal = DateTimeBefore(springStart, -std::int64_t(SolarTermMinutes[2 * month - 1]));
    const Lunation lunation = LunationAround(principal.date());

    const auto dayInMonth = [day](const Moment& newMoon) {
        const Moment start{newMoon.year, newMoon.month, newMoon.day, 0, 0};
        return DateTimeBefore(start, 10 - 1440 * std::int64_t(day)).date();
    };
    const auto carries = [year, month](const Moment& newMoon) {
        const LunarDay lunar = SolarToLunar(newMoon.date());
        return lunar.year == year && lunar.month == month;
    };

    Date result{0, 0, 0};
    if (carries(lunation.newMoon)) {
        result = dayInMonth(lunation.newMoon);
        if (!leap)
            return result;
    }
    if (carries(lunation.nextNewMoon))
        result = dayInMonth(lunation.nextNewMoon);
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
    const std::int64_t m = MinutesBetween(TermEpoch, moment);
    const int d = DaysBetween(TermEpochDay, moment.date());

    const std::int64_t yearCount = m / MinutesPerYear + (m >= 0 ? 1 : 0);
    Sexagenary result;
    result.year = int(floorMod(12 - yearCount, 60));

    const std::int64_t sinceSpring = floorMod(-m, MinutesPerYear);
    int solarMonth = 0;
    while (solarMonth < 11 && sinceSpring >= SolarTermMinutes[2 * solarMonth + 2])
        ++solarMonth;
    result.month = solarMonth + 12 * ((result.year % 10) % 5) + 2;
    if (result.month >= 60)
        result.month -= 60;

    result.day = int(floorMod(7 - d, 60));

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
    const std::int64_t m = MinutesBetween(TermEpoch, moment);
    const std::int64_t sinceSpring = floorMod(-m, MinutesPerYear);
    int solarMonth = 0;
    while (solarMonth < 11 && sinceSpring >= SolarTermMinutes[2 * solarMonth + 2])
        ++solarMonth;
    SolarTermTriple terms;
    for (int j = 0; j < 3; ++j) {
        const int t = 2 * solarMonth + j;
        terms[j] = {t, DateTimeBefore(TermEpoch, sinceSpring + m - SolarTermMinutes[t])};
    }
    return terms;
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

double MoonSunElongation(double x) {
    const auto s = [](double degrees) { return std::sin(degrees * Radians); };

    const double ls = 0.98564736 * x + 278.956807;
    const double ps = 0.00004708 * x + 282.869498;
    const double ms = ls - ps;
    const double sun = NormalizeDegrees(ls + 1.919 * s(ms) + 0.02 * s(2 * ms));

    const double lm = 13.17639648 * x + 27.836584;
    const double pm = 0.11140356 * x + 280.425774;
    const double mm = lm - pm;
    const double node = 202.489407 - 0.05295377 * x;
    const double f = lm - node;
    const double moon =
        NormalizeDegrees(lm + 5.068889 * s(mm) + 0.146111 * s(2 * mm) + 0.01 * s(3 * mm) - 0.238056 * s(ms) -
                         0.087778 * s(mm + ms) + 0.048889 * s(mm - ms) - 0.129722 * s(2 * f) -
                         0.011111 * s(2 * f - mm) - 0.012778 * s(2 * f + mm));
    return NormalizeDegrees(moon - sun);
}

Lunation LunationAround(const Date& date) {
    Caches* caches = activeCaches();
    if (!caches)
        return computeLunation(date);
    const std::uint64_t hash = hashOf(date.year, date.month, date.day);
    if (const Lunation* known = caches->lunations.find(date, hash))
        return *known;
    const Lunation result = computeLunation(date);
    caches->lunations.store(date, hash, result);
    return result;
}

LunarDay SolarToLunar(const Date& solar) {
    Caches* caches = activeCaches();
    if (!caches)
        return computeSolarToLunar(solar);
    const std::uint64_t hash = hashOf(solar.year, solar.month, solar.day);
    if (const LunarDay* known = caches->solarToLunar.find(solar, hash))
        return *known;
    const LunarDay result = computeSolarToLunar(solar);
    caches->solarToLunar.store(solar, hash, result);
    return result;
}

Date LunarToSolar(int year, int month, int day, bool leap) {
    Caches* caches = activeCaches();
    if (!caches)
        return computeLunarToSolar(year, month, day, leap);
    const LunarKey key{year, month, day, leap};
    const std::uint64_t hash = hashOf(year, month, day, leap);
    if (const Date* known = caches->lunarToSolar.find(key, hash))
        return *known;
    const Date result = computeLunarToSolar(year, month, day, leap);
    caches->lunarToSolar.store(key, hash, result);
    return result;
}

void setCaching(bool enabled) {
    t_cachingEnabled = enabled;
    clearCaches();
}

bool caching() {
    return t_cachingEnabled;
}

void clearCaches() {
    t_caches.reset();
}

} // namespace LunarCalc
