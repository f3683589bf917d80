#include "maintenance/AnniversaryRecalc.h"

#include "maintenance/ConversionError.h"
#include "maintenance/ThisYearAnniversary.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

bool AnniversaryRecalc::isEmptyDate(const QString& text) {
    return text.isEmpty() || text == QStringLiteral("    -  -");
}

void AnniversaryRecalc::applyBirthday(TDataSet& customer, const QString& birthDay, const QString& kind,
                                      int year, TSolarLunar& calendar) {
    if (const std::optional<QString> thisYear = ThisYearAnniversary(birthDay, kind, year, calendar))
        customer.FieldByName(QStringLiteral("ybirthDay")).SetAsString(*thisYear);
    bool ok = false;
    const int born = birthDay.left(4).toInt(&ok);
    if (!ok)
        throw ConversionError(birthDay.left(4));
    customer.FieldByName(QStringLiteral("Nai")).SetAsInteger(year - born + 1);
}

void AnniversaryRecalc::applyAnniversary(TDataSet& customer, const QString& marryDay, const QString& kind,
                                         int year, TSolarLunar& calendar) {
    if (const std::optional<QString> thisYear = ThisYearAnniversary(marryDay, kind, year, calendar))
        customer.FieldByName(QStringLiteral("yMarryday")).SetAsString(*thisYear);
}

int AnniversaryRecalc::run(TTable& customers, int year, TSolarLunar& calendar,
                           const std::function<void(int done)>& progress) {
    int done = 0;
    customers.DisableControls();
    try {
        TransactionGuard guard;
        customers.First();
        while (!customers.Eof() && !customers.IsEmpty()) {
            customers.Edit();
            const QString birthDay = customers[QStringLiteral("BirthDay")].AsString();
            if (!isEmptyDate(birthDay)) {
                try {
                    applyBirthday(customers, birthDay, customers[QStringLiteral("bEm")].AsString(), year,
                                  calendar);
                } catch (const ConversionError&) {
                    // The rest of the birthday group is skipped for this customer.
                }
            }
            const QString marryDay = customers[QStringLiteral("MarryDay")].AsString();
            if (!isEmptyDate(marryDay)) {
                try {
                    applyAnniversary(customers, marryDay, customers[QStringLiteral("mEm")].AsString(), year,
                                     calendar);
                } catch (const ConversionError&) {
                }
            }
            customers.Post();
            ++done;
            if (progress)
                progress(done);
            customers.Next();
        }
        guard.commit();
    } catch (...) {
        customers.EnableControls();
        throw;
    }
    customers.EnableControls();
    return done;
}
