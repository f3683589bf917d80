#pragma once
#include <QString>
#include <functional>
#include <optional>

class TDataSet;
class TSolarLunar;
class TTable;

// This year's solar birthday and anniversary of customers (ybirthDay, yMarryday) and the age in the
// Korean count (Nai), from the stored dates (BirthDay, MarryDay) and their calendars (bEm, mEm, "양" or
// "음"). Used by the customer record entry for one customer and by "금년 생일 정리" for all of them.
class AnniversaryRecalc {
public:
    // "" or the empty date box "    -  -".
    static bool isEmptyDate(const QString& text);
    // The age in the Korean count in that year: year - birth year + 1; nothing when the first four
    // characters of the birthday are no number.
    static std::optional<int> ageIn(int year, const QString& birthDay);

    // On the customer row in edit: ybirthDay = this year's date of the birthday, when the calendar kind
    // gives one; then Nai = year - birth year + 1. Throws ConversionError when the date does not convert;
    // what was set before the error stays.
    static void applyBirthday(TDataSet& customer, const QString& birthDay, const QString& kind, int year,
                              TSolarLunar& calendar);
    // yMarryday = this year's date of the anniversary, when the kind gives one. Throws ConversionError.
    static void applyAnniversary(TDataSet& customer, const QString& marryDay, const QString& kind, int year,
                                 TSolarLunar& calendar);

    // Every customer from the first to the last: the birthday group and the anniversary group, each
    // skipped from its first error on, and the row written. One transaction, so a shop of 100,000
    // customers is done in about a second and a failing write leaves every customer as it was. progress
    // gets the number of customers done so far. Returns the number of customers visited; the table ends
    // after its last row.
    static int run(TTable& customers, int year, TSolarLunar& calendar,
                   const std::function<void(int done)>& progress = {});
};
