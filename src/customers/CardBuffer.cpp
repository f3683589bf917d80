/*
 * Collects digits one key at a time until take() cuts the customer number out and empties the
 * buffer, whatever the result.
 */
#include "customers/CardBuffer.h"

#include "customers/CustomerNumbers.h"

bool CardBuffer::add(const QString& keyText) {
    if (keyText.size() != 1 || keyText.at(0) < u'0' || keyText.at(0) > u'9')
        return false;
    m_digits += keyText;
    return true;
}

QString CardBuffer::take(int readStart, int readEnd) {
    const QString number = CustomerNumbers::fromCard(m_digits, readStart, readEnd);
    m_digits.clear();
    return number;
}
