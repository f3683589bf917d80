#include "forms/AmountEdit.h"

#include "forms/FormHelpers.h"
#include "platform/Prompter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>
#include <cmath>

namespace {
// 15 digits: every such amount is exact in a double.
const QRegularExpression& plainAmount(bool negative) {
    static const QRegularExpression signedAmount(QStringLiteral("^-?[0-9]{0,15}$"));
    static const QRegularExpression unsignedAmount(QStringLiteral("^[0-9]{0,15}$"));
    return negative ? signedAmount : unsignedAmount;
}

// Checks what is typed or pasted while the box has the focus; the formatted text shown without the
// focus is the program's own and passes as it is.
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(AmountEdit* edit) : QValidator(edit), m_edit(edit) {}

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
        if (!plainAmount(m_edit->negativeAllowed()).match(plain).hasMatch())
            return Invalid;
        input = plain;
        pos = plainPos;
        return Acceptable;
    }

private:
    AmountEdit* m_edit;
};

qint64 wholeWon(double value) {
    return std::isfinite(value) ? std::llround(value) : 0;
}

bool isMinus(const QKeyEvent* event) {
    return event->text() == QStringLiteral("-");
}
} // namespace

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new AmountValidator(this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every change of the text, not only typing: pasted text, an input method and text set through the
    // accessibility interface (dictation, on-screen keyboards) change the amount too. The box's text, not
    // the signal's, which is stale when a slot before this one changed the text again.
    connect(this, &QLineEdit::textChanged, this, [this] { takeTypedText(text()); });
    showValue();
}

QString AmountEdit::formatted(double value) {
    const qint64 won = wholeWon(value);
    QString digits = QString::number(won < 0 ? -won : won);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return won < 0 ? u'-' + digits : digits;
}

QString AmountEdit::negativeRefusal(const QWidget* box) {
    QString caption = fieldName(box);
    if (caption.isEmpty())
        caption = QStringLiteral("금액");
    return QStringLiteral("%1에는 마이너스(-) 금액을 입력할 수 없습니다.").arg(caption);
}

void AmountEdit::setValue(double value) {
    if (!std::isfinite(value))
        value = 0;
    // The same amount again (a binding showing its field anew) leaves the box as the operator has it:
    // an emptied box stays empty, a selection and the caret stay where they are.
    if (value == m_value)
        return;
    m_blank = false;
    m_value = value;
    showValue();
    if (hasFocus()) {
        selectAll(); // an amount the program fills in is typed over, not added to
        m_untouched = true;
    }
    emit valueChanged(m_value);
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return; // back from the box's own context menu: left as it was
    showValue();
    selectAll(); // typing then replaces the amount, as at a cash register
    m_untouched = true;
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_untouched = false;
    m_clickSwallowed = false;
    if (event->reason() != Qt::PopupFocusReason)
        showValue();
}

void AmountEdit::keyPressEvent(QKeyEvent* event) {
    m_untouched = false; // the operator edits the amount from here on, clicks place the caret
    if (isMinus(event) && !isReadOnly()) {
        if (!m_negativeAllowed) {
            event->accept();
            Prompter::current().warning(negativeRefusal(this));
            return;
        }
        // A minus typed after the digits still makes the amount negative.
        if (!hasSelectedText() && cursorPosition() > 0 && !text().startsWith(u'-')) {
            event->accept();
            const int at = cursorPosition();
            setText(u'-' + text());
            setCursorPosition(at + 1);
            takeTypedText(text());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::mousePressEvent(QMouseEvent* event) {
    if (m_untouched && event->button() == Qt::LeftButton) {
        m_untouched = false;
        m_clickSwallowed = true;
        event->accept();
        selectAll();
        return;
    }
    m_untouched = false;
    QLineEdit::mousePressEvent(event);
}

void AmountEdit::mouseMoveEvent(QMouseEvent* event) {
    if (m_clickSwallowed) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void AmountEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (m_clickSwallowed && event->button() == Qt::LeftButton) {
        m_clickSwallowed = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void AmountEdit::showValue() {
    // A fraction (points are kept unrounded) shows as whole won and stays in value() until typed over.
    const QString shown =
        m_blank ? QString() : (hasFocus() ? QString::number(wholeWon(m_value)) : formatted(m_value));
    m_showing = true;
    setText(shown);
    m_showing = false;
}

void AmountEdit::takeTypedText(const QString& text) {
    if (m_showing)
        return;
    m_untouched = false;
    // Typed text has passed the validator; text set from outside gets the same check here.
    QString plain = text;
    plain.remove(u',').remove(u' ');
    if (!plainAmount(m_negativeAllowed).match(plain).hasMatch()) {
        if (!m_negativeAllowed && plain.startsWith(u'-'))
            QTimer::singleShot(0, this, [this] { Prompter::current().warning(negativeRefusal(this)); });
        showValue(); // refused: the box shows the amount it keeps
        return;
    }
    m_blank = plain.isEmpty() || plain == QStringLiteral("-");
    const double typed = m_blank ? 0.0 : plain.toDouble();
    const bool reformat = !hasFocus() && !m_blank;
    if (typed != m_value) {
        m_value = typed;
        emit valueChanged(m_value);
        emit amountEdited(m_value);
    }
    if (reformat)
        showValue(); // away from the focus the box keeps the money format
}
