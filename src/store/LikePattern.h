#pragma once
#include <QString>

// The LIKE pattern that finds a typed part anywhere in a text, with %, _ and \ of the typed text matched
// literally; the statement says ESCAPE '\'.
namespace LikePattern {
inline QString contains(const QString& part) {
    QString escaped = part;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
} // namespace LikePattern
