#pragma once
#include <QString>

class TTable;

// The date fields a booking row carries where its table has them: GDate the booking date
// "YYYY-MM-DD", GMonth its year and month "YYYY-MM", GTime the clock time of posting "hh:mm" (never a
// typed time), GWeek the weekday syllable of the booking date ("일" to "토").
struct BookingDates {
    QString GDate;
    QString GMonth;
    QString GTime;
    QString GWeek;

    // For a booking dated `date`, posted now (Clock).
    static BookingDates of(const QString& date);
    // The table's field holding the booking date: GDate, or SalesDay of a pet, OutTime of a finished
    // hotel stay, InTime of a boarding; empty when the table has none of them.
    static QString dateFieldOf(const TTable& table);
    // Writes the fields the table has into its row in edit or insert state; the booking date goes into
    // dateFieldOf() of tables without GDate.
    void writeTo(TTable& table) const;
};
