#include "ReservationReminder.h"

#include "platform/Clock.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QPointer>

// The range on YDate lets the Yeyak index find the one or two days; the rest is read from the index
// entries. COLLATE NOCASE matches the collation of the index.
const char* const ReservationReminder::CheckSql =
    "SELECT 1 FROM Yeyak WHERE YDate COLLATE NOCASE BETWEEN ?1 AND ?2 AND YTime >= '00:00' "
    "AND (YDate > ?1 OR YTime >= ?3) AND (YDate < ?2 OR YTime < ?4) LIMIT 1";

namespace {
// The prepared check, kept by the data module: prepared once per connection and finalized with the
// module, before the connection can close.
class PreparedCheck : public QObject {
public:
    explicit PreparedCheck(QObject* owner) : QObject(owner) {
        m_statement.prepare(QString::fromLatin1(ReservationReminder::CheckSql));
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

bool ReservationReminder::dueAt(const QDateTime& now, int lead) {
    const QDateTime from(now.date(), QTime(now.time().hour(), now.time().minute()));
    const QDateTime until = from.addSecs(qint64(lead) * 60);
    SqlStatement& st = checkStatement();
    st.bindAll({dateText(from), dateText(until), timeText(from), timeText(until)});
    const bool found = st.step();
    st.reset();
    return found;
}
