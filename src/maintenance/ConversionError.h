#pragma once
#include <QString>

#include <stdexcept>

// A date text of the right length whose year, month or day is not a number. Callers catch it: the
// customer screens show it, the yearly recalculation skips the date.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text)
        : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()),
          m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};
