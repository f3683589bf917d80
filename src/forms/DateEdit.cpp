#include "forms/DateEdit.h"

#include "platform/CommonFunctions.h"

#include <QFocusEvent>
#include <QTimer>

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    // "0" (digit or blank): a box may be left empty or half typed, and still reports editingFinished.
    setInputMask(QStringLiteral("0000-00-00"));
}

QString DateEdit::emptyText() {
    return QStringLiteral("    -  -");
}

QString DateEdit::text() const {
    QString shown = displayText();
    while (shown.endsWith(u' '))
        shown.chop(1);
    return shown;
}

void DateEdit::setText(const QString& text) {
    QLineEdit::setText(text.trimmed().isEmpty() || text == emptyText() ? QString() : text);
}

bool DateEdit::isEmpty() const {
    for (QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

bool DateEdit::isValidDate() const {
    return IsDateText(text());
}

QDate DateEdit::date() const {
    return isValidDate() ? QDate::fromString(text(), QStringLiteral("yyyy-MM-dd")) : QDate();
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click into an empty box would leave the cursor in the middle of the blanks; typing starts
    // with the year. Queued, because the click places the cursor after the focus arrives.
    if (isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (isEmpty())
                setCursorPosition(0);
        });
}
