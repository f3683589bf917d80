/*
 * Maintains the account codes directly in the shared table Dm->DbGaejung: the grid shows that
 * table, and its current row is the one edited or deleted. Adding and editing share runInput,
 * which opens the row, lets TFrmGaejungInput work on it and cancels whatever is left open. New
 * codes come from CashBook::nextAccountCode.
 */
#include "cashbook/screens/FrmGaejung.h"

#include "cashbook/CashBook.h"
#include "cashbook/screens/FrmGaejungInput.h"
#include "forms/ListKeys.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmGaejung::TFrmGaejung(QWidget* parent)
    : QDialog(parent), DBGrid1(new QTableView(this)),
      btnInsert(new QPushButton(QStringLiteral("등록"), this)),
      btnEdit(new QPushButton(QStringLiteral("수정"), this)),
      btnDelete(new QPushButton(QStringLiteral("삭제"), this)),
      btnQuit(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmGaejung"));
    setWindowTitle(QStringLiteral("계정"));
    // Lists the accounts in code order, whatever index the shared table had before.
    Dm->DbGaejung->SetIndexFieldNames(QStringLiteral("GaejungCode"));
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbGaejung, QStringLiteral("GaejungName"));
    DBGrid1->setAccessibleName(QStringLiteral("계정 목록"));
    ListKeys::install(DBGrid1, {[this] { btnInsertClick(); }, [this] { btnEditClick(); },
                                [this] { btnDeleteClick(); }, [this] { reject(); }});
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmGaejung::btnEditClick);

    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnQuit->setObjectName(QStringLiteral("btnQuit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnInsert, btnEdit, btnDelete, btnQuit}) {
        // A click leaves the focus in the list, whose keys and current row the buttons act on.
        b->setFocusPolicy(Qt::TabFocus);
        // Keeps Enter from pressing a button, as in the list it means edit.
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    connectOpener(btnInsert, this, [this] { btnInsertClick(); });
    connectOpener(btnEdit, this, [this] { btnEditClick(); });
    connectOpener(btnDelete, this, [this] { btnDeleteClick(); });
    connect(btnQuit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    DBGrid1->setFocus();
    resize(520, 420);
}

// The row is put into insert or edit mode before the input dialog is created, because that dialog
// is given no row of its own, only this parent.
void TFrmGaejung::runInput(bool adding) {
    TTable* codes = Dm->DbGaejung;
    try {
        if (adding) {
            // Asked for before Append, so running out of codes, reported as an empty text, ends
            // with a warning and an untouched table.
            const QString code = CashBook::nextAccountCode();
            if (code.isEmpty()) {
                Prompter::current().warning(QStringLiteral("계정코드를 더 만들 수 없습니다."));
                return;
            }
            codes->Append();
            codes->FieldByName(QStringLiteral("GaejungCode")).SetAsString(code);
        } else {
            // Without a current row there is nothing to edit.
            if (codes->IsEmpty())
                return;
            codes->Edit();
        }
        TFrmGaejungInput input(this);
        showModal(input);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    // Reached after an error too: a row still open is dropped, so the shared table is not left in
    // insert or edit mode for its next user.
    if (codes->isEditing())
        codes->Cancel();
    DBGrid1->setFocus();
}

void TFrmGaejung::btnInsertClick() {
    runInput(true);
}

void TFrmGaejung::btnEditClick() {
    runInput(false);
}

// The test for an empty list comes first, so no question is asked when there is nothing to delete.
// Delete acts on the table's current row, and as the grid shows the table itself, no query has to
// run again.
void TFrmGaejung::btnDeleteClick() {
    TTable* codes = Dm->DbGaejung;
    if (codes->IsEmpty() || !Prompter::current().confirm(QStringLiteral("계정코드를 삭제하시겠습니까?")))
        return;
    try {
        codes->Delete();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    DBGrid1->setFocus();
}
