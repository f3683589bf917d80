#pragma once
#include "platform/ReportDocument.h"

#include <QString>

class TQuery;

// The printed list of reservations: the rows of the listed query with the period in the title and the
// number of reservations at the end.
class ReservationReport {
public:
    // "(0503~0510) 일  예약자 명단" for "2024-05-03".."2024-05-10".
    static QString title(const QString& from, const QString& to);
    static ReportDocument build(TQuery& listed, const QString& from, const QString& to);
};
