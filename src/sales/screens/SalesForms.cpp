/*
 * Supplies the booking screens with a staff choice, a tinted payment button and the rule that
 * keeps an owed amount in step with price and receipt. The first two are built once and handed to
 * the caller, while the rule lives on as signal connections that check the state of the row and
 * the screen each time they fire.
 */
#include "sales/screens/SalesForms.h"

#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "sales/Booking.h"
#include "sales/PostingRules.h"
#include "sales/screens/ServiceForms.h"
#include "store/DataSet.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// A StoreError passes through to the caller; staffChoice catches it.
QStringList SalesForms::staffNames() {
    return SqlStatement::texts(QStringLiteral("SELECT \"Name\" FROM \"Damdang\" ORDER BY ") +
                               SqlDialect::storedOrder());
}

QComboBox* SalesForms::staffChoice(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // A typed name stays in the edit line and is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    try {
        box->addItems(staffNames());
    } catch (const StoreError&) {
        // Without the staff list the name is typed.
    }
    // Filling an empty combo box selects its first item, so the selection and text are cleared
    // after the names are added.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

QPushButton* SalesForms::payButton(const QString& caption, const QString& name, const QString& tint,
                                   QWidget* parent) {
    QPushButton* b = dialogButton(caption, name, parent, 120);
    b->setMinimumHeight(44);
    b->setStyleSheet(
        QStringLiteral("QPushButton { font-weight: bold; background-color: %1; border: 1px solid "
                       "#8a9bb0; border-radius: 4px; padding: 4px 14px; }"
                       "QPushButton:hover { border-color: #2f5d8a; }"
                       "QPushButton:pressed { background-color: #c9d6e3; }")
            .arg(tint));
    return b;
}

void SalesForms::owedFollows(AmountEdit* price, AmountEdit* received, AmountEdit* owed, const TDataSet* row) {
    // The row can be destroyed before the boxes, so the connection holds a guarded pointer that
    // turns null.
    const QPointer<const TDataSet> watched(row);
    const auto follow = [price, received, owed, watched] {
        // The window is looked up when the signal fires, so the boxes may be connected before they
        // are placed in their final window.
        if (!watched || !watched->isEditing() || owed->isReadOnly() || !owed->window()->isVisible())
            return;
        owed->setValue(PostingRules::owedOf(price->value(), received->value()));
    };
    // With owed as the context object, both connections end when that box is destroyed.
    QObject::connect(received, &AmountEdit::valueChanged, owed, follow);
    QObject::connect(price, &AmountEdit::amountEdited, owed, follow);
}
