/*
 * Looks customers up and starts new ones on the shared DbGomast table. Each look-up selects its
 * index before FindKey(), because the key is matched against the current index, and that index
 * stays set afterwards even when nothing is found. The methods reach the table through table(),
 * which throws a StoreError while there is no data module.
 */
#include "customers/CustomerFile.h"

#include "platform/Clock.h"
#include "store/Dm.h"
#include "store/StoreError.h"

TTable& CustomerFile::table() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    return *Dm->DbGomast;
}

bool CustomerFile::findName(const QString& name) {
    TTable& t = table();
    t.SetIndexName(QStringLiteral("INAME"));
    return t.FindKey({name});
}

bool CustomerFile::findNumber(const QString& gono) {
    TTable& t = table();
    t.SetIndexName(QStringLiteral("IGONO"));
    return t.FindKey({gono});
}

void CustomerFile::appendCustomer(const QString& gono, const QString& name) {
    TTable& t = table();
    // Read once, so FirstDate and LastDate agree even when midnight passes in between.
    const QString today = Clock::todayText();
    t.Append();
    t[QStringLiteral("Gono")].SetAsString(gono);
    t[QStringLiteral("Name")].SetAsString(name);
    t[QStringLiteral("Incount")].SetAsFloat(1);
    t[QStringLiteral("IssueCnt")].SetAsInteger(0);
    t[QStringLiteral("Outpay")].SetAsFloat(0);
    t[QStringLiteral("BonusJanPay")].SetAsFloat(0);
    t[QStringLiteral("MiPay")].SetAsFloat(0);
    t[QStringLiteral("FirstDate")].SetAsString(today);
    t[QStringLiteral("LastDate")].SetAsString(today);
    t[QStringLiteral("Dmto")].SetAsString(QStringLiteral("자택"));
    t[QStringLiteral("Dmyn")].SetAsString(QStringLiteral("발송함"));
    t[QStringLiteral("Nai")].SetAsInteger(0);
}

bool CustomerFile::hasCustomers() {
    TTable& t = table();
    // A closed table answers false and is not asked for rows.
    return t.Active() && !t.IsEmpty();
}
