/*
 * Keeps the treatments of a visit as rows of Clinictmp and books them together. Changes go through
 * the table component, while the total and the list for booking are read by SQL from the stored
 * rows, so a line has to be posted before either can see it. Booking copies the lines, then adds
 * the clinic rows, the health records and the emptying to one Booking.
 */
#include "sales/TreatmentBasket.h"

#include "care/CareRecords.h"
#include "sales/Booking.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"

namespace {
TTable& basket() {
    return *TDm::current().DbClinictmp;
}

struct Line {
    int code = 0;
    QString name;
    double price = 0;
    QString note;
};

QList<Line> basketLines() {
    QList<Line> lines;
    SqlStatement st;
    st.prepare(QStringLiteral(
        "SELECT \"Code\", \"ClinicName\", \"OutPay\", \"Bigo\" FROM \"Clinictmp\" ORDER BY \"No\""));
    while (st.step())
        lines << Line{int(st.int64(0)), st.text(1), st.real(2), st.text(3)};
    // Ends the read before the caller goes on to change the same table.
    st.reset();
    return lines;
}

// The line being changed: edited and posted at once, so the total below reads it.
template <class Change> bool changeLine(Change change) {
    TTable& b = basket();
    if (!b.Active() || b.IsEmpty())
        return false;
    b.Edit();
    change(b);
    b.Post();
    return true;
}
} // namespace

bool TreatmentBasket::addCurrentItem() {
    TTable& items = *TDm::current().DbClinicStyle;
    if (!items.Active() || items.IsEmpty())
        return false;
    TTable& b = basket();
    // Settles a line still in edit before a new one is appended.
    b.CheckBrowseMode();
    b.Append();
    b[QStringLiteral("Code")].SetAsInteger(items[QStringLiteral("Code")].AsInteger());
    b[QStringLiteral("ClinicName")].SetAsString(items[QStringLiteral("ClinicName")].AsString());
    // The price is copied into the line, so setPrice() changes this visit's charge and leaves the
    // price list as it is.
    b[QStringLiteral("OutPay")].SetAsFloat(items[QStringLiteral("OutPay")].AsFloat());
    b.Post();
    return true;
}

bool TreatmentBasket::setPrice(double price) {
    return changeLine([price](TTable& b) { b[QStringLiteral("OutPay")].SetAsFloat(price); });
}

bool TreatmentBasket::setNote(const QString& note) {
    return changeLine([&note](TTable& b) { b[QStringLiteral("Bigo")].SetAsString(note); });
}

bool TreatmentBasket::removeLine() {
    TTable& b = basket();
    if (!b.Active() || b.IsEmpty())
        return false;
    b.Delete();
    return true;
}

double TreatmentBasket::total() {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT SUM(\"OutPay\") FROM \"Clinictmp\""));
    // SUM over no rows still returns one row, holding NULL, so an empty basket needs the null
    // check to give 0.
    const double sum = st.step() && !st.isNull(0) ? st.real(0) : 0.0;
    st.reset();
    return sum;
}

bool TreatmentBasket::isEmpty() {
    return basket().RecordCount() == 0;
}

void TreatmentBasket::empty() {
    TTable& b = basket();
    // A half-typed line is dropped rather than posted, as the whole table is cleared next.
    if (b.State() != DataSetState::Browse)
        b.Cancel();
    b.EmptyTable();
}

bool TreatmentBasket::book(PayKind kind, const QString& date, const QString& petName, const QString& staff) {
    TTable& b = basket();
    // Must precede basketLines(), which reads stored rows and would miss an unposted line.
    b.CheckBrowseMode();
    const QList<Line> lines = basketLines();
    if (lines.isEmpty())
        return false;
    Booking booking(PostingRules::Screen::Treatment, kind, date);
    // Treatments take no part payment, so each line's price is passed as received too; an owed
    // booking ignores that and puts the price in MiPay.
    for (const Line& line : lines)
        booking.appendRow(*TDm::current().DbClinic, {.price = line.price, .received = line.price},
                          {{QStringLiteral("PetName"), petName},
                           {QStringLiteral("Damdang"), staff},
                           {QStringLiteral("Code"), line.code},
                           {QStringLiteral("ClinicName"), line.name},
                           {QStringLiteral("Bigo"), line.note}});
    // A care item booked is a dose given: the pet's health record follows in the same transaction.
    booking.alsoWrite([lines, date, petName, staff](const QString& gono) {
        // The lines and texts are captured by value, so this step does not depend on the basket,
        // which the same booking empties.
        for (const Line& line : lines)
            CareRecords::recordTreatment(gono, petName, line.code, line.name, date, staff);
    });
    booking.emptyTable(b);
    booking.post();
    return true;
}
