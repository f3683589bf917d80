#pragma once
#include <array>
#include <vector>

// The months of Korean lunar years as the standard rule builds them from the astronomy: a month begins on
// the local day of its new moon; the month holding the winter solstice is month 11; when 13 months lie
// between two such months, the first of them without a principal term (a solar longitude that is a
// multiple of 30 degrees) is a leap month and repeats the number of the month before it.
namespace LunarYears {

struct Month {
    int year = 0;   // lunar year
    int number = 0; // 1..12
    bool leap = false;
    long firstDay = 0; // Julian day number of its first day
    int days = 0;      // 29 or 30
};

// The months of one lunar year, in order, the leap month in its place.
struct Year {
    int count = 0; // 12 or 13; 0 for a year that is not known
    std::array<Month, 13> months{};
};

// Every month of the lunar years first..last, in order.
std::vector<Month> Compute(int firstYear, int lastYear);

// A lunar year in one 32-bit word: bits 0-12 say which of its months (leap month in its place) have
// 30 days, bits 13-16 the number of the month a leap month follows (0: none), bits 17-23 the days from
// 1 January to the first day of month 1.
unsigned Pack(const Year& year);
Year Unpack(int year, unsigned word);
Year FromMonths(int year, const std::vector<Month>& months);

long JulianDayNumber(int year, int month, int day);
void CalendarDate(long julianDayNumber, int& year, int& month, int& day);

} // namespace LunarYears
