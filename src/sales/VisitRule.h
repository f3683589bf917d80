#pragma once
#include <QString>

class RunningTotals;

// A customer's visits are counted in days: a booking counts a visit only when its date comes after the
// last visit. Several bookings on one day count one visit, and a booking dated before the last visit
// counts none. Dates are "YYYY-MM-DD" texts compared as texts; an empty last visit is before any date.
class VisitRule {
public:
    // Added to the customer's update: Incount + 1 and LastDate = the date when the visit counts. The rule
    // is decided on the stored row when the update runs, so a visit another booking counted in between
    // is not counted twice.
    static void apply(RunningTotals& customer, const QString& visitDate);
};
