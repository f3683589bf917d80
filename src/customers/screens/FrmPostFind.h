#pragma once
#include <QDialog>

class QPushButton;
class QTableView;
class TDataSet;

// "우편번호 찾기": the towns the address search found; Enter or a double click takes the selected one.
class TFrmPostFind : public QDialog {
    Q_OBJECT
public:
    TFrmPostFind(TDataSet* results, QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
