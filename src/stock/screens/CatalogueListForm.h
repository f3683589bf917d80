#pragma once
#include "stock/ItemCatalogue.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;
class CatalogueInputForm;

// What the five catalogue screens share: a read-only grid of the shared table and the buttons "등록",
// "수정", "삭제" (and the product screen's "찾기") and "닫기", also reached from the grid by Insert,
// Enter, Delete and Escape. Adding gives the new row its code and opens the entry dialog; deleting asks
// the screen's question first.
class CatalogueListForm : public QDialog {
    Q_OBJECT
public:
    CatalogueListForm(ItemCatalogue::Kind kind, const QString& caption, const QString& deleteQuestion,
                      QWidget* parent);

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();

    QTableView* DBGrid1;
    QPushButton* btnInsert;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnClose;

protected:
    // The entry dialog of the catalogue, for adding or changing.
    virtual std::unique_ptr<CatalogueInputForm> makeInput(bool adding) = 0;
    // Whether "삭제" may go ahead; the product screen wants its grid to have the focus.
    virtual bool mayDelete() const { return true; }
    // Keys of the grid beyond the shared ones; true when handled.
    virtual bool gridKey(int key) { return false; }
    // Puts a button before "닫기".
    void addButton(QPushButton* button);

    bool eventFilter(QObject* watched, QEvent* event) override;

    ItemCatalogue::Kind m_kind;
    QString m_deleteQuestion;

private:
    void runInput(bool adding);
    class QHBoxLayout* m_buttons;
};
