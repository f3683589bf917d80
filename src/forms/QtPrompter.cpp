/*
 * Asks and tells the user things through modal Qt dialogs placed over the active window. Texts
 * pass through displayText() and empty titles become the application's name, except in the file
 * dialogs, which take their title as given. Open messages are kept in a shared list, so that
 * retext() can change one while message() is still waiting in exec().
 */
#include "forms/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace {
QMessageBox::Icon boxIcon(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

// The message boxes open now, the innermost last.
QList<QMessageBox*>& openMessages() {
    // Holds addresses of boxes on the stack of message(), so an entry may stay only while its
    // exec() runs.
    static QList<QMessageBox*> boxes;
    return boxes;
}

QString captionOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}
} // namespace

void QtPrompter::message(Icon icon, const QString& text, const QString& title) {
    QMessageBox box(boxIcon(icon), captionOr(title), displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("확인"));
    // Listed before exec(), which returns only once the box is closed, and taken out before the
    // box is destroyed. A message opened meanwhile is appended behind this one.
    openMessages().append(&box);
    box.exec();
    openMessages().removeOne(&box);
}

// Finds the box by its text as shown, so the old text goes through displayText() too. With two
// boxes of equal text the innermost one changes. False means that no open message has that text;
// questions from ask() are not in the list.
bool QtPrompter::retext(const QString& text, const QString& newText) {
    const QString shown = displayText(text);
    for (qsizetype i = openMessages().size() - 1; i >= 0; --i) {
        QMessageBox* box = openMessages().at(i);
        if (box->text() == shown) {
            box->setText(displayText(newText));
            return true;
        }
    }
    return false;
}

Prompter::Answer QtPrompter::ask(Icon icon, const QString& text, const QString& title, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), captionOr(title), displayText(text), buttons,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("예"));
    box.button(QMessageBox::No)->setText(QStringLiteral("아니오"));
    if (withCancel)
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("취소"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // A result other than Yes or No counts as Cancel only where Cancel was offered; a caller
        // that did not offer it gets No.
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

// A cancelled dialog gives nullopt, while an empty text that was accepted comes back as an empty
// string, so callers can tell the two apart.
std::optional<QString> QtPrompter::input(const QString& title, const QString& prompt, const QString& value) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(captionOr(title));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("확인"));
    dialog.setCancelButtonText(QStringLiteral("취소"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompter::secret(const QString& title, const QString& prompt) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(captionOr(title));
    dialog.setLabelText(displayText(prompt));
    // The echo mode hides what is typed; the returned text is the plain input.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("확인"));
    dialog.setCancelButtonText(QStringLiteral("취소"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// Qt returns an empty string when the user cancels.
QString QtPrompter::openFileName(const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, dir, filter);
}

QString QtPrompter::saveFileName(const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, dir, filter);
}
