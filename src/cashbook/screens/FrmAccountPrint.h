#pragma once
#include <QDialog>

class DateEdit;
class QButtonGroup;
class QPushButton;
class QRadioButton;

// "인쇄": chooses one of the three cash book printouts for a period (the cash book screen's dates) and
// shows it in the print preview.
class TFrmAccountPrint : public QDialog {
    Q_OBJECT
public:
    TFrmAccountPrint(const QString& from, const QString& to, QWidget* parent = nullptr);

    void SpeedButton1Click();

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    DateEdit* Date1;
    DateEdit* Date2;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;

private:
    QButtonGroup* m_choice;
};
