#pragma once
#include "sales/screens/PetForm.h"

class QPushButton;

// "애완동물 정보 수정": changes a registered pet, on the Pet row the workspace put in edit. A change of
// what is owed for the pet moves the customer's debt by the difference; the pet keeps the way it was
// paid, and the visits and the sales total are not touched.
class TFrmPetEdit : public PetForm {
    Q_OBJECT
public:
    explicit TFrmPetEdit(QWidget* parent = nullptr);

    void btnApplyClick();

    QPushButton* btnApply;
    QPushButton* btnCancel;

    // What the pet owed when the dialog opened.
    double openingMiPay() const { return m_openingMiPay; }

private:
    double m_openingMiPay = 0;
};
