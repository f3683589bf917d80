/*
 * Lists the operators and starts adding, changing or deleting one, asking Operators first what the
 * logged-in operator may do. Buttons and keys lead to the same three click methods. Adding and
 * changing put the DbUserList row in insert or edit mode and then call openInput(), which runs the
 * dialog on that row and cancels it if it is still pending afterwards. The grid and the dialog
 * share this one table, so its current row is the one acted on.
 */
#include "app/screens/FrmUserList.h"

#include "app/Operators.h"
#include "app/screens/FrmUserInput.h"
#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPushButton* button(QWidget* owner, const QString& caption, const QString& name, const QString& hint) {
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(name);
    b->setToolTip(Prompter::displayText(hint));
    // Clicking a button leaves the focus on the grid, so the shortcut keys go on working from the
    // selected row.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(80);
    return b;
}

// The list shows the name and level only; the password form never reaches a grid.
void describeOperatorFields(TTable* users) {
    // Everything is hidden first and two fields are then shown by name, so a field added to the
    // table later stays out of the list until it is named here.
    for (int i = 0; i < users->FieldCount(); ++i)
        users->Fields(i).SetVisible(false);
    users->FieldByName(QStringLiteral("dName")).SetVisible(true);
    users->FieldByName(QStringLiteral("dName")).SetDisplayLabel(QStringLiteral("사용자"));
    users->FieldByName(QStringLiteral("Level")).SetVisible(true);
    users->FieldByName(QStringLiteral("Level")).SetDisplayLabel(QStringLiteral("사용권한"));
}
} // namespace

TFrmUserList::TFrmUserList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmUserList"));
    setWindowTitle(QStringLiteral("관리자"));
    resize(460, 360);

    // Visibility and captions are settled before the grid is bound to the table.
    describeOperatorFields(Dm->DbUserList);
    m_grid = new QTableView(this);
    nameControl(m_grid, QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("관리자 목록"));
    GridBinding::bind(m_grid, Dm->DbUserList);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 200);

    m_btnInput = button(this, QStringLiteral("추가"), QStringLiteral("btnInput"),
                        QStringLiteral("사용자를 추가 합니다.\r\n단축키 : INSERT"));
    m_btnEdit = button(this, QStringLiteral("수정"), QStringLiteral("btnEdit"),
                       QStringLiteral("등록된 사용자 정보를 수정합니다.\r\n단축키 : Enter"));
    m_btnDelete = button(this, QStringLiteral("삭제"), QStringLiteral("btnDelete"),
                         QStringLiteral("등록된 사용자를 삭제합니다.\r\n단축키 : DELETE "));
    m_btnQuit = button(this, QStringLiteral("닫기"), QStringLiteral("btnQuit"),
                       QStringLiteral("프로그램을 종료합니다.\r\n단축키:ESC"));
    connectOpener(m_btnInput, this, [this] { btnInputClick(); });
    connectOpener(m_btnEdit, this, [this] { btnEditClick(); });
    connectOpener(m_btnDelete, this, [this] { btnDeleteClick(); });
    connect(m_btnQuit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_btnInput, m_btnEdit, m_btnDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_btnQuit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid);
    m_grid->setFocus();
}

// Enter is handled here and not passed on, because QDialog would use it to click a default button.
// Keys without a case keep the normal dialog behaviour.
void TFrmUserList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Insert:
        btnInputClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnEditClick();
        return;
    case Qt::Key_Delete:
        btnDeleteClick();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFrmUserList::btnInputClick() {
    // An empty text means adding is allowed. The check comes before Append(), so a refusal leaves
    // the table untouched.
    const QString refusal = Operators::addRefusal();
    if (!refusal.isEmpty()) {
        Prompter::current().information(refusal);
        return;
    }
    try {
        Dm->DbUserList->Append();
        openInput(true, true);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

void TFrmUserList::btnEditClick() {
    TTable* users = Dm->DbUserList;
    if (users->IsEmpty())
        return;
    try {
        // The access level decides which controls the dialog enables: PasswordAndName locks the
        // level, PasswordOnly locks name and level, Everything locks neither. Edit() is called
        // inside the permitted cases only, so a refused operator never leaves the row in edit
        // mode.
        switch (Operators(users).editAccess()) {
        case Operators::EditAccess::Refused:
            Prompter::current().information(Operators::OwnRowOnly);
            return;
        case Operators::EditAccess::PasswordAndName:
            users->Edit();
            openInput(true, false);
            return;
        case Operators::EditAccess::PasswordOnly:
            users->Edit();
            openInput(false, false);
            return;
        case Operators::EditAccess::Everything:
            users->Edit();
            openInput(true, true);
            return;
        }
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

void TFrmUserList::btnDeleteClick() {
    TTable* users = Dm->DbUserList;
    if (users->IsEmpty())
        return;
    // The refusal comes before the question, so nobody is asked to confirm a deletion that would
    // then be denied. The master operator's refusal is shown as an error, the others as
    // information.
    const QString refusal = Operators(users).deleteRefusal();
    if (refusal == Operators::MasterNotDeleted) {
        Prompter::current().error(refusal);
        return;
    }
    if (!refusal.isEmpty()) {
        Prompter::current().information(refusal);
        return;
    }
    if (!Prompter::current().confirm(QStringLiteral("선택된 관리자가 삭제됩니다.\r\r관리자를 삭제할까요?")))
        return;
    try {
        users->Delete();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

// The row must already be in insert or edit mode, since the dialog binds to it while being built.
// The flags cover name and level only; the password boxes stay enabled in each case.
void TFrmUserList::openInput(bool nameEnabled, bool levelEnabled) {
    TFrmUserInput form(this);
    form.DBEdit1()->setEnabled(nameEnabled);
    form.DBComboBox1()->setEnabled(levelEnabled);
    // The dialog's result is not needed: a table that is still inserting or editing afterwards
    // shows that nothing was posted.
    showModal(form);
    // Closing the dialog in any way but "확인" leaves nothing pending.
    if (Dm->DbUserList->State() != DataSetState::Browse)
        Dm->DbUserList->Cancel();
}
