/*
 * Turns one booking date into the texts a row stores and writes them by field name, so tables with
 * different columns share one path. of() builds the values and writeTo() places them, asking
 * dateFieldOf() where the date belongs.
 */
#include "sales/BookingDates.h"

#include "platform/Clock.h"
#include "platform/CommonFunctions.h"
#include "store/Table.h"

BookingDates BookingDates::of(const QString& date) {
    BookingDates d;
    d.GDate = date;
    // Cut as text, so "2024-05-03" gives "2024-05", while the weekday below needs a real date and
    // is parsed.
    d.GMonth = date.left(7);
    d.GTime = Clock::now().time().toString(QStringLiteral("hh:mm"));
    d.GWeek = WeekdayName(QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd")));
    return d;
}

QString BookingDates::dateFieldOf(const TTable& table) {
    if (table.FindField(QStringLiteral("GDate")))
        return QStringLiteral("GDate");
    // The name is matched without its ".db" ending and in any case, so "hotel.DB" finds the
    // "Hotel" entry.
    QString name = table.TableName();
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    // A boarding row carries its planned departure in OutTime, a finished stay its real one.
    const std::pair<const char*, const char*> others[] = {
        {"Pet", "SalesDay"}, {"InoutChk", "OutTime"}, {"Hotel", "InTime"}};
    for (const auto& [table_, field] : others)
        if (name.compare(QLatin1String(table_), Qt::CaseInsensitive) == 0)
            return QLatin1String(field);
    return QString();
}

void BookingDates::writeTo(TTable& table) const {
    const QString dateField = dateFieldOf(table);
    if (!dateField.isEmpty())
        table[dateField].SetAsString(GDate);
    const std::pair<const char*, const QString*> rest[] = {
        {"GMonth", &GMonth}, {"GTime", &GTime}, {"GWeek", &GWeek}};
    // A column the table lacks is skipped without an error.
    for (const auto& [name, value] : rest)
        if (TField* f = table.FindField(QLatin1String(name)))
            f->SetAsString(*value);
}
