/*
 * Turns raw name and number fields into recipients whose numbers are plain digits. readAll() walks
 * a data set and passes each record to fromRecord(), which cleans the name, checks both numbers
 * and drops the record when neither passes. The cursor of the caller's data set is moved for the
 * pass and put back afterwards.
 */
#include "messaging/Recipient.h"

#include "store/DataSet.h"
#include "store/Field.h"

#include <QSignalBlocker>

std::optional<Recipient> Recipient::fromRecord(const QString& name, const QString& phone,
                                               const QString& mobile) {
    Recipient r;
    r.name = cleanName(name);
    // A number that fails its check becomes empty, so one good number keeps the recipient: phone
    // "123" with mobile "010-1234-5678" gives an empty phone and "01012345678".
    r.phone = validPhone(phone);
    r.mobile = validMobile(mobile);
    if (r.phone.isEmpty() && r.mobile.isEmpty())
        return std::nullopt;
    return r;
}

QString Recipient::cleanName(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (QChar ch : name)
        if (!ch.isSpace() && ch != u':' && ch != u';')
            clean += ch;
    return clean.isEmpty() ? QStringLiteral("성명없음") : clean;
}

QString Recipient::digits(const QString& number) {
    QString kept;
    kept.reserve(number.size());
    for (QChar ch : number)
        if (ch >= u'0' && ch <= u'9')
            kept += ch;
    return kept;
}

QString Recipient::validMobile(const QString& number) {
    const QString d = digits(number);
    return d.size() >= 10 && d.startsWith(QLatin1String("01")) ? d : QString();
}

QString Recipient::validPhone(const QString& number) {
    const QString d = digits(number);
    return d.size() >= 9 && d.startsWith(u'0') ? d : QString();
}

QList<Recipient> Recipient::readAll(TDataSet& rows, Source source, const std::function<void(int)>& progress) {
    QList<Recipient> list;
    if (!rows.Active())
        return list;
    const bool customers = source == Source::Customers;
    TField& name = rows.FieldByName(customers ? QStringLiteral("Name") : QStringLiteral("gName"));
    TField& mobile = rows.FieldByName(customers ? QStringLiteral("Handphone") : QStringLiteral("HandPhone"));
    // The fields of the other source stay null; the loop dereferences them only under the same
    // test of `customers`.
    TField* tel = customers ? nullptr : &rows.FieldByName(QStringLiteral("Tel"));
    TField* tel1 = customers ? &rows.FieldByName(QStringLiteral("Tel11")) : nullptr;
    TField* tel2 = customers ? &rows.FieldByName(QStringLiteral("Tel12")) : nullptr;
    TField* tel3 = customers ? &rows.FieldByName(QStringLiteral("Tel13")) : nullptr;
    // This field may be missing: the loop checks the pointer, and the recipients then carry no
    // customer number.
    TField* gono = customers ? rows.FindField(QStringLiteral("Gono")) : nullptr;
    list.reserve(rows.RecordCount());
    // Detached from the grids that show the rows for the pass, and back on the row they show afterwards.
    const QSignalBlocker quiet(&rows);
    const int shown = rows.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString phone =
            customers ? tel1->AsString() + tel2->AsString() + tel3->AsString() : tel->AsString();
        if (auto r = fromRecord(name.AsString(), phone, mobile.AsString())) {
            if (gono)
                r->gono = gono->AsString();
            list << *r;
        }
        // Skipped records are reported too, so progress follows the rows and not the size of the
        // list.
        if (progress)
            progress(rows.RecNo());
    }
    if (shown > 0)
        rows.SetRecNo(shown);
    return list;
}
