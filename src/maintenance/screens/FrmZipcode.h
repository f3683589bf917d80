#pragma once
#include <QDialog>

class QPushButton;
class QTableView;
class TTable;

// "우편번호 ": the postal code directory the customer entry fills addresses from. Browse it, add, correct
// and delete entries, and jump to a town name. The screen opens the table itself for as long as it lives.
class TFrmZipcode : public QDialog {
    Q_OBJECT
public:
    explicit TFrmZipcode(QWidget* parent = nullptr);
    ~TFrmZipcode() override;

    void btnInputClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnFindClick();

    TTable* TbZipcode;
    QTableView* DBGrid1;
    QPushButton* btnInput;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnFind;
    QPushButton* btnQuit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the entry dialog on the row in insert or edit; posts it when confirmed, else cancels.
    void editRow();
};
