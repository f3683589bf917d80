#pragma once
#include <QString>
#include <stdexcept>

// A rule of the shop refusing what the operator asked for (a booking that cannot be made, an amount that
// is not allowed); message() is the Korean text to show. Screens show it as a warning, unlike a failure of
// the store, which is an error.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
