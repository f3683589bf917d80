#pragma once
#include "sales/screens/CrossForm.h"

// "교 배": books a new mating of one of the current customer's pets with its charge, on the Cross row
// the workspace appended. The charge fills the amount paid, a smaller amount paid leaves the rest owing.
class TFrmCross : public CrossForm {
    Q_OBJECT
public:
    explicit TFrmCross(QWidget* parent = nullptr);

    // Leaving "금   액": the amount paid becomes the charge; leaving "입금액": the rest is owing.
    void DBEdit3Exit();
    void DBEdit6Exit();
    void suiButton1Click() override;

protected:
    void boxLeft(QWidget* box) override;
};
