#pragma once
#include "care/CareDue.h"
#include "platform/ReportDocument.h"

// The printed due list "접종 예정": its period in the title, one line per dose due, the count at the end.
class CareDueReport {
public:
    static QString title(const CareDue::Filter& filter);
    static ReportDocument build(const QList<CareDue::Row>& rows, const CareDue::Filter& filter);
};
