#pragma once
#include <QString>

#include <optional>

class TSolarLunar;

// This year's solar date of a stored birthday or anniversary: for kind "양" the year is replaced; for "음"
// the regular lunar month and day fall once in lunar year Y and once in Y - 1, and the one inside solar
// year Y is taken (when neither is, as can happen late in the lunar year, the next one after 1 January).
// Nothing for any other kind. The date text is "YYYY-MM-DD"; the result is built, not validated. Throws
// ConversionError for a non-numeric month or day of a lunar date.
std::optional<QString> ThisYearAnniversary(const QString& date, const QString& kind, int year,
                                           TSolarLunar& calendar);
