#pragma once
#include <QDialog>

class QLineEdit;

// "합계 평균 (<caption>)": the sum and the average of one column of the analysis grid, shown with
// thousands separators; both read "0" when the sum is 0.
class TFrmTotal : public QDialog {
    Q_OBJECT
public:
    TFrmTotal(const QString& caption, double sum, double average, QWidget* parent = nullptr);

    // "###,###", and "0" for a zero sum.
    static QString amountText(double value, double sum);

    QLineEdit* edtSum;
    QLineEdit* edtAverage;
};
