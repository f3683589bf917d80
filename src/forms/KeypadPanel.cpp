/*
 * Shows a number in an amount box and lets mouse or touch keys build it digit by digit. Each key
 * copies the box's value into the Keypad, lets the Keypad work out the new number and writes the
 * result back, so the box and the Keypad agree after every key. The constructor places the box and
 * the ten digits; owners add further keys to the same grid.
 */
#include "forms/KeypadPanel.h"

#include "forms/AmountEdit.h"
#include "forms/FormHelpers.h"

#include <QGridLayout>
#include <QPushButton>

KeypadPanel::KeypadPanel(const QString& title, const Names& names, double largest, bool typeable,
                         QWidget* parent)
    : QGroupBox(title, parent), m_keypad(largest), m_box(new AmountEdit(this)),
      m_keys(new QGridLayout(this)) {
    setObjectName(QStringLiteral("GroupBox2"));
    m_keys->setSpacing(4);
    nameControl(m_box, names.box);
    m_box->setAccessibleName(names.boxCaption);
    if (!typeable)
        displayOnly(m_box);
    QFont font = m_box->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    m_box->setFont(font);
    m_keys->addWidget(m_box, 0, 0, 1, 3);
    for (int d = 0; d <= 9; ++d) {
        m_digits[d] = makeKey(QString::number(d), names.digit.arg(d));
        connect(m_digits[d], &QPushButton::clicked, this, [this, d] { digit(d); });
        // Rows count down from 9 and columns run left to right: 7 gives row 1, column 0, and 3
        // gives row 3, column 2.
        if (d > 0)
            m_keys->addWidget(m_digits[d], 1 + (9 - d) / 3, (d - 1) % 3);
    }
    m_keys->addWidget(m_digits[0], 4, 0);
    // The empty row 6 takes the spare height, so the key rows stay together.
    m_keys->setRowStretch(6, 1);
    showNumber();
}

QPushButton* KeypadPanel::makeKey(const QString& caption, const QString& name) {
    auto* key = new QPushButton(caption, this);
    key->setObjectName(name);
    key->setFocusPolicy(Qt::NoFocus);
    // In a dialog an auto-default button could be pressed by Enter.
    key->setAutoDefault(false);
    key->setMinimumSize(52, 38);
    return key;
}

QPushButton* KeypadPanel::addKey(const QString& caption, const QString& name, int row, int column,
                                 int columnSpan) {
    QPushButton* key = makeKey(caption, name);
    m_keys->addWidget(key, row, column, 1, columnSpan);
    return key;
}

double KeypadPanel::value() const {
    return m_box->value();
}

void KeypadPanel::digit(int d) {
    m_keypad.setValue(m_box->value()); // what was typed into a typeable box goes on
    m_keypad.digit(d);
    showNumber();
}

void KeypadPanel::minus() {
    m_keypad.setValue(m_box->value());
    m_keypad.minus();
    showNumber();
}

// The box is not read first, since its number is being dropped.
void KeypadPanel::clear() {
    m_keypad.clear();
    showNumber();
}

void KeypadPanel::showNumber() {
    m_box->setValue(m_keypad.value());
}
