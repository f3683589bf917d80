#include "AmountEdit.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QValidator>
#include <cmath>

namespace {
// 15 digits: every such amount is exact in a double.
const QRegularExpression& plainAmount() {
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{0,15}$"));
    return re;
}

// Checks what is typed or pasted while the box has the focus; the formatted text shown without the
// focus is the program's own and passes as it is.
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override {
        if (!m_edit->hasFocus())
            return Acceptable;
        QString plain;
        int plainPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (input.at(i) == u',' || input.at(i) == u' ') {
                if (i < pos)
                    --plainPos;
                continue;
            }
            plain.append(input.at(i));
        }
        if (!plainAmount().match(plain).hasMatch())
            return Invalid;
        input = plain;
        pos = plainPos;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
};

qint64 wholeWon(double value) {
    return std::isfinite(value) ? std::llround(value) : 0;
}
} // namespace

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new AmountValidator(this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::takeTypedText);
    showValue();
}

QString AmountEdit::formatted(double value) {
    const qint64 won = wholeWon(value);
    QString digits = QString::number(won < 0 ? -won : won);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return won < 0 ? u'-' + digits : digits;
}

void AmountEdit::setValue(double value) {
    if (!std::isfinite(value))
        value = 0;
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        emit valueChanged(m_value);
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    showValue();
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll(); // typing then replaces the amount, as the shop expects
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showValue();
}

void AmountEdit::showValue() {
    // A fraction (points are kept unrounded) shows as whole won and stays in value() until typed over.
    setText(hasFocus() ? QString::number(wholeWon(m_value)) : formatted(m_value));
}

void AmountEdit::takeTypedText(const QString& text) {
    const double typed = (text.isEmpty() || text == QStringLiteral("-")) ? 0.0 : text.toDouble();
    if (typed == m_value)
        return;
    m_value = typed;
    emit valueChanged(m_value);
}
