#pragma once
#include <QStringView>

#include <array>
#include <cstdint>

// Korean lunar calendar without a table of lunar years: new and full moons come from stepping a short
// analytic model of the sun's and moon's longitudes, the 24 solar terms from fixed minute offsets to the
// 입춘 that recurs every MinutesPerYear minutes. Pure functions of their arguments; the only state is a
// bounded per-thread cache of whole conversions, which never changes a result.
namespace LunarCalc {

// A calendar day. Months and days outside their range count on into the following ones.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// A local (Korean standard time) moment to the minute.
struct Moment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    Date date() const { return {year, month, day}; }
    friend bool operator==(const Moment&, const Moment&) = default;
};

// Indexes into SexagenaryNames.
struct Sexagenary {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    friend bool operator==(const Sexagenary&, const Sexagenary&) = default;
};

struct SolarTerm {
    int index = 0; // into SolarTermMinutes / SolarTermNames
    Moment moment;
    friend bool operator==(const SolarTerm&, const SolarTerm&) = default;
};

// This month's sectional term, this month's principal term, next month's sectional term.
using SolarTermTriple = std::array<SolarTerm, 3>;

struct Lunation {
    Moment newMoon;     // began the lunar month
    Moment fullMoon;    // of that month
    Moment nextNewMoon; // begins the next one
    friend bool operator==(const Lunation&, const Lunation&) = default;
};

struct LunarDay {
    int year = 0;
    int month = 0;
    int day = 0;
    bool leap = false;       // the month is an intercalary (leap) month
    bool largeMonth = false; // the month has 30 days
    friend bool operator==(const LunarDay&, const LunarDay&) = default;
};

inline constexpr Moment TermEpoch{1996, 2, 4, 22, 8};
inline constexpr std::int64_t MinutesPerYear = 525949;
inline constexpr Moment MoonEpoch{1995, 12, 31, 0, 0}; // model time; local time is 9 hours later

// Minutes from 입춘 to each term; even indexes are the sectional terms (절), odd ones the principal
// terms (중기); index 24 is the next 입춘.
inline constexpr std::array<int, 25> SolarTermMinutes{
    0,      21355,  42843,  64498,  86335,  108366, 130578, 152958, 175471, 198077, 220728, 243370, 265955,
    288432, 310767, 332928, 354903, 376685, 398290, 419736, 441060, 462295, 483493, 504693, 525949};

inline constexpr std::array<QStringView, 25> SolarTermNames{
    u"입춘", u"우수", u"경칩", u"춘분", u"청명", u"곡우", u"입하", u"소만", u"망종",
    u"하지", u"소서", u"대서", u"입추", u"처서", u"백로", u"추분", u"한로", u"상강",
    u"입동", u"소설", u"대설", u"동지", u"소한", u"대한", u"입춘"};

extern const std::array<QStringView, 60> SexagenaryNames;

inline constexpr std::array<QStringView, 7> WeekdayNames{u"일요일", u"월요일", u"화요일", u"수요일",
                                                         u"목요일", u"금요일", u"토요일"};

inline constexpr std::array<QStringView, 28> MansionNames{
    u"角", u"亢", u"저", u"房", u"心", u"尾", u"箕", u"斗", u"牛", u"女", u"虛", u"危", u"室", u"壁",
    u"奎", u"누", u"胃", u"昴", u"畢", u"자", u"參", u"井", u"鬼", u"柳", u"星", u"張", u"翼", u"진"};

// Leap years: divisible by 4, not by 100 unless by 400, and not by 4000; for every year, also 0 and below.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

int DayOfYear(int year, int month, int day);
// Days from date2 to date1, positive when date1 is later.
int DaysBetween(const Date& date1, const Date& date2);
// Minutes from moment2 to moment1, positive when moment1 is later.
std::int64_t MinutesBetween(const Moment& moment1, const Moment& moment2);
// The moment n minutes before base (after it for negative n).
Moment DateTimeBefore(const Moment& base, std::int64_t minutes);
Date AddDays(const Date& date, int days);

Sexagenary SexagenaryAt(const Moment& moment);
SolarTermTriple SolarTermsAround(const Moment& moment);

double NormalizeDegrees(double angle);
// Moon longitude minus sun longitude in degrees at x days after MoonEpoch: 0 at new moon, 180 at full.
// Double precision gives the same new and full moons to the minute as 80-bit extended arithmetic
// (compared for every day of 1900-2100) at a tenth of the cost.
double MoonSunElongation(double x);

Lunation LunationAround(const Date& date);
LunarDay SolarToLunar(const Date& solar);
// The earlier of the lunations numbered month in that lunar year, or the later one when leap is asked;
// year 0, month 0, day 0 when none matches (also for a month outside 1..12 or a day below 1).
Date LunarToSolar(int year, int month, int day, bool leap);

// Conversions are remembered per thread in small fixed-size tables keyed by their input. Switching the
// caching off (and on) empties them; tests and benchmarks use it to compare and time the plain routines.
void setCaching(bool enabled);
bool caching();
void clearCaches();

} // namespace LunarCalc
