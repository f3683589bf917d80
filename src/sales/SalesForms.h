#pragma once
#include <QStringList>
#include <functional>

class AmountEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataSet;

// What the booking screens share around their controls.
namespace SalesForms {
// Every staff member's Name, in the staff table's order, for the "담당자" choices.
QStringList staffNames();
// A staff choice in which a name may also be typed, starting empty.
QComboBox* staffChoice(QWidget* parent, const QString& name);
// Runs the action; a refusal or a store failure is shown with its message. Returns whether it ran
// through.
bool guarded(const std::function<void()>& action);
// A button that never becomes the dialog's default (Enter moves between fields instead).
QPushButton* button(const QString& caption, const QString& name, QWidget* parent, int minimumWidth = 90);
// A box that only shows a value (the customer's number and name, a balance): greyed, out of the way of
// Enter and Tab.
void displayOnly(QLineEdit* box);
// A payment button: taller, its caption bold, tinted by the way of paying.
QPushButton* payButton(const QString& caption, const QString& name, const QString& tint, QWidget* parent);
// The owed box follows the price and the amount received on a screen that takes part payments: owed =
// price - received whenever the received amount changes (typed, or filled in with a chosen price) or
// the price is typed. Only while the screen is shown, its row is being entered or edited and the owed
// box is open to typing, so showing a stored row, or the row left after a cancel, never rewrites an owed
// amount; the owed box itself may still be typed over.
void owedFollows(AmountEdit* price, AmountEdit* received, AmountEdit* owed, const TDataSet* row);
} // namespace SalesForms
