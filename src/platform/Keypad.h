#pragma once

// The number of an on-screen keypad, built digit by digit for a quantity or a unit price. "-" turns the
// number negative and keeps every later digit negative until the screen closes (a return is keyed as
// "-" and its quantity); clear() starts the number again and keeps that sign. A digit that would take
// the number past `largest` is ignored.
class Keypad {
public:
    explicit Keypad(double largest) : m_largest(largest) {}

    double value() const { return m_value; }
    int sign() const { return m_sign; }
    double largest() const { return m_largest; }

    void digit(int d);
    void minus();
    void clear() { m_value = 0; }
    // A number the operator typed into the keypad's box instead.
    void setValue(double value) { m_value = value; }

private:
    double m_largest;
    double m_value = 0;
    int m_sign = 1;
};
