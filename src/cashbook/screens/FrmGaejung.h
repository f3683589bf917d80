#pragma once
#include <QDialog>

class QPushButton;
class QTableView;

// "계정": the shop's chart of accounts. "등록" gives the new account the next code, "수정" changes the
// current one, "삭제" asks first (entries that use the code keep it); Insert, Enter, Delete and Escape
// in the list do the same as the buttons and "닫기".
class TFrmGaejung : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGaejung(QWidget* parent = nullptr);

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();

    QTableView* DBGrid1;
    QPushButton* btnInsert;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnQuit;

private:
    void runInput(bool adding);
};
