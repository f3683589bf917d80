#pragma once
#include <QString>
#include <optional>

// A treatment item of the price list that is a care item (a vaccine, a dewormer, a heartworm or flea/tick
// preventive): its kind, the interval to the next dose in days or months, and a first series for puppies
// (so many doses, so many days apart, before the interval applies).
struct CareItem {
    enum class Unit { Days, Months };

    int code = 0;
    QString kind; // "접종", "구충", "심장사상충", "외부기생충"
    int every = 0;
    Unit unit = Unit::Months;
    int series = 0;
    int seriesDays = 0;
    QString dose;

    static QString unitText(Unit unit);
    // "일" or "개월"; nothing for another text.
    static std::optional<Unit> unitOf(const QString& text);

    // The next due date after the dose given on `given` that is the pet's `doseNumber`th of this item
    // (1 for the first): within the first series the series step, then the interval. Empty when the item
    // has no interval or the date is no date.
    QString nextDue(const QString& given, int doseNumber) const;

    // The care item of the treatment code; nothing when the code is not one.
    static std::optional<CareItem> find(int code);
    // Why the item cannot be stored, in Korean; empty when it can.
    static QString problem(const CareItem& item);
    // Stores the item (replacing the one of its code); a Korean refusal for an impossible interval.
    static void save(const CareItem& item);
    static void remove(int code);
};
