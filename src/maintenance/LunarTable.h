#pragma once
#include <array>

// Month starts and leap months of the lunar years 1900 to 2100, one word a year as LunarYears::Pack
// writes it. LunarTable.cpp is written by tools/make_lunar_table; a test holds it against the published
// calendar and against the astronomy it comes from.
namespace LunarTable {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;

extern const std::array<unsigned, LastYear - FirstYear + 1> Years;

} // namespace LunarTable
