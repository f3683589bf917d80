#pragma once
#include <QList>
#include <QString>

// Number display formats of the grids and field objects, in the shop's familiar notation:
// "0" a digit always shown, "#" a digit shown when significant, "," anywhere before the decimal point turns
// on thousands separators, "." the decimal point, quoted text and other characters are copied. Up to three
// sections separated by ";": positive, negative (shown for the absolute value, so "-,0" carries its own
// minus), zero. Without a negative section a negative number gets a leading "-". Values are rounded half
// away from zero on their 15-digit decimal form, so 1234.5 with ",0" shows "1,235".
//
// A NumberFormat object is the pattern read once, for formatting many values (a grid column).
class NumberFormat {
public:
    NumberFormat() = default;
    explicit NumberFormat(const QString& pattern);

    const QString& pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }
    QString apply(double value) const;

    static QString format(double value, const QString& pattern) { return NumberFormat(pattern).apply(value); }
    // The plain text of a number without a pattern: up to 15 significant digits, no separators.
    static QString general(double value);

    struct Section {
        QString prefix, suffix;
        int minInt = 0;      // digits always shown before the point
        int minDecimals = 0; // "0" after the point
        int maxDecimals = 0; // "0" and "#" after the point
        bool thousands = false;
        bool hasDigits = false;
    };

private:
    QString m_pattern;
    QList<Section> m_sections; // positive, negative, zero; empty texts leave a section out
    QList<bool> m_present;
};
