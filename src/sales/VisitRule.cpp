#include "VisitRule.h"

#include "store/Table.h"

bool VisitRule::apply(TTable& customer, const QString& visitDate) {
    TField& last = customer[QStringLiteral("LastDate")];
    if (!counts(last.AsString().trimmed(), visitDate))
        return false;
    TField& count = customer[QStringLiteral("Incount")];
    count.SetAsFloat(count.AsFloat() + 1);
    last.SetAsString(visitDate);
    return true;
}
