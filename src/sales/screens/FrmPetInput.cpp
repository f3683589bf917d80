/*
 * Registers a pet for the current customer and books what was paid. Leaving the price box proposes
 * the full price as paid. The cash and card buttons both end in book, differing just in the kind
 * of payment, and the dialog closes once the booking has gone through.
 */
#include "sales/screens/FrmPetInput.h"

#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "sales/Booking.h"
#include "sales/screens/SalesForms.h"
#include "store/Dm.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmPetInput::TFrmPetInput(QWidget* parent)
    : PetForm(QStringLiteral("FrmPetInput"), QStringLiteral("애완동물 분양"), parent) {
    btnCash = SalesForms::payButton(QStringLiteral("현금 결제"), QStringLiteral("btnCash"),
                                    QStringLiteral("#e3f1e0"), this);
    btnCard = SalesForms::payButton(QStringLiteral("카드 결제"), QStringLiteral("btnCard"),
                                    QStringLiteral("#e0ebf7"), this);
    btnCancel = dialogButton(QStringLiteral("취  소"), QStringLiteral("btnCancel"), this);
    btnCancel->setMinimumHeight(44);
    buttonRow()->addWidget(btnCash);
    buttonRow()->addWidget(btnCard);
    buttonRow()->addWidget(btnCancel);
    connect(btnCash, &QPushButton::clicked, this, &TFrmPetInput::btnCashClick);
    connect(btnCard, &QPushButton::clicked, this, &TFrmPetInput::btnCardClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    PetKinds->setFocus();
}

void TFrmPetInput::SalesPayExit() {
    // The box can also lose the focus when the Pet row is no longer in edit, for instance while
    // the dialog closes; the amount paid is then left alone.
    if (Dm->DbPet->isEditing())
        InPay->setValue(SalesPay->value());
}

void TFrmPetInput::boxLeft(QWidget* box) {
    // The price box is handled here alone; the other boxes keep the behaviour of PetForm.
    if (box == SalesPay)
        SalesPayExit();
    else
        PetForm::boxLeft(box);
}

// The amounts are taken from the boxes as they stand, so a part payment typed after the price is
// what gets booked. If a step inside guarded fails, the dialog stays open with the entries.
void TFrmPetInput::book(PayKind kind) {
    const bool booked = guarded([&] {
        Booking booking(PostingRules::Screen::PetSale, kind, edtSalesDay->text());
        booking.postPrepared(*Dm->DbPet,
                             {.price = SalesPay->value(), .received = InPay->value(), .owed = MiPay->value()},
                             {{QStringLiteral("BirthDay"), edtBirthDay->text()}});
        booking.post();
    });
    if (booked)
        accept();
}

void TFrmPetInput::btnCashClick() {
    book(PayKind::Cash);
}

void TFrmPetInput::btnCardClick() {
    book(PayKind::Credit);
}
