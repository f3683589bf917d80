#pragma once
#include <QString>

// The digits a keyboard-type card reader ("KBTYPE") types into the lists of the customer workspace,
// collected until Enter. While it holds digits, Enter is the end of a card read, not the edit key.
class CardBuffer {
public:
    // Keeps the text when it is one digit "0" to "9"; false (and nothing kept) otherwise.
    bool add(const QString& keyText);
    bool isEmpty() const { return m_digits.isEmpty(); }
    const QString& digits() const { return m_digits; }
    // The customer number in the digits (readEnd characters from position readStart); empties the buffer.
    QString take(int readStart, int readEnd);
    void clear() { m_digits.clear(); }

private:
    QString m_digits;
};
