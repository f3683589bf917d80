#pragma once
#include "forms/FormHelpers.h"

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
// The form kit's (forms/FormHelpers.h), under the names the booking screens have always used.
using ::displayOnly;
using ::guarded;
inline QPushButton* button(const QString& caption, const QString& name, QWidget* parent,
                           int minimumWidth = 90) {
    return dialogButton(caption, name, parent, minimumWidth);
}
// A payment button: taller, its caption bold, tinted by the way of paying.
QPushButton* payButton(const QString& caption, const QString& name, const QString& tint, QWidget* parent);
// The owed box follows the price and the amount received on a screen that takes part payments: owed =
// price - received whenever the received amount changes (typed, or filled in with a chosen price) or
// the operator changes the price (typed, pasted, or set through the accessibility interface). Only while the
// screen is shown, its row is being entered or edited and the owed box is open to typing, so showing a stored
// row, or the row left after a cancel, never rewrites an owed amount; the owed box itself may still be typed
// over.
void owedFollows(AmountEdit* price, AmountEdit* received, AmountEdit* owed, const TDataSet* row);
} // namespace SalesForms
