#pragma once
#include <QString>

// One reservation as the input dialog edits it and the Yeyak table keeps it (YWeek is derived from YDate).
struct Reservation {
    QString gono;      // customer number, empty for a caller not in the customer file
    QString gName;     // name
    QString tel;       // telephone
    QString handPhone; // mobile telephone
    QString gDate;     // date taken, free text
    QString yDate;     // reserved date "YYYY-MM-DD"
    QString yTime;     // reserved time "HH:MM", or the empty mask text "  :  "
    QString damdang;   // staff member
    QString bigo;      // remark
};
