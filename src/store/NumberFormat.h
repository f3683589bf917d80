#pragma once
#include <QString>

// Number display formats of the grids and field objects, in the shop's familiar notation:
// "0" a digit always shown, "#" a digit shown when significant, "," anywhere before the decimal point turns
// on thousands separators, "." the decimal point, quoted text and other characters are copied. Up to three
// sections separated by ";": positive, negative (shown for the absolute value, so "-,0" carries its own
// minus), zero. Without a negative section a negative number gets a leading "-". Values are rounded half
// away from zero on their 15-digit decimal form, so 1234.5 with ",0" shows "1,235".
class NumberFormat {
public:
    static QString format(double value, const QString& pattern);
    // The plain text of a number without a pattern: up to 15 significant digits, no separators.
    static QString general(double value);
};
