/*
 * Changes a registered pet and carries a changed debt over to the customer. The amount owing is
 * remembered when the dialog opens; applying posts the row and the difference from that amount in
 * one booking. The dialog closes just when all of it succeeded.
 */
#include "sales/screens/FrmPetEdit.h"

#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "sales/Booking.h"
#include "sales/screens/SalesForms.h"
#include "store/Dm.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmPetEdit::TFrmPetEdit(QWidget* parent)
    : PetForm(QStringLiteral("FrmPetEdit"), QStringLiteral("애완동물 정보 수정"), parent) {
    // Must be read before the operator can change the amount, as the stored field is the starting
    // point for the difference.
    m_openingMiPay = (*Dm->DbPet)[QStringLiteral("MiPay")].AsFloat();
    btnApply = dialogButton(QStringLiteral("적  용"), QStringLiteral("btnApply"), this);
    btnCancel = dialogButton(QStringLiteral("취  소"), QStringLiteral("btnCancel"), this);
    for (QPushButton* b : {btnApply, btnCancel}) {
        b->setMinimumHeight(36);
        buttonRow()->addWidget(b);
    }
    connect(btnApply, &QPushButton::clicked, this, &TFrmPetEdit::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    PetKinds->setFocus();
}

void TFrmPetEdit::btnApplyClick() {
    const bool applied = guarded([&] {
        // The way of paying is not asked here; the rules keep the stored one.
        Booking booking(PostingRules::Screen::PetEdit, PayKind::Cash, edtSalesDay->text());
        booking.postPrepared(*Dm->DbPet,
                             {.price = SalesPay->value(), .received = InPay->value(), .owed = MiPay->value()},
                             {{QStringLiteral("BirthDay"), edtBirthDay->text()}});
        CustomerChange debt;
        // From 30000 owing down to 10000 gives -20000 and lowers the customer's debt; an unchanged
        // amount gives 0. Adding the full new amount would count the old debt twice. The change is
        // handed over before post.
        debt.owed = MiPay->value() - m_openingMiPay;
        booking.adjustCustomer(debt);
        booking.post();
    });
    if (applied)
        accept();
}
