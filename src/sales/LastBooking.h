#pragma once
#include <QString>

// The last booking of this run, as the card step prints it on the member's card after a booking screen
// has closed. Every booking screen but the pet and check-in screens clears Posted when it is created and
// fills the note when it has posted. It is a plain value in this header alone, so the card workflows can
// read it without linking the booking screens.
struct TLastBooking {
    bool Posted = false;
    double Amount = 0;
    double Points = 0;
    QString KindText; // " 용품", " 미용", " 진료", " 교배", " 호텔", " 입금" or " 지급"
    QString MonthDay; // "MMDD" of the booking date

    // Characters 5 to 8 of the date with every "-" removed: "2024-05-03" gives "0503".
    static QString monthDayOf(const QString& date) {
        QString digits = date;
        digits.remove(QLatin1Char('-'));
        return digits.mid(4, 4);
    }
};

inline TLastBooking LastBooking;
