#pragma once

// The on-screen keypad of the product sale: a number built digit by digit for the quantity or unit
// price of a basket line. "-" turns the number negative and keeps every later digit negative until the
// screen closes (a return is keyed as "-" and its quantity); "Clear" starts the number again and keeps
// that sign. Digits that would go past nine places are ignored.
class SaleKeypad {
public:
    double value() const { return m_value; }
    int sign() const { return m_sign; }

    void digit(int d);
    void minus();
    void clear() { m_value = 0; }

private:
    double m_value = 0;
    int m_sign = 1;
};
