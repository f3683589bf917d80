#pragma once
#include "stock/screens/CatalogueInputForm.h"

class QComboBox;
class QLineEdit;

// "계정등록 수정": the account code row the account list put in insert or edit mode. The code is given,
// the name and the kind ("수입" or "지출") are typed.
class TFrmGaejungInput : public CatalogueInputForm {
    Q_OBJECT
public:
    explicit TFrmGaejungInput(QWidget* parent = nullptr);

    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    QComboBox* DBComboBox1;

protected:
    void post() override;
    void showEvent(QShowEvent* event) override;
};
