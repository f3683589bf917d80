/*
 * Adds up what bookings change on a customer and hands the sum to RunningTotals, which takes all
 * parts before its one apply().
 */
#include "sales/CustomerChange.h"

#include "sales/VisitRule.h"
#include "store/RunningTotals.h"
#include "store/Table.h"

CustomerChange& CustomerChange::operator+=(const CustomerChange& other) {
    outpay += other.outpay;
    owed += other.owed;
    points += other.points;
    // A later visit date replaces the earlier one, but a change without a visit leaves it
    // standing.
    if (!other.visitDate.isEmpty())
        visitDate = other.visitDate;
    return *this;
}

void CustomerChange::applyTo(TTable& customer) const {
    RunningTotals totals(customer);
    totals.add(QStringLiteral("Outpay"), outpay)
        .add(QStringLiteral("MiPay"), owed)
        .add(QStringLiteral("BonusJanPay"), points);
    if (!visitDate.isEmpty())
        VisitRule::apply(totals, visitDate);
    totals.apply();
}

CustomerChange CustomerChange::reversalOf(const TDataSet& row) {
    CustomerChange r;
    const auto value = [&row](const char* name) {
        const TField* f = row.FindField(QLatin1String(name));
        return f ? f->AsFloat() : 0.0;
    };
    r.outpay = -value("OutPay");
    r.owed = -value("MiPay");
    r.points = -value("BonusPoint");
    // A payment row with InPay 5000 and MiPay 0 gives owed +5000, so the debt rises again by what
    // was paid.
    if (const TField* kind = row.FindField(QStringLiteral("Ggubun"));
        kind && kind->AsString().trimmed() == u"입금")
        r.owed += value("InPay");
    return r;
}
