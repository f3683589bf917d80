#pragma once
#include <QString>

class TTable;

// A customer's visits are counted in days: a booking counts a visit only when its date comes after the
// last visit. Several bookings on one day count one visit, and a booking dated before the last visit
// counts none. Dates are "YYYY-MM-DD" texts compared as texts; an empty last visit is before any date.
class VisitRule {
public:
    static bool counts(const QString& lastDate, const QString& visitDate) { return lastDate < visitDate; }
    // On the customer row in edit state: Incount + 1 and LastDate = the date when the visit counts.
    // Returns whether it counted.
    static bool apply(TTable& customer, const QString& visitDate);
};
