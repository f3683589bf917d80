#pragma once
#include "sales/PaymentKind.h"
#include "sales/PostingRules.h"

#include <QString>

// A mating (a Cross row of the current customer): booked and paid once, afterwards completed with the
// birth and the young. The expected birth is 63 days after the mating.
class MatingRules {
public:
    static constexpr int GestationDays = 63;

    // "YYYY-MM-DD" 63 days after the mating date; empty when the date is no date.
    static QString expectedBirth(const QString& matingDate);

    // Books the Cross row the workspace prepared: its dates, its money under the posting rules, the
    // customer's totals, the visit and the last-booking note, in one transaction.
    static void book(PayKind kind, const QString& matingDate, const QString& expectedBirth,
                     const QString& birthDay, const PostingRules::Amounts& amounts);

    // Posts the Cross row in edit with the fields a mating is completed by (dates; the pet, staff, remark
    // and young already in its buffer). Its money was booked once and stays as it is: the customer's
    // totals, points and visits do not change. BookingError for a mating date that is no date.
    static void edit(const QString& matingDate, const QString& expectedBirth, const QString& birthDay);
};
