#pragma once
#include "stock/screens/CatalogueInputForm.h"

class DateEdit;
class QLineEdit;

// "담당자 등록": one staff member of the shared table. The staff code is typed and must not be one
// that another staff member already has.
class TFrmDamdangInput : public CatalogueInputForm {
    Q_OBJECT
public:
    explicit TFrmDamdangInput(QWidget* parent = nullptr);

    QLineEdit* edtCode;
    QLineEdit* edtName;
    DateEdit* edtInDate;
    DateEdit* edtOutDate;
    QLineEdit* edtTel;
    QLineEdit* edtHandPhone;
    QLineEdit* edtJuso1;
    QLineEdit* edtJuso2;

protected:
    void post() override;
    // Whatever stopped the post, the staff member is told the code is taken.
    QString failureText(const StoreError& error) const override;
};
