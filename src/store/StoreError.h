#pragma once
#include <QString>
#include <stdexcept>

// A failure of the table store that stops what the program was doing; message() is shown to the user as is.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
