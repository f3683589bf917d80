#pragma once
#include <QString>

// One dose a pet was given (a row of PetCare): given here by a treatment, or typed for one given
// elsewhere (Place names where).
struct CareRecord {
    qint64 no = 0;
    qint64 petNo = 0;
    QString kind;
    QString itemName;
    QString date;
    QString dose;
    QString lotNo;
    QString givenBy;
    QString nextDate;
    QString place;
    bool latest = false;
    QString remindDate;
    QString remindWay;
    QString note;
};
