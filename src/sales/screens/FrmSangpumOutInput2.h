#pragma once
#include <QDialog>

class AmountEdit;
class QLineEdit;
class QPushButton;

// "상품판매" for a product that is not in the catalogue: edits the basket line the sale screen appended.
// Leaving the unit price or the quantity recomputes the line's amount; "적  용" keeps the line, anything
// else drops it.
class TFrmSangpumOutInput2 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSangpumOutInput2(QWidget* parent = nullptr);

    // Leaving "판매단가": SumPay = Danga.
    void DangaExit();
    // Leaving "판매수량": SumPay = Danga x Su.
    void SuExit();
    void btnApplyClick();

    QLineEdit* SangpumName;
    AmountEdit* Danga;
    AmountEdit* Su;
    AmountEdit* SumPay;
    QLineEdit* Bigo;
    QPushButton* btnApply;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
};
