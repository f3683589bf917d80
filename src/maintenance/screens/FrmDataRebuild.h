#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "데이터 정리": compacts every table of the data module and rebuilds its indexes, at one button.
class TFrmDataRebuild : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDataRebuild(QWidget* parent = nullptr);

    void btnRebuildClick();

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* btnRebuild;
    QPushButton* btnClose;
};
