#pragma once
#include <QDialog>

class DateEdit;
class QProgressBar;
class QPushButton;

// "기간 자료 삭제": replaces the cash book entries of a period by one carried entry with their sums, after
// asking; all or nothing.
class TFrmRebuild : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRebuild(QWidget* parent = nullptr);

    void btndeleteClick();

    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QProgressBar* Gauge1;
    QPushButton* btndelete;
    QPushButton* suiButton2;
};
