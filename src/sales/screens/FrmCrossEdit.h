#pragma once
#include "sales/screens/CrossForm.h"

// "교 배" for a mating booked before (the Cross row the workspace put in edit): its dates, young, pet,
// staff and remark are completed or corrected; its money is shown and stays as it was booked.
class TFrmCrossEdit : public CrossForm {
    Q_OBJECT
public:
    explicit TFrmCrossEdit(QWidget* parent = nullptr);

    void suiButton1Click() override;
};
