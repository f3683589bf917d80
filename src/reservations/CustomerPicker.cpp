#include "reservations/CustomerPicker.h"

#include "store/Dm.h"
#include "store/LikePattern.h"
#include "store/StoreError.h"

namespace {
void label(TQuery& q, const char* field, const char* text) {
    if (TField* f = q.FindField(QLatin1String(field)))
        f->SetDisplayLabel(QString::fromUtf8(text));
}
} // namespace

TQuery& CustomerPicker::results() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    return *Dm->QrTotal;
}

TQuery& CustomerPicker::find(const QString& namePart) {
    TQuery& q = results();
    q.Close();
    // The number as second sort key gives customers of the same name a fixed order.
    q.SetSQL(
        QStringLiteral("SELECT gono, Name, Tel1, HandPhone FROM Gomast WHERE Name LIKE :name ESCAPE '\\' "
                       "ORDER BY Name, gono"));
    q.ParamByName(QStringLiteral("name")).SetAsString(LikePattern::contains(namePart));
    q.Open();
    label(q, "gono", "고객번호");
    label(q, "Name", "성명");
    label(q, "Tel1", "전화번호");
    label(q, "HandPhone", "이동전화");
    return q;
}

// Does nothing without a data module, where results() throws, so it suits clean-up after a failed
// search.
void CustomerPicker::close() {
    if (Dm)
        Dm->QrTotal->Close();
}
