#include "analysis/BookingCounts.h"

#include "store/Query.h"

namespace {

int count(const QString& sql, const QString& date) {
    TQuery q(QStringLiteral("QrCounts"));
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("d")).SetAsString(date);
    q.Open();
    const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return n;
}

// A treatment basket's lines share customer, clock time and way of paying; the ledger keeps no clock
// time, so a product sale is a run of the customer's rows of the day, in the order they were written,
// sharing the way of paying (as a reprint of its receipt gathers them).
int bookings(const QString& date) {
    const int sales =
        count(QStringLiteral(
                  "SELECT count(*) FROM (SELECT Ggubun, OutPay, PayGubun, LAG(PayGubun) OVER w AS PrevPay, "
                  "LAG(Ggubun) OVER w AS PrevKind, LAG(No) OVER w AS PrevNo FROM SangpumOut WHERE GDate = :d "
                  "WINDOW w AS (PARTITION BY Gono ORDER BY No)) AS day WHERE Ggubun = '판매' AND OutPay >= 0 "
                  "AND (PrevNo IS NULL OR PrevPay <> PayGubun OR PrevKind <> Ggubun)"),
              date);
    return sales +
           count(
               QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT Gono, GTime, PayGubun FROM Clinic WHERE "
                              "GDate = :d) AS baskets"),
               date) +
           count(QStringLiteral("SELECT count(*) FROM Inout WHERE GDate = :d"), date) +
           count(QStringLiteral("SELECT count(*) FROM \"Cross\" WHERE GDate = :d"), date) +
           count(QStringLiteral("SELECT count(*) FROM InoutChk WHERE OutTime = :d"), date) +
           count(QStringLiteral("SELECT count(*) FROM Pet WHERE SalesDay = :d AND SalesPay <> 0"), date);
}

} // namespace

BookingCounts::Day BookingCounts::of(const QString& date) {
    Day day;
    day.bookings = bookings(date);
    day.returns =
        count(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate = :d AND Ggubun = '판매' AND "
                             "OutPay < 0"),
              date);
    day.payments =
        count(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate = :d AND Ggubun = '입금'"), date);
    day.payouts =
        count(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate = :d AND Ggubun = '지급'"), date);
    return day;
}
