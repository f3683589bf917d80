#include "platform/CommonFunctions.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"

namespace {
bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Calls visit(index, units, byteStart, bytes) for every character of the text, in order, with its
// place in the QString (UTF-16 units) and in the CP949 bytes.
template <class Visit> void forEachChar(const QString& text, Visit visit) {
    int byte = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t cp = text.at(i).unicode();
        qsizetype units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const int bytes = CodePage::charBytes(cp);
        if (!visit(i, units, byte, bytes))
            return;
        byte += bytes;
        i += units;
    }
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
int digit(QChar c) {
    return c.unicode() - u'0';
}

// --- Johab for the card printers ---------------------------------------------------------------

bool isTrailByte(unsigned char b) {
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

// What a double-byte CP949 character is, by its two bytes.
enum class Cp949Kind {
    Symbol,      // rows A1..AF of KS X 1001: punctuation, jamo, circled numbers, Greek, ...
    Hangul,      // a precomposed syllable, KS X 1001 (B0..C8) or the extended ones around it
    Hanja,       // rows CA..FD of KS X 1001
    NoCharacter, // user-defined rows C9 and FE, or bytes CP949 does not use
};

Cp949Kind classify(unsigned char lead, unsigned char trail) {
    if (lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE) { // the KS X 1001 block
        if (lead <= 0xAF)
            return Cp949Kind::Symbol;
        if (lead <= 0xC8)
            return Cp949Kind::Hangul;
        if (lead >= 0xCA && lead <= 0xFD)
            return Cp949Kind::Hanja;
        return Cp949Kind::NoCharacter;
    }
    // Outside the block, leads 81..C6 hold the 8822 syllables KS X 1001 lacks.
    if (lead >= 0x81 && lead <= 0xC6)
        return Cp949Kind::Hangul;
    return Cp949Kind::NoCharacter;
}

// The Johab code of one Hangul syllable given in CP949, or an empty array when it has none.
QByteArray hangulToJohab(const QByteArray& pair) {
    const QString syllable = CodePage::decode(pair, "CP949");
    if (syllable.size() != 1 || syllable.at(0).unicode() < 0xAC00 || syllable.at(0).unicode() > 0xD7A3)
        return QByteArray();
    const QByteArray johab = CodePage::encode(syllable, "JOHAB");
    return johab.size() == 2 ? johab : QByteArray();
}
} // namespace

QString WeekdayName(const QDate& date) {
    if (!date.isValid())
        return QString();
    static const char16_t names[] = u"일월화수목금토";
    return QString(QChar(names[date.dayOfWeek() % 7]));
}

QString StrRemoveAll(const QString& text, const QString& part) {
    if (part.isEmpty())
        return text;
    return QString(text).remove(part);
}

QString StrCopySafe(const QString& text, int from, int count) {
    const int length = CodePage::byteLength(text);
    from = std::max(std::min(from, length), 1);
    if (count < 0 || qint64(from) + count - 1 > length)
        return QString();
    const int first = from - 1;
    const int end = first + count;
    if (isAscii(text))
        return text.mid(first, count);
    qsizetype startIndex = -1;
    qsizetype endIndex = -1;
    forEachChar(text, [&](qsizetype index, qsizetype units, int byteStart, int bytes) {
        if (byteStart >= end)
            return false;
        if (byteStart >= first && byteStart + bytes <= end) {
            if (startIndex < 0)
                startIndex = index;
            endIndex = index + units;
        }
        return true;
    });
    return startIndex < 0 ? QString() : text.mid(startIndex, endIndex - startIndex);
}

int StrFindNth(const QString& text, const QString& part, int n) {
    if (n < 1 || part.isEmpty())
        return 0;
    qsizetype index = -part.size();
    for (int found = 0; found < n; ++found) {
        index = text.indexOf(part, index + part.size());
        if (index < 0)
            return 0;
    }
    return CodePage::byteLength(text.left(index)) + 1;
}

bool IsDateText(const QString& text) {
    const QString t = StrRemoveAll(text, QStringLiteral(" "));
    if (t.size() != 10 || t.at(4) != u'-' || t.at(7) != u'-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(t.at(i)))
            return false;
    return QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt()).isValid();
}

ResidentNumberInfo CheckResidentNumber(const QString& text) {
    const QString t = StrRemoveAll(text, QStringLiteral(" "));
    if (t.size() != 14)
        return {};
    for (int i = 0; i < 14; ++i)
        if (i != 6 && !isDigit(t.at(i)))
            return {};
    static const int weights[] = {2, 3, 4, 5, 6, 7, 0, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += weights[i] * (i == 6 ? 0 : digit(t.at(i)));
    const int sexDigit = digit(t.at(7));
    if ((11 - sum % 11) % 10 != digit(t.at(13)) || sexDigit < 1 || sexDigit > 4)
        return {};
    const int year = (sexDigit <= 2 ? 1900 : 2000) + t.left(2).toInt();
    const QDate birth(year, t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
    // A number whose check digit happens to fit but whose date cannot exist is no real number, and
    // its date must never reach a birthday field.
    if (!birth.isValid())
        return {};
    ResidentNumberInfo info;
    info.valid = true;
    info.sex = sexDigit % 2 == 1 ? QStringLiteral("남") : QStringLiteral("여");
    info.birthDate = birth.toString(QStringLiteral("yyyy-MM-dd"));
    info.age = Clock::today().year() - year + 1;
    return info;
}

QByteArray ToJohab(const QString& text) {
    return Cp949ToJohab(CodePage::toCp949(text));
}

QByteArray Cp949ToJohab(const QByteArray& cp949) {
    static const QByteArray twoBlanks("  ");
    QByteArray out;
    out.reserve(cp949.size());
    for (qsizetype i = 0; i < cp949.size(); ++i) {
        const auto lead = static_cast<unsigned char>(cp949.at(i));
        if (lead <= 0x80) { // ASCII, and the "?" of characters CP949 cannot hold
            out.append(char(lead));
            continue;
        }
        const bool paired =
            lead <= 0xFE && i + 1 < cp949.size() && isTrailByte(static_cast<unsigned char>(cp949.at(i + 1)));
        if (!paired) { // a broken or cut-off lead byte: keep the width, print nothing
            out.append(' ');
            continue;
        }
        const QByteArray pair = cp949.mid(i, 2);
        ++i;
        switch (classify(lead, static_cast<unsigned char>(pair.at(1)))) {
        case Cp949Kind::Symbol:
            out.append(pair); // the printers take these at their CP949 codes
            break;
        case Cp949Kind::Hangul: {
            const QByteArray johab = hangulToJohab(pair);
            out.append(johab.isEmpty() ? twoBlanks : johab);
            break;
        }
        case Cp949Kind::Hanja: // the printers have no Hanja font
        case Cp949Kind::NoCharacter:
            out.append(twoBlanks);
            break;
        }
    }
    return out;
}
