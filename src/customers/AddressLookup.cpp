/*
 * Finds postal code rows by a part of the town name and turns a chosen row into address lines.
 * search() leaves the query open on the hits with its headings set for display, and addressOf()
 * then reads the current row of that query.
 */
#include "customers/AddressLookup.h"

#include "customers/CustomerSearch.h"
#include "store/LikePattern.h"
#include "store/Query.h"

#include <QStringList>

bool AddressLookup::search(TQuery& query, const QString& word) {
    query.Close();
    query.SetSQL(
        QStringLiteral("SELECT Num, Zipcode, Sido, Gugun, Dong, Ri, iland, Bunji, abulk FROM Zipcode "
                       "WHERE Dong LIKE :word ESCAPE '\\' ORDER BY Num"));
    // The ESCAPE clause names the backslash, so a % or _ escaped with it in the pattern matches as
    // a plain character.
    query.ParamByName(QStringLiteral("word")).SetAsString(LikePattern::contains(word));
    query.Open();
    if (query.IsEmpty()) {
        query.Close();
        return false;
    }
    const struct {
        const char* field;
        const char* label;
    } columns[] = {{"Zipcode", "우편번호"}, {"Sido", "시도"},       {"Gugun", "시군구"},
                   {"Dong", "읍면동"},      {"Ri", "리"},           {"iland", "도서"},
                   {"Bunji", "번지"},       {"abulk", "대량발송처"}};
    for (const auto& c : columns)
        query.FieldByName(QLatin1String(c.field)).SetDisplayLabel(QString::fromUtf8(c.label));
    query.FieldByName(QStringLiteral("Num")).SetVisible(false);
    return true;
}

AddressLookup::Address AddressLookup::addressOf(const TDataSet& row) {
    QStringList parts;
    // Each part is trimmed before the test, so one made of blanks is dropped too: "서울", "강남구",
    // "역삼동" with Ri and iland empty give "서울 강남구 역삼동". Bunji is not part of the line.
    for (const char* field : {"Sido", "Gugun", "Dong", "Ri", "iland"}) {
        const QString part = row.FieldByName(QLatin1String(field)).AsString().trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    Address a;
    a.line1 = parts.join(QLatin1Char(' '));
    a.line2 = row.FieldByName(QStringLiteral("abulk")).AsString();
    a.postCode = row.FieldByName(QStringLiteral("Zipcode")).AsString();
    return a;
}
