#pragma once
#include <QString>
#include <QStringList>

class QAccessibleInterface;
class QWidget;

// A window as a screen reader walks it, through the accessibility interface: every control visible in it
// has a name, in words (never an object name such as "DBGrid1"), no two controls of the window share a
// name, and a value that is only shown (a total, the operator logged in, a count) can be heard, not only
// its caption; a list's tick cells are named, read ticked or not as shown, and can be toggled. The one
// definition of these rules for the accessibility tests.
namespace AccessibleAudit {
// The problems found in the window, one line each, naming the window and the control; empty when none.
QStringList problems(QWidget* window);

// Whether a name reads like an object name: one Latin word with a digit, an underscore, a camel-case
// joint or a known control prefix ("DBGrid1", "pbTotal", "Memo1", "StatusBar1", "edtName", "bar1").
bool looksLikeIdentifier(const QString& name);

// The visible control of the window with this name, or nullptr.
QAccessibleInterface* find(QWidget* window, const QString& name);

// What a reader hears for a control: its name, then whatever it tells of its value (description, value,
// text), each once, separated by spaces.
QString heard(QAccessibleInterface* control);
} // namespace AccessibleAudit
