#pragma once
#include <QString>

#include <optional>

class TSolarLunar;

// This year's solar date of a stored birthday or anniversary: for kind "양" the year is replaced, for
// "음" the lunar month and day of this lunar year are converted (of last lunar year when that already
// falls into next solar year). Nothing for any other kind. The date text is "YYYY-MM-DD"; the result is
// built, not validated. Throws ConversionError for a non-numeric month or day of a lunar date.
std::optional<QString> ThisYearAnniversary(const QString& date, const QString& kind, int year,
                                           TSolarLunar& calendar);
