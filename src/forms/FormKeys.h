#pragma once
#include <QFlags>

class QWidget;

// The keyboard habits of the shop's entry dialogs: Enter moves to the next control of the focus
// chain, and in one-line edit boxes Up and Down move to the previous and next control.
// Push buttons keep Enter (it presses them); memos, lists and grids keep all their keys; combo and
// spin boxes keep Up and Down. Enter never reaches the dialog's default button from another control,
// so an Enter in a list or a barcode box cannot post the dialog by accident. The focus chain is the
// order the controls were created in, or the one set with QWidget::setTabOrder.
class FormKeys {
public:
    enum Key { Enter = 0x1, UpDown = 0x2 };
    Q_DECLARE_FLAGS(Keys, Key)

    // Turns the habits on for every control of the window, including controls added later.
    static void install(QWidget* window);
    // Lets one control handle these keys itself, e.g. a barcode box that looks up the item on Enter.
    static void keep(QWidget* control, Keys keys = Keys(Enter | UpDown));
};
Q_DECLARE_OPERATORS_FOR_FLAGS(FormKeys::Keys)
