/*
 * Checks the period of a hotel stay and books its start and end. Each booking is prepared on a
 * row, given the customer it belongs to, and finished by post(). Check-out reads the Hotel row for
 * the stay's data and takes the money and term from the caller.
 */
#include "sales/HotelStay.h"

#include "platform/CommonFunctions.h"
#include "sales/Booking.h"
#include "store/Dm.h"

#include <QDate>

namespace {
QDate dateOf(const QString& text) {
    // Text that fails the date check becomes an invalid date, which dayDifference() reports as no
    // result.
    return IsDateText(text.trimmed()) ? QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"))
                                      : QDate();
}
} // namespace

std::optional<int> HotelStay::dayDifference(const QString& arrival, const QString& departure) {
    const QDate in = dateOf(arrival);
    const QDate out = dateOf(departure);
    if (!in.isValid() || !out.isValid())
        return std::nullopt;
    // From 2024-05-01 to 2024-05-03 this is 2, and termOf() makes it 3 charged days. A departure
    // before the arrival gives a negative number.
    return int(in.daysTo(out));
}

std::optional<QString> HotelStay::periodRefusal(const QString& arrival, const QString& departure) {
    const std::optional<int> days = dayDifference(arrival, departure);
    if (!days)
        return periodProblem();
    // Zero passes: arriving and leaving on the same day is a stay of one charged day.
    if (*days < 0)
        return departureBeforeArrival();
    return std::nullopt;
}

void HotelStay::checkIn(const QString& arrival, const QString& plannedDeparture) {
    TTable& hotel = *TDm::current().DbHotel;
    Booking booking(PostingRules::Screen::HotelCheckIn, PayKind::Cash, arrival);
    booking.postPrepared(hotel, {}, {{QStringLiteral("OutTime"), plannedDeparture}});
    // A stay edited from the boarding list may be another customer's than the one shown.
    booking.chargeCustomer(hotel[QStringLiteral("Gono")].AsString());
    booking.post();
}

void HotelStay::checkOut(const CheckOut& stay) {
    TDm& m = TDm::current();
    TTable& hotel = *m.DbHotel;
    // Both refusals are thrown before the Booking is created, so a refused check-out has prepared
    // no row.
    if (!hotel.Active() || hotel.IsEmpty())
        throw BookingError(QStringLiteral("입실한 애완동물이 없습니다."));
    const QString arrival = hotel[QStringLiteral("InTime")].AsString();
    if (const std::optional<QString> refusal = periodRefusal(arrival, stay.departure))
        throw BookingError(*refusal);
    const QString gono = hotel[QStringLiteral("Gono")].AsString();

    Booking booking(PostingRules::Screen::HotelCheckOut, stay.kind, stay.departure);
    // Charge, term and daily fee are stored as given and not worked out again here, so the caller
    // must keep them consistent.
    booking.postPrepared(*m.DbInoutChk, {.price = stay.charge, .received = stay.received, .owed = stay.owed},
                         {{QStringLiteral("Gono"), gono},
                          {QStringLiteral("Name"), hotel[QStringLiteral("Name")].AsString()},
                          {QStringLiteral("PetKinds"), hotel[QStringLiteral("PetKinds")].AsString()},
                          {QStringLiteral("PetName"), hotel[QStringLiteral("PetName")].AsString()},
                          {QStringLiteral("InTime"), arrival},
                          {QStringLiteral("Term"), stay.term},
                          {QStringLiteral("Danga"), stay.dailyFee}});
    booking.chargeCustomer(gono);
    // The deletion is handed to the booking before post(), so the Hotel row goes together with the
    // finished stay being stored.
    booking.deleteCurrentRow(hotel);
    booking.post();
}
