#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDataSet;

// One row of the recipient list: the name and the two numbers as they will be sent.
struct Recipient {
    QString name;
    QString mobile;
    QString phone;
    bool ticked = true;
    QString gono; // the customer's number where the row is a customer's: whose consent to advertising counts

    // A recipient from a record's raw fields, or nothing when neither number is usable. The name loses
    // its blanks, ":" and ";" (they would break the batch text) and is "성명없음" when nothing is left; a
    // number keeps its digits only; a mobile needs 10 digits starting "01", a phone 9 digits starting "0".
    static std::optional<Recipient> fromRecord(const QString& name, const QString& phone,
                                               const QString& mobile);
    static QString cleanName(const QString& name);
    static QString digits(const QString& number);
    static QString validMobile(const QString& number);
    static QString validPhone(const QString& number);

    // Where the message window reads its recipients: 1 the analysis browser's customer rows (Name, Tel11,
    // Tel12, Tel13, Handphone), 2 the reservation list (gName, Tel, HandPhone).
    enum class Source { Customers = 1, Reservations = 2 };
    // Every usable recipient of the data set from its first row; `progress` hears the row number.
    static QList<Recipient> readAll(TDataSet& rows, Source source,
                                    const std::function<void(int row)>& progress = {});
};
