/*
 * Gathers the figures of one day's home page in a single pass: sales by day and by month,
 * bookings, reservations, boarders, greetings, low stock and debtors. ShopToday::read() takes the
 * sums from DailySummary and the booking count from BookingCounts, and fills each list with a
 * query of its own through rows(). Dates travel as text throughout, so text() and month() must
 * produce exactly the form that the tables and the sums' keys use.
 */
#include "analysis/ShopToday.h"

#include "analysis/BookingCounts.h"
#include "store/Query.h"

namespace {

// Zero-padded and year first, so that comparing as text gives the order of the dates, which the
// BETWEEN conditions rely on.
QString text(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString month(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM"));
}

// Runs a query with its parameters and hands every row to the reader.
template <class Read>
void rows(const QString& sql, const QList<std::pair<QString, QVariant>>& params, Read read) {
    TQuery q(QStringLiteral("QrHome"));
    q.SetSQL(sql);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetValue(value);
    q.Open();
    for (; !q.Eof(); q.Next())
        read(q);
    q.Close();
}

QString field(const TQuery& q, int i) {
    return q.Fields(i).AsString().trimmed();
}

} // namespace

// The first of each pair is a column name as DailySummary::sums() returns it, the second the label
// shown for it.
const QList<std::pair<QString, QString>>& ShopToday::kinds() {
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("SangpumPay"), QStringLiteral("상품")},
        {QStringLiteral("SisulPay"), QStringLiteral("미용")},
        {QStringLiteral("ClinicPay"), QStringLiteral("진료")},
        {QStringLiteral("HotelPay"), QStringLiteral("호텔")},
        {QStringLiteral("CrossPay"), QStringLiteral("교배")},
        {QStringLiteral("PetPay"), QStringLiteral("분양")}};
    return list;
}

const QList<std::pair<QString, QString>>& ShopToday::payments() {
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("CashPay"), QStringLiteral("현금")},
        {QStringLiteral("CreditPay"), QStringLiteral("카드")},
        {QStringLiteral("PointPay"), QStringLiteral("적립금")},
        {QStringLiteral("MisuPay"), QStringLiteral("미수")}};
    return list;
}

ShopToday ShopToday::read(const QDate& day) {
    ShopToday s;
    s.day = day;
    const QString today = text(day);

    // The chart includes the day itself, hence the 1: with a ChartDays of 7, 2024-05-17 would
    // start at 2024-05-11.
    const QDate firstDay = day.addDays(1 - ChartDays);
    const QMap<QString, DailySummary::Sums> byDay = DailySummary::sums(text(firstDay), today);
    // Walks the calendar, not the result, so a day without sales still gets its place, with empty
    // sums.
    for (QDate d = firstDay; d <= day; d = d.addDays(1))
        s.days << std::pair{text(d), byDay.value(text(d))};
    s.today = byDay.value(today);
    s.bookings = BookingCounts::of(today).bookings;

    // Thirteen months back reach the same month a year ago.
    const QDate firstMonth = QDate(day.year(), day.month(), 1).addMonths(1 - ChartMonths);
    // Key length 7 cuts the dates to "2024-05", the form month() gives. The last month runs only
    // up to the day asked for, the earlier ones are whole.
    const QMap<QString, DailySummary::Sums> byMonth = DailySummary::sums(text(firstMonth), today, 7);
    for (QDate m = firstMonth; m <= day; m = m.addMonths(1))
        s.months << std::pair{month(m), byMonth.value(month(m))};
    const auto total = [&](const QDate& m) {
        return byMonth.value(month(m)).value(QStringLiteral("TotalPay"));
    };
    s.thisMonth = total(day);
    // Qt moves a day the target month lacks to that month's end, so 2024-03-31 leads to 2024-02-29
    // and not back into March.
    s.lastMonth = total(day.addMonths(-1));
    s.lastYear = total(day.addYears(-1));

    rows(QStringLiteral("SELECT YTime, gono, gName, Bigo FROM Yeyak WHERE YDate = :d ORDER BY YTime, Num"),
         {{QStringLiteral("d"), today}}, [&](const TQuery& q) {
             s.reservations << Reservation{field(q, 0), field(q, 1), field(q, 2), field(q, 3)};
         });
    rows(QStringLiteral("SELECT Gono, Name, PetName, OutTime FROM Hotel ORDER BY OutTime, No"), {},
         [&](const TQuery& q) {
             s.boarders << Boarder{field(q, 0), field(q, 1), field(q, 2), field(q, 3)};
             if (field(q, 3) == today)
                 ++s.leavingToday;
         });
    // This year's birthday and anniversary dates are kept as solar dates (금년생일/기념 정리).
    const QString weekEnd = text(day.addDays(6));
    // UNION ALL keeps a customer with both occasions in the week as two greetings; the fourth
    // column tells them apart, 1 for the birthday. The order is by date, then name.
    rows(QStringLiteral(
             "SELECT Gono, Name, ybirthDay, 1 FROM Gomast WHERE ybirthDay BETWEEN :d AND :e "
             "UNION ALL SELECT Gono, Name, yMarryday, 0 FROM Gomast WHERE yMarryday BETWEEN :d AND :e "
             "ORDER BY 3, 2"),
         {{QStringLiteral("d"), today}, {QStringLiteral("e"), weekEnd}}, [&](const TQuery& q) {
             s.greetings << Greeting{field(q, 0), field(q, 1), field(q, 2), q.Fields(3).AsInteger() == 1};
         });
    // The greatest shortage comes first: 2 in stock against a level of 5 gives -3 and precedes 4
    // against 5 with -1. A null stock counts as 0.
    rows(QStringLiteral("SELECT SangpumCode, SangPumName, Jaego, Jukjung FROM Sangpum WHERE Jukjung > 0 AND "
                        "coalesce(Jaego, 0) <= Jukjung ORDER BY coalesce(Jaego, 0) - Jukjung, SangPumName"),
         {}, [&](const TQuery& q) {
             // Counts every row while the list stops at ListLength, which is why this query has no
             // LIMIT and the debtors' one can have it.
             ++s.lowStockCount;
             if (s.lowStock.size() < ListLength)
                 s.lowStock << LowStock{q.Fields(0).AsInteger(), field(q, 1), q.Fields(2).AsFloat(),
                                        q.Fields(3).AsFloat()};
         });
    rows(QStringLiteral(
             "SELECT Gono, Name, MiPay FROM Gomast WHERE MiPay > 0 ORDER BY MiPay DESC, Gono LIMIT %1")
             .arg(ListLength),
         {}, [&](const TQuery& q) {
             s.debtors << Debtor{field(q, 0), field(q, 1), q.Fields(2).AsFloat()};
         });
    return s;
}
