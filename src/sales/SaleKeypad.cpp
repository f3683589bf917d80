/*
 * Builds a signed number digit by digit, giving each digit the kept sign: -1 and then 2 make -12.
 */
#include "SaleKeypad.h"

#include <cmath>

namespace {
constexpr double Largest = 999999999;
} // namespace

void SaleKeypad::digit(int d) {
    const double next = m_value * 10 + d * m_sign;
    if (std::fabs(next) <= Largest)
        m_value = next;
}

void SaleKeypad::minus() {
    m_value = -m_value;
    m_sign = -1;
}
