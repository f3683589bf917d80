#pragma once
#include <QDialog>

class DateEdit;
class QButtonGroup;
class QPushButton;
class QRadioButton;

// "출력 선택": a period and one of the five purchase reports, shown in the print preview.
class TFrmSelectPrnSangIpgo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectPrnSangIpgo(QWidget* parent = nullptr);

    // When first shown: the period is this month, from its first to its last day.
    void FormActivate();
    void btnPrintClick();

    DateEdit* edtFrom;
    DateEdit* edtTo;
    QButtonGroup* RadioGroup1;
    QList<QRadioButton*> rbReports;
    QPushButton* btnPrint;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool m_activated = false;
};
