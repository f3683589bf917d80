#pragma once
#include "sales/screens/CustomerPayDialog.h"

// "지급( - 지급금액을 입력하세요)": points paid out to the current customer, on the SangpumOut row the
// workspace appended ("지급"). The amount is typed negative, as the caption asks, and goes onto his point
// balance as typed.
class TFrmServicePoint : public CustomerPayDialog {
    Q_OBJECT
public:
    explicit TFrmServicePoint(QWidget* parent = nullptr);

    void btnApplyClick() override;

    AmountEdit* BonusPoint;
};
