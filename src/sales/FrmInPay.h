#pragma once
#include "PointRates.h"

#include <QDialog>

class AmountEdit;
class DateEdit;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

// "입금": the current customer pays towards what he owes, on the SangpumOut row the workspace appended
// ("입금"). The payment lowers his debt and earns points like a sale, at the cash or card rate of the
// kind of business the operator chooses.
class TFrmInPay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInPay(QWidget* parent = nullptr);

    void btnApplyClick();
    // The rate pair chosen in "적립율 적용 구분".
    PointRates::Kind rateKind() const;

    QLineEdit* Gono;
    QLineEdit* Name;
    DateEdit* edtDate;
    QLineEdit* Bigo;
    AmountEdit* InPay;
    QComboBox* PayGubun;
    QComboBox* Damdang;
    QButtonGroup* RadioGroup1;
    QPushButton* btnApply;
    QPushButton* btnCancel;

protected:
    void done(int result) override;
};
