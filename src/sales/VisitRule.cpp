/*
 * Puts the conditional visit count and the raising of the last date into one customer update.
 */
#include "sales/VisitRule.h"

#include "store/RunningTotals.h"

void VisitRule::apply(RunningTotals& customer, const QString& visitDate) {
    const QString lastDate = QStringLiteral("LastDate");
    customer.addIfBefore(QStringLiteral("Incount"), 1, lastDate, visitDate).raiseDate(lastDate, visitDate);
}
