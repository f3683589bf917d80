#include "forms/FormKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
const char* const InstalledProperty = "nuvikFormKeys";
const char* const KeptProperty = "nuvikFormKeysKept";

// True when the widget or one of its parents inside its window is a T.
template <class T> bool within(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (qobject_cast<const T*>(w))
            return true;
    return false;
}

FormKeys::Keys keptKeys(const QWidget* widget) {
    FormKeys::Keys keys;
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        keys |= FormKeys::Keys::fromInt(w->property(KeptProperty).toInt());
    return keys;
}

bool movesOnEnter(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return false;
    return !within<QTextEdit>(w) && !within<QPlainTextEdit>(w) && !within<QAbstractItemView>(w);
}

bool movesOnUpDown(const QWidget* w) {
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    if (!edit || within<QComboBox>(w) || within<QAbstractSpinBox>(w) || within<QAbstractItemView>(w))
        return false;
    return !(edit->completer() && edit->completer()->popup() && edit->completer()->popup()->isVisible());
}

// One filter on the application sees the key before the focused control does, wherever the control
// sits in the dialog and whenever it was added; windows opt in by a property.
class FormKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (!window->property(InstalledProperty).toBool())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        const bool isEnter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (window->focusWidget() != widget) {
            // An Enter the focused control left alone travels up to the dialog, which would press its
            // default button (OK posts): in these dialogs only a focused push button presses itself.
            return isEnter && widget->isAncestorOf(window->focusWidget());
        }
        bool forward = true;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (keptKeys(widget).testFlag(FormKeys::Enter) || !movesOnEnter(widget))
                return false;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (keptKeys(widget).testFlag(FormKeys::UpDown) || !movesOnUpDown(widget))
                return false;
            forward = key->key() == Qt::Key_Down;
            break;
        default:
            return false;
        }
        // The window moves the focus as it would for Tab, so focus proxies and the chain's order apply.
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(window, &tab);
        return true;
    }
};
} // namespace

void FormKeys::install(QWidget* window) {
    static QPointer<FormKeyFilter> filter;
    if (!filter) {
        filter = new FormKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
    window->setProperty(InstalledProperty, true);
}

void FormKeys::keep(QWidget* control, Keys keys) {
    control->setProperty(KeptProperty, control->property(KeptProperty).toInt() | keys.toInt());
}
