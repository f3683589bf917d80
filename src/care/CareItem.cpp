/*
 * Works out when the next dose falls due and keeps the rule behind it in the CareItem table under
 * the treatment code. save() refuses what problem() objects to and then replaces the row, find()
 * reads it back, and nextDue() applies it to a date.
 */
#include "care/CareItem.h"

#include "platform/Refusal.h"
#include "store/SqlStatement.h"

#include <QDate>

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
}

QString CareItem::unitText(Unit unit) {
    return unit == Unit::Days ? QStringLiteral("일") : QStringLiteral("개월");
}

std::optional<CareItem::Unit> CareItem::unitOf(const QString& text) {
    const QString t = text.trimmed();
    if (t == QStringLiteral("일"))
        return Unit::Days;
    if (t == QStringLiteral("개월"))
        return Unit::Months;
    return std::nullopt;
}

QString CareItem::nextDue(const QString& given, int doseNumber) const {
    const QDate date = QDate::fromString(given, DateFormat);
    if (!date.isValid())
        return QString();
    // With 3 doses 14 days apart, dose 1 given 2026-03-02 is followed on 2026-03-16. Dose 3 is no
    // longer below the series and takes the interval.
    if (series > 0 && seriesDays > 0 && doseNumber < series)
        return date.addDays(seriesDays).toString(DateFormat);
    // A course with a series but no interval ends here: its last dose has no next date.
    if (every <= 0)
        return QString();
    // addMonths stops at the end of a shorter month: one month after 2026-01-31 is 2026-02-28.
    return (unit == Unit::Days ? date.addDays(every) : date.addMonths(every)).toString(DateFormat);
}

std::optional<CareItem> CareItem::find(int code) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT \"Kind\", \"Every\", \"Unit\", \"Series\", \"SeriesDays\", \"Dose\" "
                              "FROM \"CareItem\" WHERE \"Code\" = ?"));
    st.bindAll({code});
    std::optional<CareItem> item;
    if (st.step()) {
        // A stored unit text that is neither of the two is read as months.
        item = CareItem{code,
                        st.text(0),
                        int(st.int64(1)),
                        unitOf(st.text(2)).value_or(Unit::Months),
                        int(st.int64(3)),
                        int(st.int64(4)),
                        st.text(5)};
    }
    st.reset();
    return item;
}

QString CareItem::problem(const CareItem& item) {
    if (item.every < 0 || item.series < 0 || item.seriesDays < 0 || item.every > 120 * 31 ||
        item.seriesDays > 365 || item.series > 10)
        return QStringLiteral("접종 간격을 바르게 입력하세요.");
    if (item.series > 0 && item.seriesDays == 0)
        return QStringLiteral("기초접종 간격(일)을 입력하세요.");
    // Either one is enough: a series without an interval passes.
    if (item.every == 0 && item.series == 0)
        return QStringLiteral("다음 접종까지의 간격을 입력하세요.");
    return QString();
}

void CareItem::save(const CareItem& item) {
    if (const QString why = problem(item); !why.isEmpty())
        throw Refusal(why);
    // The old row goes after the check, so a refused item leaves the stored one as it was.
    remove(item.code);
    SqlStatement st;
    st.prepare(
        QStringLiteral("INSERT INTO \"CareItem\" (\"Code\", \"Kind\", \"Every\", \"Unit\", \"Series\", "
                       "\"SeriesDays\", \"Dose\") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    st.bindAll(
        {item.code, item.kind, item.every, unitText(item.unit), item.series, item.seriesDays, item.dose});
    st.run();
}

void CareItem::remove(int code) {
    SqlStatement st;
    st.prepare(QStringLiteral("DELETE FROM \"CareItem\" WHERE \"Code\" = ?"));
    st.bindAll({code});
    st.run();
}
