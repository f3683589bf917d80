#include "receipts/ClosingSlip.h"

#include "analysis/DailySummary.h"
#include "cashbook/CashBook.h"
#include "receipts/ReceiptColumns.h"
#include "store/Query.h"

namespace {

int count(const QString& sql, const QString& date) {
    TQuery q(QStringLiteral("QrClosing"));
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("d")).SetAsString(date);
    q.Open();
    const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return n;
}

// One booking is what one press of a paying button wrote. A treatment basket's lines share customer,
// clock time and way of paying; the ledger keeps no clock time, so a product sale is a run of the
// customer's rows of the day, in the order they were written, sharing the way of paying (as a reprint
// gathers them).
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

ClosingSlip::Figures ClosingSlip::of(const QString& date) {
    Figures f;
    f.date = date;
    DailySummary::run(date, date);
    TQuery q(QStringLiteral("QrClosing"));
    q.SetSQL(QStringLiteral("SELECT * FROM Temp1 WHERE Gdate = :d"));
    q.ParamByName(QStringLiteral("d")).SetAsString(date);
    q.Open();
    if (!q.Eof()) {
        const auto v = [&](const char* field) { return q.FieldByName(QLatin1String(field)).AsFloat(); };
        f.pet = v("PetPay");
        f.product = v("SangpumPay");
        f.grooming = v("SisulPay");
        f.treatment = v("ClinicPay");
        f.mating = v("CrossPay");
        f.hotel = v("HotelPay");
        f.total = v("TotalPay");
        f.cash = v("CashPay");
        f.card = v("CreditPay");
        f.owed = v("MisuPay");
        f.points = v("PointPay");
    }
    q.Close();

    f.bookings = bookings(date);
    f.returns =
        count(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate = :d AND Ggubun = '판매' AND "
                             "OutPay < 0"),
              date);
    f.payments =
        count(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate = :d AND Ggubun = '입금'"), date);
    f.payouts =
        count(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate = :d AND Ggubun = '지급'"), date);

    const CashBook::Totals day = CashBook::totals(date, date);
    f.cashIncome = day.income;
    f.cashExpense = day.expense;
    const CashBook::Totals upTo = CashBook::totals(QStringLiteral("0000-00-00"), date);
    f.cashBalance = upTo.difference();
    return f;
}

ReceiptDocument ClosingSlip::layout(const Figures& f, int columns, const QString& operatorName,
                                    const QString& printedAt) {
    using C = ReceiptColumns;
    ReceiptDocument doc(columns);
    const int w = doc.columns();
    const auto pair = [&](const QString& label, double value) {
        doc.text(C::leftRight(label, C::amount(value), w));
    };
    const auto counted = [&](const QString& label, int n) {
        doc.text(C::leftRight(label, QStringLiteral("%1건").arg(n), w));
    };
    doc.bold(C::center(QStringLiteral("마감 정산"), w));
    doc.text(C::leftRight(QStringLiteral("영업일"), f.date, w));
    doc.text(C::leftRight(QStringLiteral("인쇄"), printedAt, w));
    if (!operatorName.isEmpty())
        doc.text(C::leftRight(QStringLiteral("담당"), operatorName, w));
    doc.text(C::rule(w));
    pair(QStringLiteral("상품"), f.product);
    pair(QStringLiteral("미용"), f.grooming);
    pair(QStringLiteral("진료"), f.treatment);
    pair(QStringLiteral("호텔"), f.hotel);
    pair(QStringLiteral("교배"), f.mating);
    pair(QStringLiteral("분양"), f.pet);
    doc.bold(C::leftRight(QStringLiteral("매출 합계"), C::amount(f.total), w));
    doc.text(C::rule(w));
    pair(QStringLiteral("현금"), f.cash);
    pair(QStringLiteral("카드"), f.card);
    pair(QStringLiteral("적립금"), f.points);
    pair(QStringLiteral("미수"), f.owed);
    doc.text(C::rule(w));
    counted(QStringLiteral("판매 건수"), f.bookings);
    counted(QStringLiteral("반품"), f.returns);
    counted(QStringLiteral("미수금 입금"), f.payments);
    counted(QStringLiteral("적립금 지급"), f.payouts);
    doc.text(C::rule(w));
    pair(QStringLiteral("출납 수입"), f.cashIncome);
    pair(QStringLiteral("출납 지출"), f.cashExpense);
    pair(QStringLiteral("출납 잔액"), f.cashBalance);
    doc.cut();
    return doc;
}
