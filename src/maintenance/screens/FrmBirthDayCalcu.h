#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TSolarLunar;

// "금년 생일 정리": this year's solar birthday, anniversary and age of every customer at once.
class TFrmBirthDayCalcu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBirthDayCalcu(QWidget* parent = nullptr);

    void suiButton1Click();

    QLabel* Image1;
    QLabel* Label1;
    QProgressBar* bar1;
    QPushButton* suiButton1;
    QPushButton* suiButton2;
    TSolarLunar* SolarLunar1;
};
