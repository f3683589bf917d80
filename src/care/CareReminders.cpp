/*
 * Gathers due rows into one recipient per customer number and, once the reminders are out, marks
 * the records behind them.
 */
#include "care/CareReminders.h"

#include "care/CareRecords.h"
#include "store/TransactionGuard.h"

#include <QHash>

QList<CareReminders::Owner> CareReminders::owners(const QList<CareDue::Row>& rows) {
    QList<Owner> all;
    QHash<QString, qsizetype> at;
    for (const CareDue::Row& row : rows) {
        auto found = at.constFind(row.gono);
        if (found == at.constEnd()) {
            // The position is noted before the append, so it is the index the new owner is about
            // to take.
            found = at.insert(row.gono, all.size());
            all << Owner{row.gono, row.ownerName, row.phone, row.mobile, row.email, {}};
        }
        all[*found].records << row.recordNo;
    }
    return all;
}

QString CareReminders::text(const QString& shopName) {
    return QStringLiteral("[%1] 반려동물의 예방접종(구충) 예정일이 다가왔습니다. 방문해 주세요.")
        .arg(shopName.trimmed());
}

void CareReminders::recordSent(const QList<Owner>& sentTo, const QString& way, const QString& moment) {
    // An exception part way leaves commit() unreached: the marks of one sending belong to one
    // transaction.
    TransactionGuard guard;
    for (const Owner& owner : sentTo)
        for (qint64 record : owner.records)
            CareRecords::markReminded(record, way, moment);
    guard.commit();
}
