#pragma once
#include <QStringView>

#include <array>
#include <cstdint>

// The Korean lunar calendar as the Korea Astronomy and Space Science Institute publishes it. Month starts
// and leap months of the lunar years 1900 to 2100 come from a table (LunarTable.cpp, written by
// tools/make_lunar_table from the astronomy of LunarAstronomy), so a conversion is a look-up; years
// outside it are computed the same way when first asked for. New and full moons and the solar terms are
// computed precisely and remembered per thread; caching never changes a result.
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
    int index = 0; // into SolarTermNames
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

// Names of the 24 solar terms from 입춘; even indexes are the sectional terms (절) that begin the solar
// months, odd ones the principal terms (중기); index 24 is the next 입춘. Term t is reached when the sun's
// longitude is 315 + 15 t degrees.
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

Lunation LunationAround(const Date& date);
// Day 0 of every field for a date whose lunar year is outside 1000..3000.
LunarDay SolarToLunar(const Date& solar);
// The regular month of that number in that lunar year, or its leap month when leap is asked and the year
// has one (the regular month otherwise); a day beyond the month's length counts on into the next month.
// Year 0, month 0, day 0 for a month outside 1..12, a day below 1 or a year outside 1000..3000.
Date LunarToSolar(int year, int month, int day, bool leap);

// Moons, solar terms and computed lunar years are remembered per thread. Switching the caching off (and
// on) empties the memory; tests and benchmarks use it to compare and time the plain routines.
void setCaching(bool enabled);
bool caching();
void clearCaches();

} // namespace LunarCalc
