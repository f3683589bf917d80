/*
 * Loads a booked mating into the shared CrossForm and passes just the dates to MatingRules::edit.
 */
#include "FrmCrossEdit.h"

#include "MatingRules.h"
#include "SalesForms.h"
#include "ServiceForms.h"
#include "platform/AmountEdit.h"
#include "platform/DateEdit.h"
#include "platform/FormHelpers.h"
#include "store/Dm.h"

#include <QComboBox>

TFrmCrossEdit::TFrmCrossEdit(QWidget* parent) : CrossForm(QStringLiteral("FrmCrossEdit"), parent) {
    // The dates are copied as text from the current row, which must already be the mating to
    // correct.
    TTable& row = *Dm->DbCross;
    Gdate->setText(row[QStringLiteral("GDate")].AsString());
    BDate->setText(row[QStringLiteral("BDate")].AsString());
    edtBirthDay->setText(row[QStringLiteral("BirthDay")].AsString());
    // The amounts and payment kind are locked, so correcting a mating cannot alter its money.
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
