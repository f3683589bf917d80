/*
 * Both ways of saving a mating work on the data module's current Cross row, which the caller must
 * already have prepared or put in edit. A booking hands that row to Booking together with its two
 * birth dates and is finished by post(), while a later change writes the date fields and posts the
 * row directly, without Booking.
 */
#include "sales/MatingRules.h"

#include "platform/CommonFunctions.h"
#include "sales/Booking.h"
#include "sales/BookingDates.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QDate>

namespace {
TTable& crossRow() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    return *Dm->DbCross;
}
} // namespace

// The days are counted on the calendar, across month ends and leap days: 2024-01-31 gives
// 2024-04-03.
QString MatingRules::expectedBirth(const QString& matingDate) {
    if (!IsDateText(matingDate))
        return QString();
    return QDate::fromString(matingDate, QStringLiteral("yyyy-MM-dd"))
        .addDays(GestationDays)
        .toString(QStringLiteral("yyyy-MM-dd"));
}

void MatingRules::book(PayKind kind, const QString& matingDate, const QString& expectedBirth,
                       const QString& birthDay, const PostingRules::Amounts& amounts) {
    Booking booking(PostingRules::Screen::Mating, kind, matingDate);
    booking.postPrepared(crossRow(), amounts,
                         {{QStringLiteral("BDate"), expectedBirth}, {QStringLiteral("BirthDay"), birthDay}});
    booking.post();
}

void MatingRules::edit(const QString& matingDate, const QString& expectedBirth, const QString& birthDay) {
    TTable& row = crossRow();
    if (!row.isEditing())
        throw StoreError(QStringLiteral("Cross: the mating row is not being edited"));
    // Refused before the first field is set, so the row stays in edit for the date to be
    // corrected.
    if (!IsDateText(matingDate))
        throw BookingError(QStringLiteral("날짜를 바르게 입력하세요."));
    BookingDates::of(matingDate).writeTo(row);
    row[QStringLiteral("BDate")].SetAsString(expectedBirth);
    row[QStringLiteral("BirthDay")].SetAsString(birthDay);
    row.Post();
}
