#pragma once
#include "care/CareDue.h"

#include <QList>
#include <QString>

// The due list as reminders: one recipient per owner (an owner with two pets due hears once), the text
// they are sent, and the sending recorded on every record it reminded of. A reminder is information, so
// it goes to every owner with a number or an address, consent to advertising aside.
class CareReminders {
public:
    struct Owner {
        QString gono;
        QString name;
        QString phone;
        QString mobile;
        QString email;
        QList<qint64> records;
    };

    // In the order of the list, each owner where their first row is.
    static QList<Owner> owners(const QList<CareDue::Row>& rows);
    // "[누빅펫샵] 반려동물의 예방접종(구충) 예정일이 다가왔습니다. 방문해 주세요.": the
    // shop and what is due, without the pets' names (one text goes to every owner).
    static QString text(const QString& shopName);
    // Records the sending on every record of the owners given ("SMS" or "메일"), at the moment.
    static void recordSent(const QList<Owner>& sentTo, const QString& way, const QString& moment);
};
