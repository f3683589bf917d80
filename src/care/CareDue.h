#pragma once
#include <QList>
#include <QString>

// The due list "접종 예정": the latest dose of every pet's item whose next date falls within a period or
// has passed, with the pet's owner and the numbers to remind them at.
class CareDue {
public:
    struct Row {
        qint64 recordNo = 0;
        qint64 petNo = 0;
        QString petName;
        QString kind;
        QString itemName;
        QString lastDate;
        QString nextDate;
        QString gono;
        QString ownerName;
        QString phone;
        QString mobile;
        QString email;
        QString remindDate;
        bool overdue = false; // the next date is before today
    };
    struct Filter {
        QString from;            // first next date of the period ("YYYY-MM-DD")
        QString until;           // last one
        bool withOverdue = true; // also every next date before today
        QString kind;            // one kind of care; empty for all
        QString today;           // what "overdue" is measured against
    };

    // In the order of the next date, then the owner's name. A Korean refusal for dates that are no dates.
    static QList<Row> list(const Filter& filter);
    // The SQL the list runs with its binds; the benchmark measures it against the list.
    static QString sql(const Filter& filter, QVariantList* binds);
};
