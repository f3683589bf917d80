#pragma once
#include "reservations/Reservation.h"

#include <QString>
#include <utility>

class TQuery;

// The reservation table as the reservation screen uses it: the list of a reserved-date range in the
// shared QrYeyak, and adding, changing and cancelling one reservation through QrTotal. Every value
// reaches SQLite as a bound parameter. A reservation must have a real reserved date and, when a time is
// given, a real clock time; otherwise it would never be listed or reminded.
class ReservationBook {
public:
    // What a time box without digits shows and stores.
    static constexpr const char* EmptyTime = "  :  ";

    // Lists the reservations reserved from..to ("YYYY-MM-DD", both included) in QrYeyak, by date and time,
    // with the grid's headings. StoreError when the store fails.
    static TQuery& list(const QString& from, const QString& to);
    static TQuery& listed();

    // Why the reservation cannot be stored (a Korean message for the user), or an empty text.
    static QString refusal(const Reservation& reservation);
    // Stores it (the refusal is checked first: ReservationRefused with its message). StoreError when the
    // store fails.
    static void add(const Reservation& reservation);
    static void update(qint64 num, const Reservation& reservation);
    static void cancel(qint64 num);

    // The reservation of QrYeyak's current row.
    static Reservation current();
    static qint64 currentNum();

    // "HH:MM" with HH 00..23 and MM 00..59.
    static bool isClockTime(const QString& text);
    // The empty mask text, or an empty box, means no time was given.
    static bool isEmptyTime(const QString& text);
    static bool isReservedDate(const QString& text);

    static constexpr const char* NoDate = "예약일을 바르게 입력하세요.\r예) 2024-05-03";
    static constexpr const char* NoTime = "예약시간을 바르게 입력하세요.\r예) 14:30 (00:00 ~ 23:59)";
};

// A reservation refused before anything was written; message() is for the user.
class ReservationRefused {
public:
    explicit ReservationRefused(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
