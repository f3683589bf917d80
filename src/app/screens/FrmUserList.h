#pragma once
#include <QDialog>

class QPushButton;
class QTableView;

// The operator list: add, change and delete operators, within the logged-in operator's rights.
class TFrmUserList : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserList(QWidget* parent = nullptr);

    QTableView* DBGrid1() const { return m_grid; }
    QPushButton* btnInput() const { return m_btnInput; }
    QPushButton* btnEdit() const { return m_btnEdit; }
    QPushButton* btnDelete() const { return m_btnDelete; }

    void btnInputClick();
    void btnEditClick();
    void btnDeleteClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Opens the operator dialog on the row just put in insert or edit mode.
    void openInput(bool nameEnabled, bool levelEnabled);

    QTableView* m_grid;
    QPushButton* m_btnInput;
    QPushButton* m_btnEdit;
    QPushButton* m_btnDelete;
    QPushButton* m_btnQuit;
};
