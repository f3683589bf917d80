#pragma once
#include <QDialog>

class QPushButton;
class QTableView;

// "고객 선택": the customers found by the reservation's "검색" (the picker's results). "선택", Enter or a
// double click takes the selected customer; "취소" or Esc takes none.
class TFrmYeyakSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFrmYeyakSelect(QWidget* parent = nullptr);

    void btnSelectClick();

    QTableView* DBGrid1;
    QPushButton* btnSelect;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
