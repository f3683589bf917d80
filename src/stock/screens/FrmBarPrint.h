#pragma once
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

// "바코드 인쇄": price labels for the basket's products marked for printing, one per unit, after the
// positions a partly used sheet has used up, shown in the print preview.
class TFrmBarPrint : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBarPrint(QWidget* parent = nullptr);

    void btnPrintClick();

    QLineEdit* edtBlank;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QPushButton* btnPrint;
    QPushButton* btnCancel;

    // Blank positions a sheet can have before its last label.
    static constexpr int MaxBlanks = 64;
};
