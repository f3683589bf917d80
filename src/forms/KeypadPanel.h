#pragma once
#include "platform/Keypad.h"

#include <QGroupBox>

class AmountEdit;
class QGridLayout;
class QPushButton;

// The keypad of the basket screens: a box showing the number, the digits "1" to "9" in three rows and
// "0" below them; the screen adds its own keys (rows 4 and 5). No key takes the focus: the keypad works
// on the basket line the screen's list stands on. A typeable box also takes a number typed into it.
class KeypadPanel : public QGroupBox {
    Q_OBJECT
public:
    struct Names {
        QString box;        // object name of the box
        QString boxCaption; // what a screen reader calls it
        QString digit;      // object names of the digits, "%1" the digit
    };
    KeypadPanel(const QString& title, const Names& names, double largest, bool typeable, QWidget* parent);

    AmountEdit* box() const { return m_box; }
    QPushButton* digitKey(int d) const { return m_digits[d]; }
    // A key of the screen's at (row, column) of the keypad's grid.
    QPushButton* addKey(const QString& caption, const QString& name, int row, int column, int columnSpan = 1);

    const Keypad& keypad() const { return m_keypad; }
    // The number shown (typed or keyed).
    double value() const;
    void digit(int d);
    void minus();
    void clear();

private:
    QPushButton* makeKey(const QString& caption, const QString& name);
    void showNumber();

    Keypad m_keypad;
    AmountEdit* m_box;
    QPushButton* m_digits[10];
    QGridLayout* m_keys;
};
