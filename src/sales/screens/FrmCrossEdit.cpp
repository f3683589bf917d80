/*
 * Corrects a mating booked before: the constructor copies the stored dates into their boxes, and
 * the confirm button hands them back as text to MatingRules::edit. A failed edit leaves the dialog
 * open with what was typed.
 */
#include "sales/screens/FrmCrossEdit.h"

#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "sales/MatingRules.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"

#include <QComboBox>

TFrmCrossEdit::TFrmCrossEdit(QWidget* parent) : CrossForm(QStringLiteral("FrmCrossEdit"), parent) {
    TTable& row = *Dm->DbCross;
    Gdate->setText(row[QStringLiteral("GDate")].AsString());
    BDate->setText(row[QStringLiteral("BDate")].AsString());
    edtBirthDay->setText(row[QStringLiteral("BirthDay")].AsString());
    // The amounts and the way of paying are locked, and suiButton1Click passes no money on to the
    // rules.
    for (AmountEdit* e : {DBEdit3, DBEdit6, DBEdit7})
        displayOnly(e);
    DBComboBox4->setEnabled(false);
    DBComboBox1->setFocus();
}

void TFrmCrossEdit::suiButton1Click() {
    if (!payKindChosen())
        return;
    const bool posted =
        guarded([&] { MatingRules::edit(Gdate->text(), BDate->text(), edtBirthDay->text()); });
    if (posted)
        accept();
}
