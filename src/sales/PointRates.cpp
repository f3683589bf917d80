/*
 * Finds a point rate by joining two name parts, one for the way of paying and one for the kind of
 * booking, and reading that field of the settings row.
 */
#include "sales/PointRates.h"

#include "store/Dm.h"
#include "store/StoreError.h"

QString PointRates::fieldName(Kind kind, bool cash) {
    const QString prefix = cash ? QStringLiteral("Cash") : QStringLiteral("Credit");
    switch (kind) {
    case Kind::Sale:
        return prefix + QStringLiteral("Sale");
    case Kind::Grooming:
        return prefix + QStringLiteral("Sisul");
    case Kind::Treatment:
        return prefix + QStringLiteral("Clinic");
    case Kind::Hotel:
        return prefix + QStringLiteral("Hotel");
    case Kind::Mating:
        return prefix + QStringLiteral("Cross");
    }
    return QString();
}

double PointRates::rate(Kind kind, PayKind pay) {
    // Must come first: isCash() is false for points, owed and payout, which would otherwise take
    // the card rate.
    if (!PaymentKind::earnsByRate(pay))
        return 0;
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    TTable& setup = *Dm->DbSetup;
    if (setup.IsEmpty())
        return 0;
    return setup[fieldName(kind, PaymentKind::isCash(pay))].AsFloat();
}
