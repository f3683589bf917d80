/*
 * Filters the key presses of a list and runs the action stored for the key. A handled key stops
 * here and never reaches the list; other keys, and those whose action is empty, go on to it.
 */
#include "forms/ListKeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

ListKeys::ListKeys(QAbstractItemView* list, Actions actions) : QObject(list), m_actions(std::move(actions)) {
    list->installEventFilter(this);
}

ListKeys* ListKeys::install(QAbstractItemView* list, Actions actions) {
    return new ListKeys(list, std::move(actions));
}

bool ListKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not tested, so Shift with Delete also removes. Ctrl and Alt combinations stay with
    // the list.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const std::function<void()>* action = nullptr;
    switch (key->key()) {
    case Qt::Key_Insert:
        action = &m_actions.insert;
        break;
    case Qt::Key_Return:
    // Key_Enter is the one on the numeric keypad.
    case Qt::Key_Enter:
        action = &m_actions.edit;
        break;
    case Qt::Key_Delete:
        action = &m_actions.remove;
        break;
    case Qt::Key_Escape:
        action = &m_actions.close;
        break;
    default:
        return false;
    }
    if (!*action)
        return false;
    (*action)();
    return true;
}
