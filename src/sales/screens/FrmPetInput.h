#pragma once
#include "sales/PaymentKind.h"
#include "sales/screens/PetForm.h"

class QPushButton;

// "애완동물 분양": a pet sold by the shop to the current customer, or one he already owns registered with
// price 0, on the Pet row the workspace appended. Cash or card posts the pet, adds what is left owing to
// the customer's debt and counts the visit on the sale date; a pet earns no points and its price stays
// out of the customer's sales total.
class TFrmPetInput : public PetForm {
    Q_OBJECT
public:
    explicit TFrmPetInput(QWidget* parent = nullptr);

    // Leaving "판매가": InPay = SalesPay.
    void SalesPayExit();
    void btnCashClick();
    void btnCardClick();

    QPushButton* btnCash;
    QPushButton* btnCard;
    QPushButton* btnCancel;

protected:
    void boxLeft(QWidget* box) override;

private:
    void book(PayKind kind);
};
