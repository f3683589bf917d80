#include "forms/Cp949Guard.h"

#include "platform/CodePage.h"
#include "platform/Prompter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
// Where the refused change began: the length of what the kept and the changed text share at the start.
int commonStart(const QString& a, const QString& b) {
    int n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    return n;
}
} // namespace

Cp949Guard::Cp949Guard(QWidget* box, const QString& text, ProgramCheck shownByProgram)
    : QObject(box), m_box(box), m_shownByProgram(std::move(shownByProgram)), m_kept(text) {}

Cp949Guard* Cp949Guard::install(QLineEdit* edit, ProgramCheck shownByProgram) {
    auto* guard = new Cp949Guard(edit, edit->text(), std::move(shownByProgram));
    connect(edit, &QLineEdit::textChanged, guard, [guard, edit] { guard->check(edit->text()); });
    return guard;
}

Cp949Guard* Cp949Guard::install(QPlainTextEdit* memo, ProgramCheck shownByProgram) {
    auto* guard = new Cp949Guard(memo, memo->toPlainText(), std::move(shownByProgram));
    connect(memo, &QPlainTextEdit::textChanged, guard, [guard, memo] { guard->check(memo->toPlainText()); });
    return guard;
}

void Cp949Guard::check(const QString& given) {
    if (m_restoring)
        return;
    if (m_shownByProgram && m_shownByProgram()) {
        m_kept = given;
        return;
    }
    // Hangul pasted in its letters (NFD, as some systems copy it) becomes the syllables it spells before
    // anything counts, checks or stores it.
    const QString text = compose(given);
    // Only what the change brings in: a stored value that already holds such a character stays editable.
    QString refused;
    const QString before = CodePage::unheld(m_kept);
    for (const char32_t cp : CodePage::unheld(text).toUcs4())
        if (!before.toUcs4().contains(cp))
            refused += QString::fromUcs4(&cp, 1);
    if (refused.isEmpty()) {
        m_kept = text;
        return;
    }
    restore(commonStart(m_kept, text));
    // After the key press or paste has ended: a message box must not open inside the box's own edit.
    const QString message = CodePage::refusal(refused);
    QTimer::singleShot(0, this, [message] { Prompter::current().warning(message); });
}

QString Cp949Guard::compose(const QString& text) {
    const QString composed = CodePage::composed(text);
    if (composed == text)
        return text;
    m_restoring = true;
    if (auto* edit = qobject_cast<QLineEdit*>(m_box.data())) {
        const int caret = int(CodePage::composed(text.left(edit->cursorPosition())).size());
        edit->setText(composed);
        edit->setCursorPosition(caret);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_box.data())) {
        const int caret = int(CodePage::composed(text.left(memo->textCursor().position())).size());
        memo->setPlainText(composed);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(qMin(caret, int(composed.size())));
        memo->setTextCursor(cursor);
    }
    m_restoring = false;
    return composed;
}

void Cp949Guard::restore(int caret) {
    m_restoring = true;
    if (auto* edit = qobject_cast<QLineEdit*>(m_box.data())) {
        edit->setText(m_kept);
        edit->setCursorPosition(caret);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_box.data())) {
        memo->setPlainText(m_kept);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(qMin(caret, int(m_kept.size())));
        memo->setTextCursor(cursor);
    }
    m_restoring = false;
}
