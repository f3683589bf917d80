/*
 * Reads fields straight from the current row of the shared customer table, so the answers change
 * as soon as that row moves. Without a usable row the readers fall back to an empty string or 0.
 */
#include "devices/CardCustomer.h"

#include "store/Dm.h"
#include "store/RunningTotals.h"
#include "store/Table.h"

namespace {
TTable& customers() {
    return *Dm->DbGomast;
}
} // namespace

bool CardCustomer::exists() {
    // Dm must be tested first, because customers() dereferences it.
    return Dm && customers().Active() && !customers().IsEmpty();
}

QString CardCustomer::gono() {
    return exists() ? customers()[QStringLiteral("Gono")].AsString() : QString();
}

QString CardCustomer::name() {
    return exists() ? customers()[QStringLiteral("Name")].AsString() : QString();
}

int CardCustomer::issueCnt() {
    return exists() ? customers()[QStringLiteral("IssueCnt")].AsInteger() : 0;
}

double CardCustomer::bonus() {
    return exists() ? customers()[QStringLiteral("BonusJanPay")].AsFloat() : 0;
}

void CardCustomer::postIssue(const QString& gono) {
    RunningTotals(customers(), QStringLiteral("Gono"), gono).add(QStringLiteral("IssueCnt"), 1).apply();
}

QString CardCustomer::padded(qint64 number, int width) {
    // Pads but never cuts: 12 at width 5 gives "00012", while 123456 at width 5 stays "123456".
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}
