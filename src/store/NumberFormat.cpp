/*
 * Turns a pattern into up to three parsed sections once, then formats numbers with them. The
 * constructor splits the pattern at semicolons and parses each part; apply() picks the section by
 * zero and sign, rounds to its decimals and lays out the digits. Rounding goes through
 * roundedDigits() both when testing for zero and when writing digits, apart from a shortcut that
 * agrees with it, so the chosen section and the shown number match.
 */
#include "store/NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace {

// Quotes stay in the section text, because parse() needs them to tell literals from digit places.
// A semicolon inside quotes doesn't split. The result has at least one entry, even for an empty
// pattern.
QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

using Section = NumberFormat::Section;

Section parse(const QString& text) {
    Section s;
    bool afterPoint = false;
    bool seenDigit = false;
    bool intZeroSeen = false;
    QString literal;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!seenDigit) {
                s.prefix = literal;
                literal.clear();
            }
            seenDigit = true;
            if (afterPoint) {
                ++s.maxDecimals;
                // The last "0" sets the minimum, so "0.0#" gives minDecimals 1 and maxDecimals 2,
                // while "0.#0" gives 2 and 2.
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0') || intZeroSeen) {
                // Once a "0" was seen, each further place counts, "#" included: "#,##0" gives
                // minInt 1 and "0,000" gives 4.
                intZeroSeen = true;
                ++s.minInt;
            }
            continue;
        }
        if (c == QLatin1Char('.') && !afterPoint) {
            if (!seenDigit) {
                s.prefix = literal;
                literal.clear();
            }
            seenDigit = true;
            afterPoint = true;
            continue;
        }
        if (c == QLatin1Char(',') && !afterPoint) {
            s.thousands = true;
            if (!seenDigit) {
                s.prefix = literal;
                literal.clear();
                seenDigit = true;
            }
            continue;
        }
        literal += c;
    }
    // With no digit place the whole text is a literal, which apply() returns in place of the
    // number.
    if (seenDigit)
        s.suffix = literal;
    else
        s.prefix = literal;
    s.hasDigits = seenDigit;
    return s;
}

// The absolute value rounded half away from zero to `decimals`, as integer digits and decimal digits,
// working on the 15-significant-digit decimal form so that 0.285 rounds like the shop expects.
void roundedDigits(double value, int decimals, QString* intPart, QString* fracPart) {
    const double a = std::fabs(value);
    if (decimals == 0 && a < 1e15) {
        // Whole numbers, the usual case of money: plain arithmetic unless the value sits on a half,
        // where the decimal form decides.
        const double whole = std::floor(a);
        const double frac = a - whole;
        // Away from a half, the binary fraction decides reliably: 2.7 gives whole 2 and frac 0.7,
        // hence 3. Within a millionth of a half the code falls through to the decimal digits.
        if (std::fabs(frac - 0.5) > 1e-6) {
            *intPart = QString::number(qint64(whole) + (frac > 0.5 ? 1 : 0));
            fracPart->clear();
            return;
        }
    }
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    int exponent = e.mid(ePos + 1).toInt(); // position of the point after the first digit
    // digits represent 0.d1d2... * 10^(exponent+1)
    int pointPos = exponent + 1;
    // Leading zeros bring the point to the front: 0.00285 has exponent -3, so pointPos is -2 and
    // the digits become 00285... with pointPos 0.
    if (pointPos < 0) {
        digits = QString(-pointPos, QLatin1Char('0')) + digits;
        pointPos = 0;
    }
    if (pointPos > digits.size())
        digits += QString(pointPos - digits.size(), QLatin1Char('0'));
    // Index of the first dropped digit. For 0.285 with two decimals, pointPos is 0 and keep is 2;
    // the digit there is 5, so 28 becomes 29 and the integer part stays empty.
    const int keep = pointPos + decimals;
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                // All kept digits were nines, so the number grows by one place: 9.996 with two
                // decimals goes from 999 to 000 to 1000, and the point moves to give 10 and 00.
                digits.prepend(QLatin1Char('1'));
                ++pointPos;
            }
        }
    } else {
        digits += QString(keep - digits.size(), QLatin1Char('0'));
    }
    *intPart = digits.left(pointPos);
    *fracPart = digits.mid(pointPos);
}

QString apply(const Section& s, double absValue) {
    if (!s.hasDigits)
        return s.prefix;
    QString intPart, fracPart;
    roundedDigits(absValue, s.maxDecimals, &intPart, &fracPart);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    // Without a "0" before the point no lone zero is shown: "#" shows nothing for 0, and "#.00"
    // shows 0.5 as ".50".
    if (intPart == QLatin1String("0") && s.minInt == 0)
        intPart.clear();
    while (intPart.size() < s.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (s.thousands) {
        // Runs from right to left so that earlier insertions don't shift later positions: 1234567
        // becomes 1234,567 and then 1,234,567.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    }
    while (fracPart.size() > s.minDecimals && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += QLatin1Char('.') + fracPart;
    return s.prefix + number + s.suffix;
}

bool roundsToZero(double absValue, int decimals) {
    if (decimals == 0 && std::fabs(absValue - 0.5) > 1e-6)
        return absValue < 0.5;
    QString intPart, fracPart;
    roundedDigits(absValue, decimals, &intPart, &fracPart);
    for (const QChar c : intPart + fracPart)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

NumberFormat::NumberFormat(const QString& pattern) : m_pattern(pattern) {
    if (pattern.isEmpty())
        return;
    const QStringList texts = splitSections(pattern);
    for (int i = 0; i < 3; ++i) {
        // The first section counts as present even when empty, so apply() can rely on it. With
        // ",0;;-" the negative section is absent and zero shows "-".
        const bool present = i < texts.size() && (i == 0 || !texts.at(i).isEmpty());
        m_present << present;
        m_sections << (present ? parse(texts.at(i)) : Section());
    }
}

QString NumberFormat::general(double value) {
    // Also catches negative zero, which would otherwise risk a minus sign.
    if (value == 0)
        return QStringLiteral("0");
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString NumberFormat::apply(double value) const {
    if (m_pattern.isEmpty() || std::isnan(value) || std::isinf(value))
        return general(value);
    const Section& positive = m_sections.at(0);
    const double absValue = std::fabs(value);
    // Tested before the sign, so -0.3 with ",0" shows "0" and not "-0". The positive section's
    // decimals decide, even for negative values.
    if (roundsToZero(absValue, positive.maxDecimals))
        return ::apply(m_present.at(2) ? m_sections.at(2) : positive, 0.0);
    if (value < 0) {
        if (m_present.at(1))
            return ::apply(m_sections.at(1), absValue);
        return QLatin1Char('-') + ::apply(positive, absValue);
    }
    return ::apply(positive, absValue);
}
