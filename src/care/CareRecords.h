#pragma once
#include "care/CareRecord.h"

#include <QList>
#include <QString>

// The health records of the pets: doses added (typed, or booked with a treatment), read per pet, and the
// reminders sent recorded on them. The newest dose of a pet's item is its latest; only its next date is
// still due.
class CareRecords {
public:
    // Kinds of care, in the order the screens offer them.
    static QStringList kinds();

    // Stores the dose for the pet; when its next date is empty and the item is a care item of the price
    // list with that name, the next date comes from the item's interval. A Korean refusal for a missing
    // item or a date that is no date, and nothing is stored. Returns the record's number.
    static qint64 add(CareRecord record);
    // Removes a record typed in error; the pet's previous dose of the item becomes the latest again.
    static void remove(qint64 no);
    // The pet's records, newest first.
    static QList<CareRecord> ofPet(qint64 petNo);
    // The number of the customer's pet of that name; 0 when there is none.
    static qint64 petNumber(const QString& gono, const QString& petName);

    // The dose a treatment booked: when the code is a care item, a record for the customer's pet with the
    // item's dose and its next due date, given by the staff member. False when the code is no care item
    // or the pet is unknown (nothing is stored).
    static bool recordTreatment(const QString& gono, const QString& petName, int code,
                                const QString& itemName, const QString& date, const QString& staff);

    // A reminder sent for the record ("SMS", "메일") at the moment given ("yyyy-MM-dd hh:mm").
    static void markReminded(qint64 no, const QString& way, const QString& moment);

private:
    static int dosesOf(qint64 petNo, const QString& itemName);
    static void markLatest(qint64 petNo, const QString& itemName);
};
