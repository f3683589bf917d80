/*
 * Books a new mating from the boxes of CrossForm. Leaving the charge fills the amount paid, and
 * leaving the amount paid works out the rest owing. The confirm button checks the entries, hands
 * them to MatingRules::book and closes the dialog on success.
 */
#include "sales/screens/FrmCross.h"

#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "sales/Booking.h"
#include "sales/LastBooking.h"
#include "sales/MatingRules.h"
#include "sales/screens/SalesForms.h"
#include "store/Dm.h"

#include <QComboBox>

TFrmCross::TFrmCross(QWidget* parent) : CrossForm(QStringLiteral("FrmCross"), parent) {
    // Clears the shared mark of an earlier booking before this one begins.
    LastBooking.Posted = false;
    Gdate->setDate(Clock::today());
    // Setting the date in code is not leaving its box, so the exit handler is called by hand.
    GdateExit();
    DBComboBox1->setFocus();
}

// Leaving the charge again overwrites an amount paid that was typed in between.
void TFrmCross::DBEdit3Exit() {
    DBEdit6->setValue(DBEdit3->value());
}

void TFrmCross::DBEdit6Exit() {
    DBEdit7->setValue(PostingRules::owedOf(DBEdit3->value(), DBEdit6->value()));
}

void TFrmCross::boxLeft(QWidget* box) {
    if (box == DBEdit3)
        DBEdit3Exit();
    else if (box == DBEdit6)
        DBEdit6Exit();
    else
        CrossForm::boxLeft(box);
}

void TFrmCross::suiButton1Click() {
    if (!payKindChosen() || !amountsEntered({DBEdit3, DBEdit6}))
        return;
    // The dereference relies on payKindChosen having passed above.
    const PayKind kind = *PaymentKind::fromText(DBComboBox4->currentText());
    const bool booked = guarded([&] {
        MatingRules::book(
            kind, Gdate->text(), BDate->text(), edtBirthDay->text(),
            {.price = DBEdit3->value(), .received = DBEdit6->value(), .owed = DBEdit7->value()});
    });
    if (booked)
        accept();
}
