/*
 * Converts one day between the solar and the lunar calendar and words what belongs to it for
 * display. Both date setters end in recompute: a lunar date is first turned into its solar day and
 * handed to setSolarDate, so the solar day decides the other properties. recompute fills the short
 * values at once and marks the seven longer texts stale; names() has computeNames build them on
 * the next read. Date texts are measured and cut by their bytes in the shop's code page, and one
 * of the wrong length stops before any conversion.
 */
#include "maintenance/SolarLunar.h"

#include "maintenance/ConversionError.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"

using namespace LunarCalc;

namespace {

constexpr Date WeekReference{1996, 2, 4}; // a Sunday, and the mansion 昴

// printf's "%.<width>d": at least width digits, a minus sign in front of them.
void appendNumber(QString& out, int value, int width) {
    char digits[16];
    int count = 0;
    // Negating as unsigned also covers the smallest int, whose positive value does not fit an int.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Digits come out last one first and are written back in reverse, after the sign and the
    // zeros: 7 with width 2 gives "07", -5 gives "-05". Zero still gets one digit because the loop
    // tests at its end.
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out += QLatin1Char('-');
    for (int i = count; i < width; ++i)
        out += QLatin1Char('0');
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

QString dateText(int year, int month, int day) {
    QString text;
    text.reserve(10);
    appendNumber(text, year, 4);
    text += QLatin1Char('-');
    appendNumber(text, month, 2);
    text += QLatin1Char('-');
    appendNumber(text, day, 2);
    return text;
}

// "2004년 02월 04일 20시 40분"
void appendMoment(QString& out, const Moment& moment) {
    appendNumber(out, moment.year, 4);
    out += u"년 ";
    appendNumber(out, moment.month, 2);
    out += u"월 ";
    appendNumber(out, moment.day, 2);
    out += u"일 ";
    appendNumber(out, moment.hour, 2);
    out += u"시 ";
    appendNumber(out, moment.minute, 2);
    out += u"분";
}

QString termText(QStringView heading, const SolarTerm& term) {
    QString text;
    text.reserve(40);
    text += heading;
    text += SolarTermNames[term.index];
    text += u" 양력";
    appendMoment(text, term.moment);
    return text;
}

QString moonText(QStringView heading, const Moment& moment) {
    QString text;
    text.reserve(40);
    text += heading;
    appendMoment(text, moment);
    text += QLatin1Char(' ');
    return text;
}

// Length in the shop's code page, where a Hangul syllable counts two.
qsizetype byteLength(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return CodePage::byteLength(text);
    return text.size();
}

// An integer as the shop's old tools read one: leading blanks, an optional sign, digits.
int readNumber(const QByteArray& bytes, qsizetype from, qsizetype count) {
    const QByteArray field = bytes.mid(from, count);
    qsizetype i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    // A field that is empty, blank or only a sign holds no number. Blanks are skipped only in
    // front, so " 4" reads as 4 while "4 " throws at its second character.
    if (i == field.size())
        throw ConversionError(QString::fromLatin1(field));
    int value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            throw ConversionError(CodePage::fromCp949(field));
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

// Year, month and day from characters 1-4, 6-7 and 9-10; the separators are not looked at.
Date readDate(const QString& text) {
    const QByteArray bytes = CodePage::toCp949(text);
    return {readNumber(bytes, 0, 4), readNumber(bytes, 5, 2), readNumber(bytes, 8, 2)};
}

} // namespace

TSolarLunar::TSolarLunar(QObject* parent) : QObject(parent) {
    setSolarDate(Clock::todayText());
}

void TSolarLunar::loadDesignValues() {
    setSolarDate(QStringLiteral("2004-02-12"));
    setLunarDate(QStringLiteral("2004-01-22"));
    setIntercalaryMoon(false);
}

void TSolarLunar::setSolarDate(const QString& text) {
    // Leaving here skips recompute, so the weekday, the names and the day behind them stay, and
    // OnChange is not emitted.
    if (byteLength(text) != 10) {
        m_lunarDate.clear();
        return;
    }
    m_solarDate = text;
    recompute(readDate(text));
}

void TSolarLunar::setLunarDate(const QString& text) {
    if (byteLength(text) != 10) {
        m_solarDate.clear();
        return;
    }
    m_lunarDate = text;
    const Date lunar = readDate(text);
    const Date solar = LunarToSolar(lunar.year, lunar.month, lunar.day, m_intercalaryMoon);
    // recompute, reached through this call, overwrites the lunar text and the leap flag just used
    // with what SolarToLunar finds for the day.
    setSolarDate(dateText(solar.year, solar.month, solar.day));
}

void TSolarLunar::setLunarDate(const QString& text, bool intercalary) {
    m_intercalaryMoon = intercalary;
    setLunarDate(text);
}

void TSolarLunar::setIntercalaryMoon(bool intercalary) {
    m_intercalaryMoon = intercalary;
    // Writing the lunar text again converts it under the new flag. If that text is empty, the
    // length check there empties the solar date instead.
    setLunarDate(m_lunarDate);
}

void TSolarLunar::recompute(const Date& solar) {
    const LunarDay lunar = SolarToLunar(solar);
    m_lunarDate = dateText(lunar.year, lunar.month, lunar.day);
    m_intercalaryMoon = lunar.leap;
    m_largeMonthBool = lunar.largeMonth;

    const int sinceReference = DaysBetween(solar, WeekReference);
    // The second modulo keeps days before the reference in range: one day earlier gives -1, then
    // 6, the name before Sunday's.
    m_weekDayStr = WeekdayNames[((sinceReference % 7) + 7) % 7].toString();
    const int mansion = ((sinceReference % 28) + 28) % 28;
    // The reference day's mansion stands at index 17 of the names, so this is (mansion + 17)
    // modulo 28: 0 gives 17, 10 gives 27, 11 gives 0.
    m_s28DayStr = MansionNames[mansion >= 11 ? mansion - 11 : mansion + 17].toString();

    m_day = solar;
    // Must be reset before the signal, or a slot that reads one of the texts would get the
    // previous day's.
    m_namesDone = false;

    emit OnChange();
}

const QString& TSolarLunar::names(int index) const {
    if (!m_namesDone)
        computeNames();
    return m_zStr[index];
}

void TSolarLunar::computeNames() const {
    // The names and terms are taken late in the evening, before the day turns at 23:30.
    const Moment evening{m_day.year, m_day.month, m_day.day, 23, 25};
    const Sexagenary names = SexagenaryAt(evening);
    QString& ganzhi = m_zStr[0];
    ganzhi.clear();
    ganzhi += SexagenaryNames[names.year];
    ganzhi += u"년 ";
    ganzhi += SexagenaryNames[names.month];
    ganzhi += u"월 ";
    ganzhi += SexagenaryNames[names.day];
    ganzhi += u"일";

    const SolarTermTriple terms = SolarTermsAround(evening);
    m_zStr[1] = termText(u"이번달 절입 : ", terms[0]);
    m_zStr[2] = termText(u"이번달 중기 : ", terms[1]);
    m_zStr[3] = termText(u"다음달 절입 : ", terms[2]);

    const Lunation lunation = LunationAround(m_day);
    m_zStr[4] = moonText(u"이번달 합삭일시 : 양력 ", lunation.newMoon);
    m_zStr[5] = moonText(u"이번달   망일시 : 양력 ", lunation.fullMoon);
    m_zStr[6] = moonText(u"다음달 합삭일시 : 양력 ", lunation.nextNewMoon);
    // Set last, so a computation that throws midway is done again on the next read.
    m_namesDone = true;
}
