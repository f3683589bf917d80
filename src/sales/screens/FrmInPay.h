#pragma once
#include "sales/PointRates.h"
#include "sales/screens/CustomerPayDialog.h"

// "입금": the current customer pays towards what he owes, on the SangpumOut row the workspace appended
// ("입금"). The payment lowers his debt and earns points like a sale, at the cash or card rate of the
// kind of business the operator chooses.
class TFrmInPay : public CustomerPayDialog {
    Q_OBJECT
public:
    explicit TFrmInPay(QWidget* parent = nullptr);

    void btnApplyClick() override;
    // The rate pair chosen in "적립율 적용 구분".
    PointRates::Kind rateKind() const;

    AmountEdit* InPay;
    QComboBox* PayGubun;
    QButtonGroup* RadioGroup1;
};
