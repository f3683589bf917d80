/*
 * Gathers the figures of one business day and sets them out as a slip for the receipt printer.
 * of() does the reading, from the daily summary, the booking counts and the cash book, and returns
 * plain numbers. layout() only formats: it takes those numbers, the operator and the print time as
 * arguments and reads nothing itself, so the same input gives the same slip. The pieces are
 * appended in printing order and end with the cut; no drawer pulse is added.
 */
#include "receipts/ClosingSlip.h"

#include "analysis/BookingCounts.h"
#include "analysis/DailySummary.h"
#include "cashbook/CashBook.h"
#include "receipts/ReceiptColumns.h"

ClosingSlip::Figures ClosingSlip::of(const QString& date) {
    Figures f;
    f.date = date;
    // The range starts and ends on the same date, so the result is looked up under that date. A
    // day without an entry yields an empty set of sums, from which each value() below reads 0.
    const DailySummary::Sums day = DailySummary::sums(date, date).value(date);
    f.pet = day.value(QStringLiteral("PetPay"));
    f.product = day.value(QStringLiteral("SangpumPay"));
    f.grooming = day.value(QStringLiteral("SisulPay"));
    f.treatment = day.value(QStringLiteral("ClinicPay"));
    f.mating = day.value(QStringLiteral("CrossPay"));
    f.hotel = day.value(QStringLiteral("HotelPay"));
    f.total = day.value(QStringLiteral("TotalPay"));
    f.cash = day.value(QStringLiteral("CashPay"));
    f.card = day.value(QStringLiteral("CreditPay"));
    f.owed = day.value(QStringLiteral("MisuPay"));
    f.points = day.value(QStringLiteral("PointPay"));

    const BookingCounts::Day counts = BookingCounts::of(date);
    f.bookings = counts.bookings;
    f.returns = counts.returns;
    f.payments = counts.payments;
    f.payouts = counts.payouts;

    const CashBook::Totals cash = CashBook::totals(date, date);
    f.cashIncome = cash.income;
    f.cashExpense = cash.expense;
    // Income and expense above cover the day alone, but the balance is cumulative: income less
    // expense from a lower bound that sorts before any real date up to and including this one. A
    // day with 50,000 in and 20,000 out can therefore still show a balance of 300,000.
    f.cashBalance = CashBook::totals(QStringLiteral("0000-00-00"), date).difference();
    return f;
}

ReceiptDocument ClosingSlip::layout(const Figures& f, int columns, const QString& operatorName,
                                    const QString& printedAt) {
    using C = ReceiptColumns;
    ReceiptDocument doc(columns);
    const int w = doc.columns();
    // Both helpers fill the line to exactly w columns, so the figures line up at the right edge
    // whatever the label's length.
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
