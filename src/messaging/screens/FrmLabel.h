#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSet;

// "라벨 인쇄": margins and label height (remembered in Nuvik.ini), whether the customer number is printed,
// and "인쇄", which fills the label list from the customer rows and shows the sheet in the print preview.
class TFrmlabel : public QDialog {
    Q_OBJECT
public:
    // Over the analysis browser's customer rows (QrAnalyze) unless given others.
    explicit TFrmlabel(TDataSet* customers = nullptr, QWidget* parent = nullptr);

    // The browser's "우편 라벨 인쇄": the window over QrAnalyze, modally.
    static int open(QWidget* owner);

    void btnDefaultClick();
    void btnPrintClick();

    QLineEdit* edtTop;
    QLineEdit* edtBottom;
    QLineEdit* edtLeft;
    QLineEdit* edtRight;
    QLineEdit* edtHeight;
    QCheckBox* chkNumber;
    QPushButton* btnDefault;
    QPushButton* btnPrint;
    QPushButton* btnClose;

private:
    QList<QLineEdit*> sizeFields() const;
    TDataSet* m_customers;
};
