#include "app/screens/NumberBoxGuard.h"

#include "platform/Prompter.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <cmath>

void NumberBoxGuard::watch(QLineEdit* box, const QString& caption, bool integral) {
    m_boxes.append({box, caption, integral});
    box->installEventFilter(this);
}

bool NumberBoxGuard::holdsNumber(const QString& text, bool integral) {
    QString plain = text;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool ok = false;
    if (integral) {
        plain.toLongLong(&ok);
        return ok;
    }
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok && std::isfinite(value);
}

QString NumberBoxGuard::message(const QString& caption, const QString& text, bool integral) {
    return QStringLiteral("\"%1\" 칸에는 %2 입력하세요.\r\r입력된 값: %3\r\r설정은 저장되지 않았습니다.")
        .arg(caption, integral ? QStringLiteral("소수점 없는 숫자를") : QStringLiteral("숫자를"),
             text.trimmed().isEmpty() ? QStringLiteral("(없음)") : text);
}

const NumberBoxGuard::Box* NumberBoxGuard::find(const QObject* edit) const {
    for (const Box& box : m_boxes)
        if (box.edit == edit)
            return &box;
    return nullptr;
}

bool NumberBoxGuard::check(const Box& box) {
    if (holdsNumber(box.edit->text(), box.integral))
        return true;
    m_telling = true; // the box losing the focus to the message, or another box to this one, is no move
    Prompter::current().warning(message(box.caption, box.edit->text(), box.integral));
    box.edit->setFocus(Qt::OtherFocusReason);
    box.edit->selectAll();
    m_telling = false;
    return false;
}

bool NumberBoxGuard::allHoldNumbers() {
    for (const Box& box : m_boxes)
        if (!check(box))
            return false;
    return true;
}

bool NumberBoxGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !m_telling) {
        // Only the user moving on counts; a message box or another window taking the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason ||
                             reason == Qt::ShortcutFocusReason;
        if (movedOn && find(watched)) {
            // Checked once the focus has settled, so the box can take it back; a box that has it back
            // already (the screen's "적용" refused it) is not told about twice.
            QPointer<QObject> edit(watched);
            QTimer::singleShot(0, this, [this, edit] {
                const Box* box = edit ? find(edit) : nullptr;
                if (box && box->edit->isVisible() && !box->edit->hasFocus() && !m_telling)
                    check(*box);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
