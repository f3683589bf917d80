#include "reservations/screens/TimeEdit.h"

#include <QTimer>

TimeEdit::TimeEdit(QWidget* parent) : QLineEdit(parent) {
    // "0": a digit or a blank, so the box may stay empty.
    setInputMask(QStringLiteral("00:00"));
    setMaximumWidth(70);
}

QString TimeEdit::emptyText() {
    return QStringLiteral("  :  ");
}

QString TimeEdit::text() const {
    return displayText();
}

void TimeEdit::setText(const QString& text) {
    QLineEdit::setText(text.trimmed().isEmpty() || text == emptyText() ? QString() : text);
}

void TimeEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Typing into an empty box starts with the hour, wherever the click left the cursor.
    QTimer::singleShot(0, this, [this] {
        if (displayText() == emptyText())
            setCursorPosition(0);
    });
}
