/*
 * Builds the signed number and drops a digit that would exceed the limit.
 */
#include "platform/Keypad.h"

#include <cmath>

void Keypad::digit(int d) {
    const double next = m_value * 10 + d * m_sign;
    if (std::fabs(next) <= m_largest)
        m_value = next;
}

void Keypad::minus() {
    m_value = -m_value;
    m_sign = -1;
}
