#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

// Small text and date functions shared by the customer, booking and card screens. Positions and
// lengths are counted in CP949 bytes from 1, the way the shop's texts have always been measured
// (a Hangul syllable is two bytes; a character CP949 cannot hold counts as one byte).

// The weekday as the one syllable every booking stores: "일" (Sunday) to "토" (Saturday);
// empty for an invalid date.
QString WeekdayName(const QDate& date);

// The text without any occurrence of part (thousands separators, the "-" of dates, blanks).
QString StrRemoveAll(const QString& text, const QString& part);

// count bytes from byte position from (clamped into 1 .. the byte length); empty when the range
// reaches past the end or count is negative. A character only partly inside the range is left
// out, so the result never exceeds count bytes and never holds half a Hangul syllable.
QString StrCopySafe(const QString& text, int from, int count);

// Byte position (from 1) of the n-th occurrence of part, occurrences counted without overlap;
// 0 when there are fewer than n, when n < 1 or when part is empty.
int StrFindNth(const QString& text, const QString& part, int n);

// True when the text, blanks removed, is a real date written "YYYY-MM-DD".
bool IsDateText(const QString& text);

struct ResidentNumberInfo {
    bool valid = false;
    QString sex;       // "남" or "여"; empty when invalid
    QString birthDate; // "YYYY-MM-DD"; empty when invalid
    int age = 0;       // Korean count: this year - birth year + 1; 0 when invalid
};

// Checks a resident registration number "YYMMDD-NNNNNNN" (blanks ignored) by its check digit.
ResidentNumberInfo CheckResidentNumber(const QString& text);

// The text as bytes for the card printers, which print Johab Hangul: every Hangul syllable becomes
// its Johab code, everything else keeps its CP949 bytes or becomes blanks, and the result always
// has the text's CP949 byte length so the printers' fixed columns stay in place.
QByteArray ToJohab(const QString& text);
// The same for text already in CP949 bytes.
QByteArray Cp949ToJohab(const QByteArray& cp949);
