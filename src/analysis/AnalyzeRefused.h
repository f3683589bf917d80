#pragma once
#include <QString>
#include <stdexcept>

// Input the analysis browser does not take (a field that is not the data set's, a bound that is not a
// number); message() is the Korean text the user is shown, and nothing was changed.
class AnalyzeRefused : public std::runtime_error {
public:
    explicit AnalyzeRefused(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
