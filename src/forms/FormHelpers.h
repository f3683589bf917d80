#pragma once
// What the entry dialogs are built from: include this one header.
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "forms/FormKeys.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <functional>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// A captioned row: the caption becomes the control's buddy label (its "&" mnemonic works), the
// control gets its object name and, from the caption, its accessible name.
//     m_edtName = addField(form, u"성명"_s, new QLineEdit(this), u"edtName"_s);
QLabel* addFieldRow(QFormLayout* form, const QString& caption, QWidget* control, const QString& name);
// The same in a grid: the caption at (row, column), the control beside it over columnSpan columns.
QLabel* addFieldRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control,
                    const QString& name, int columnSpan = 1);

template <class Control>
Control* addField(QFormLayout* form, const QString& caption, Control* control, const QString& name) {
    addFieldRow(form, caption, control, name);
    return control;
}
template <class Control>
Control* addField(QGridLayout* grid, int row, int column, const QString& caption, Control* control,
                  const QString& name, int columnSpan = 1) {
    addFieldRow(grid, row, column, caption, control, name, columnSpan);
    return control;
}

// Names a control that has no caption (grid, list, picture): object name and accessible name.
void nameControl(QWidget* control, const QString& name);

// The caption label whose buddy is the control, or nullptr.
QLabel* fieldLabel(const QWidget* control);

// The control's caption as a message names it: "금   액" is "금액".
QString fieldName(const QWidget* control);

// Whether every box holds an amount (with nonZero, other than 0). The first that does not is named in a
// message ("입금액을 입력하세요.") and gets the focus, its text selected; call it before anything is booked.
bool amountsEntered(std::initializer_list<AmountEdit*> boxes, bool nonZero = false);

// Runs the action; a Refusal is shown as a warning and a failure of the store as an error, with their
// messages. Returns whether the action ran through.
bool guarded(const std::function<void()>& action);

// A box that only shows a value (a computed total, the row the screen works on): greyed, never typed
// into, out of the way of Enter and Tab.
void displayOnly(QLineEdit* box);

// A button that never becomes the dialog's default (Enter moves between fields instead).
QPushButton* dialogButton(const QString& caption, const QString& name, QWidget* parent,
                          int minimumWidth = 90);

// The closing row of a dialog, right-aligned: the button that does the dialog's work, then the one that
// closes it without (connected to reject(), as Esc). The caller connects `action` and adds `row`.
struct DialogButtons {
    QPushButton* action = nullptr;
    QPushButton* close = nullptr;
    QHBoxLayout* row = nullptr;
};
DialogButtons dialogButtons(QDialog* dialog, const QString& actionCaption, const QString& actionName,
                            const QString& closeCaption, const QString& closeName);
