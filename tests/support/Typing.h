#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

// Types any text, Korean included, into a control as key presses (QTest::keyClicks takes ASCII only), so
// bindings that listen to what the user types hear it.
inline void typeText(QWidget* control, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(control, &release);
    }
}

// Working at a window as a person does: the window is shown and active, and the keys go to the control
// that has the focus (so focus moves, selections and exits happen as they do for the operator).
namespace Typing {
// Shows the window, makes it the active one and waits until it is; false when it never becomes active.
// A window shown just before (the screen that opened this one) may still take the activation it asked
// for, so the window must stay active once the pending events are handled.
[[nodiscard]] inline bool showActive(QWidget* window) {
    window->show();
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        QTest::qWait(20);
        if (window->isActiveWindow())
            return true;
    }
    return false;
}

// Whether the control's window is the active one, showing and activating it first when it is not: a helper
// that types or clicks checks it first, so its input never goes to a hidden window.
[[nodiscard]] inline bool showActiveWindowOf(QWidget* control) {
    QWidget* window = control->window();
    return (window->isVisible() && window->isActiveWindow()) || showActive(window);
}

// A mouse click as a person makes it: only into a window that is shown and active (a question or screen
// that opened and closed before may have taken the activation); false when it never becomes active.
[[nodiscard]] inline bool click(QWidget* target, Qt::MouseButton button = Qt::LeftButton,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = QPoint()) {
    if (!showActiveWindowOf(target))
        return false;
    QTest::mouseClick(target, button, modifiers, at);
    return true;
}

inline QWidget* focused() {
    return QApplication::focusWidget();
}

// Clicks into a box near its left edge, where a caret would land before a right-aligned amount.
inline void clickInto(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, box->height() / 2));
}

// Keys to the control that has the focus: the text (ASCII) as key clicks, then the keys named.
inline void keys(const QString& text) {
    QTest::keyClicks(focused(), text);
}
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), key, modifiers);
}

// A key pressed while a popup (a menu, a choice's open list) is up: the popup takes it, as it takes the
// operator's keys. False when no popup is open.
[[nodiscard]] inline bool pressInPopup(Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    QTest::keyClick(popup, key);
    return true;
}

// Drags with the left button from one point of the control to another in steps, as a person moves a
// column or pulls its edge; false unless its window is shown and active.
[[nodiscard]] inline bool drag(QWidget* target, QPoint from, QPoint to) {
    if (!showActiveWindowOf(target))
        return false;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step)
        QTest::mouseMove(target, from + (to - from) * step / Steps);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
    return true;
}

// Lets what a click or menu choice asked for happen: screens and questions open through a queued call,
// once the click has been answered (the nested screens run inside this call when a test intercepts them).
inline void settle() {
    QCoreApplication::processEvents();
}

// Gives a list the focus as a person does: a click on its current row, which stays current, or without
// one on the list's free part below its rows. False unless the window is active and the list has the focus.
[[nodiscard]] inline bool clickList(QAbstractItemView* list) {
    QWidget* viewport = list->viewport();
    const QRect current = list->visualRect(list->currentIndex());
    const QPoint at = list->currentIndex().isValid() && viewport->rect().contains(current.center())
                          ? current.center()
                          : QPoint(viewport->width() / 2, viewport->height() - 3);
    return click(viewport, Qt::LeftButton, Qt::NoModifier, at) && focused() == list;
}

// Types a date ("2024-05-17", or empty to clear) into a date box over what it held, as a person does: a
// click into the box, all selected, then from its start the digits (the mask steps over the hyphens).
[[nodiscard]] inline bool typeDate(QWidget* box, const QString& date) {
    if (!click(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, box->height() / 2)) || focused() != box)
        return false;
    press(Qt::Key_A, Qt::ControlModifier);
    QString digits = date;
    digits.remove(QLatin1Char('-'));
    if (digits.isEmpty()) {
        press(Qt::Key_Delete);
        return true;
    }
    press(Qt::Key_Home);
    keys(digits);
    return true;
}

// Chooses an item of a closed choice with the keyboard, as a person stepping through it does: the click
// that gives the choice the focus opens its list, Escape closes it again, then Down or Up to the item (each
// step is a choice made, as it is for the operator). False when the window never becomes active, the
// choice does not take the focus or the item cannot be reached.
[[nodiscard]] inline bool choose(QComboBox* box, int index) {
    if (!click(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, box->height() / 2)))
        return false;
    if (QWidget* list = QApplication::activePopupWidget()) {
        if (!pressInPopup(Qt::Key_Escape) || !QTest::qWaitFor([list] { return !list->isVisible(); }))
            return false;
    }
    if (!showActiveWindowOf(box) || focused() != box)
        return false;
    for (int step = 0; step <= box->count() && box->currentIndex() != index; ++step)
        press(box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    return box->currentIndex() == index;
}

// Clicks into the box, then types the text into it (whatever the box then has focused).
inline void clickAndType(QWidget* box, const QString& text) {
    clickInto(box);
    QTest::keyClicks(focused(), text);
}

// The same for any text, Korean included (as an input method types it); false unless the window is
// active and the click gave the box the focus.
[[nodiscard]] inline bool clickAndTypeText(QWidget* box, const QString& text) {
    if (!click(box))
        return false;
    QWidget* now = focused();
    if (!now || (now != box && !box->isAncestorOf(now) && box->focusProxy() != now))
        return false;
    typeText(now, text);
    return true;
}
} // namespace Typing
