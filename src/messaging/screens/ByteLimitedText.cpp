/*
 * Holds a text box to a byte limit and keeps its counter label in step. Each textChanged signal
 * runs changed(), which measures the text in code page bytes, cuts what is over and rewrites the
 * label.
 */
#include "messaging/screens/ByteLimitedText.h"

#include "forms/Cp949Guard.h"
#include "platform/CodePage.h"
#include "platform/Prompter.h"

#include <QLabel>

ByteLimitedText::ByteLimitedText(int limitBytes, const QString& limitText, QLabel* counter, QWidget* parent)
    : QPlainTextEdit(parent), m_limit(limitBytes), m_limitText(limitText), m_counter(counter) {
    // First: a character the gateway's code page cannot hold is refused before it is counted.
    Cp949Guard::install(this);
    connect(this, &QPlainTextEdit::textChanged, this, &ByteLimitedText::changed);
    // No signal has fired yet, so this call puts the first count on the label.
    changed();
}

int ByteLimitedText::bytes() const {
    return CodePage::byteLength(toPlainText());
}

bool ByteLimitedText::appendIfFits(const QString& text) {
    // Reaching the limit exactly is allowed: with a limit of 80, 70 bytes plus 10 fit and 70 plus
    // 11 do not.
    if (bytes() + CodePage::byteLength(text) > m_limit)
        return false;
    moveCursor(QTextCursor::End);
    insertPlainText(text);
    return true;
}

void ByteLimitedText::changed() {
    if (m_cutting)
        return;
    const QString text = toPlainText();
    if (CodePage::byteLength(text) > m_limit) {
        // setPlainText() emits textChanged again; the flag makes that nested call return at once.
        m_cutting = true;
        setPlainText(CodePage::cut(text, m_limit));
        moveCursor(QTextCursor::End);
        m_cutting = false;
        Prompter::current().information(QString::fromUtf8(TooLong));
    }
    m_counter->setText(QString::number(bytes()) + m_limitText);
}
