#include "maintenance/AnniversaryRecalc.h"

#include "maintenance/ConversionError.h"
#include "maintenance/ThisYearAnniversary.h"
#include "store/Catalogue.h"
#include "store/SqlStatement.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

#include <QHash>
#include <optional>
#include <vector>

bool AnniversaryRecalc::isEmptyDate(const QString& text) {
    // Only an exact match counts as empty; a partly filled date goes on to the conversion.
    return text.isEmpty() || text == QStringLiteral("    -  -");
}

void AnniversaryRecalc::applyBirthday(TDataSet& customer, const QString& birthDay, const QString& kind,
                                      int year, TSolarLunar& calendar) {
    if (const std::optional<QString> thisYear = ThisYearAnniversary(birthDay, kind, year, calendar))
        customer.FieldByName(QStringLiteral("ybirthDay")).SetAsString(*thisYear);
    const std::optional<int> age = ageIn(year, birthDay);
    if (!age)
        throw ConversionError(birthDay.left(4));
    customer.FieldByName(QStringLiteral("Nai")).SetAsInteger(*age);
}

void AnniversaryRecalc::applyAnniversary(TDataSet& customer, const QString& marryDay, const QString& kind,
                                         int year, TSolarLunar& calendar) {
    if (const std::optional<QString> thisYear = ThisYearAnniversary(marryDay, kind, year, calendar))
        customer.FieldByName(QStringLiteral("yMarryday")).SetAsString(*thisYear);
}

namespace {
// This year's dates of one run. A lunar month and day falls on the same solar day for every customer who
// keeps it, and each conversion searches for new moons: a shop of 100,000 customers has a few hundred
// distinct lunar dates, each converted once.
class ThisYearDates {
public:
    ThisYearDates(int year, TSolarLunar& calendar) : m_year(year), m_calendar(calendar) {}

    std::optional<QString> of(const QString& date, const QString& kind) {
        if (kind != u"음")
            return ThisYearAnniversary(date, kind, m_year, m_calendar);
        const QString tail = date.mid(4, 6);
        auto known = m_lunar.constFind(tail);
        if (known == m_lunar.cend())
            known = m_lunar.insert(tail, ThisYearAnniversary(date, kind, m_year, m_calendar));
        return *known;
    }

private:
    int m_year;
    TSolarLunar& m_calendar;
    QHash<QString, std::optional<QString>> m_lunar;
};

// One customer's stored dates and the three fields the run writes.
struct CustomerDates {
    qint64 no = 0;
    QString birthDay, bEm, marryDay, mEm;
    QVariant ybirthDay, nai, yMarryday;
};

std::vector<CustomerDates> readDates() {
    std::vector<CustomerDates> rows;
    SqlStatement read;
    read.prepare(QStringLiteral("SELECT No, BirthDay, bEm, MarryDay, mEm, ybirthDay, Nai, yMarryday FROM "
                                "Gomast ORDER BY No"));
    while (read.step())
        rows.push_back({read.int64(0), read.text(1), read.text(2), read.text(3), read.text(4),
                        read.value(5, FieldType::Text), read.value(6, FieldType::Integer),
                        read.value(7, FieldType::Text)});
    read.reset();
    return rows;
}
} // namespace

std::optional<int> AnniversaryRecalc::ageIn(int year, const QString& birthDay) {
    bool ok = false;
    const int born = birthDay.left(4).toInt(&ok);
    return ok ? std::optional<int>(year - born + 1) : std::nullopt;
}

int AnniversaryRecalc::run(TTable& customers, int year, TSolarLunar& calendar,
                           const std::function<void(int done)>& progress) {
    // The dates are read at once and the three fields written by one prepared statement per customer,
    // all in one transaction: the same writes a table object would make, without moving it 100,000
    // times and reading every row back.
    const TableDef* gomast = Catalogue::table(QStringLiteral("Gomast"));
    const FieldDef* ybirthDay = gomast->field(QStringLiteral("ybirthDay"));
    const FieldDef* yMarryday = gomast->field(QStringLiteral("yMarryday"));
    ThisYearDates dates(year, calendar);
    int done = 0;
    customers.DisableControls();
    try {
        TransactionGuard guard;
        std::vector<CustomerDates> rows = readDates();
        SqlStatement write;
        write.prepare(QStringLiteral("UPDATE Gomast SET ybirthDay = ?, Nai = ?, yMarryday = ? WHERE No = ?"));
        for (CustomerDates& row : rows) {
            if (!isEmptyDate(row.birthDay)) {
                try {
                    if (const std::optional<QString> thisYear = dates.of(row.birthDay, row.bEm))
                        row.ybirthDay = Catalogue::fit(*ybirthDay, *thisYear);
                    // A year that is no number ends the group: the age stays.
                    if (const std::optional<int> age = ageIn(year, row.birthDay))
                        row.nai = qlonglong(*age);
                } catch (const ConversionError&) {
                    // The rest of the birthday group is skipped for this customer.
                }
            }
            if (!isEmptyDate(row.marryDay)) {
                try {
                    if (const std::optional<QString> thisYear = dates.of(row.marryDay, row.mEm))
                        row.yMarryday = Catalogue::fit(*yMarryday, *thisYear);
                } catch (const ConversionError&) {
                }
            }
            write.bindAll({row.ybirthDay, row.nai, row.yMarryday, row.no});
            write.run();
            ++done;
            if (progress)
                progress(done);
        }
        guard.commit();
    } catch (...) {
        customers.EnableControls();
        customers.Refresh();
        throw;
    }
    customers.EnableControls();
    // The table shows the new dates and stands after its last customer, as a walk through it would.
    customers.Refresh();
    customers.Last();
    customers.Next();
    return done;
}
