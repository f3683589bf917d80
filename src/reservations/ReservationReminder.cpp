#include "reservations/ReservationReminder.h"

#include "platform/Clock.h"
#include "store/Dm.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QPointer>

// Three ranges of the Yeyak index, each a seek: the rest of the first day from now's time, the whole days in
// between (a lead of more than a day), and the last day up to the end's time. On a single day the first
// range runs up to the end's time and the last one is empty. Times below "00:00" (the empty mask text)
// are never due. Date and time compare letter case aside, as the index does.
QString ReservationReminder::checkSql() {
    const auto date = [](const char* op, const char* value) {
        return SqlDialect::nocaseCompare(QStringLiteral("YDate"), QLatin1String(op), QLatin1String(value));
    };
    const auto time = [](const char* op, const char* value) {
        return SqlDialect::nocaseCompare(QStringLiteral("YTime"), QLatin1String(op), QLatin1String(value));
    };
    return QStringLiteral(
               "SELECT 1 FROM Yeyak WHERE (%1 AND %2 AND %3) OR (%4 AND %5 AND %6) OR (%7 AND %8 AND "
               "%9) LIMIT 1")
        .arg(date("=", "?1"), time(">=", "?3"), time("<", "?5"), date(">", "?1"), date("<", "?2"),
             time(">=", "'00:00'"), date("=", "?2"), time(">=", "?6"), time("<", "?4"));
}

namespace {
// The prepared check, kept by the data module: prepared once per connection and finalized with the
// module, before the connection can close.
class PreparedCheck : public QObject {
public:
    explicit PreparedCheck(QObject* owner) : QObject(owner) {
        m_statement.prepare(ReservationReminder::checkSql());
    }
    SqlStatement& statement() { return m_statement; }

private:
    SqlStatement m_statement;
};

SqlStatement& checkStatement() {
    static QPointer<PreparedCheck> kept;
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    if (!kept || kept->parent() != Dm)
        kept = new PreparedCheck(Dm);
    return kept->statement();
}

QString dateText(const QDateTime& moment) {
    return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const QDateTime& moment) {
    return moment.time().toString(QStringLiteral("HH:mm"));
}
} // namespace

int ReservationReminder::leadMinutes(int alim) {
    return alim > 0 ? alim : 30;
}

int ReservationReminder::storedAlim() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    TTable& setup = *Dm->DbSetup;
    if (!setup.Active() || setup.IsEmpty())
        return 0;
    return setup.FieldByName(QStringLiteral("Alim")).AsInteger();
}

bool ReservationReminder::due() {
    return dueAt(Clock::now(), leadMinutes(storedAlim()));
}

QVariantList ReservationReminder::checkParameters(const QDateTime& from, const QDateTime& until) {
    const bool oneDay = from.date() == until.date();
    return {dateText(from),
            dateText(until),
            timeText(from),
            timeText(until),
            oneDay ? timeText(until) : QStringLiteral("24:00"),
            oneDay ? timeText(until) : QStringLiteral("00:00")};
}

bool ReservationReminder::dueAt(const QDateTime& now, int lead) {
    const QDateTime from(now.date(), QTime(now.time().hour(), now.time().minute()));
    const QDateTime until = from.addSecs(qint64(lead) * 60);
    SqlStatement& st = checkStatement();
    st.bindAll(checkParameters(from, until));
    const bool found = st.step();
    st.reset();
    return found;
}
