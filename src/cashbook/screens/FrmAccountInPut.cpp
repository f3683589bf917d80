/*
 * Edits one cash book row in place: the caller has already put Dm->DbAccount into insert or edit
 * mode, and the boxes write into that row. Typing a code moves the DbGaejung list, takeAccount
 * copies the account found there into the row, and the event filter leads the focus on to the
 * description and the amount. Both storing buttons go through store, which checks the entry and
 * leaves the posting to CashBook::postEntry. Closing with the row still open cancels it.
 */
#include "cashbook/screens/FrmAccountInPut.h"

#include "cashbook/CashBook.h"
#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Return is the main key and Enter the one on the number pad. Down counts as "next" in the boxes
// but not in the account list, where it has to move the current row.
bool isMove(const QKeyEvent* key, bool withDown) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           (withDown && key->key() == Qt::Key_Down);
}

} // namespace

// Needs DbAccount in insert or edit mode, since fields are read and bound here. The date is not
// bound to the row: it stays in DateEdit1 until store passes it to postEntry.
TFrmAccountInPut::TFrmAccountInPut(const QString& date, QWidget* parent)
    : QDialog(parent), DateEdit1(new DateEdit(this)), Edit1(new QLineEdit(this)),
      DBEdit2(new QLineEdit(this)), DBEdit3(new QLineEdit(this)), DBEdit4(new AmountEdit(this)),
      DBEdit5(new AmountEdit(this)), btnContinue(new QPushButton(QStringLiteral("계속F8"), this)),
      btnOk(new QPushButton(QStringLiteral("저장F9"), this)),
      btnCancel(new QPushButton(QStringLiteral("취 소"), this)), DBGrid1(new QTableView(this)) {
    setObjectName(QStringLiteral("FrmAccountInPut"));
    setWindowTitle(QStringLiteral("출납"));
    TTable* account = Dm->DbAccount;

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addField(form, QStringLiteral("월  일"), DateEdit1, QStringLiteral("DateEdit1"));
    addField(form, QStringLiteral("계정코드"), Edit1, QStringLiteral("Edit1"));
    addField(form, QStringLiteral("계정명"), DBEdit2, QStringLiteral("DBEdit2"));
    addField(form, QStringLiteral("내    용"), DBEdit3, QStringLiteral("DBEdit3"));
    addField(form, QStringLiteral("수입금액"), DBEdit4, QStringLiteral("DBEdit4"));
    addField(form, QStringLiteral("지출금액"), DBEdit5, QStringLiteral("DBEdit5"));
    DateEdit1->setText(date);
    DateEdit1->setMaximumWidth(120);
    Edit1->setMaxLength(4);
    Edit1->setMaximumWidth(80);
    // Filled by hand and not bound, because typing here only searches the list; the code reaches
    // the row through takeAccount.
    Edit1->setText(account->FieldByName(QStringLiteral("GaejungCode")).AsString());
    BoxBinding::display(DBEdit2, account, QStringLiteral("GaejungName"));
    DBEdit2->setReadOnly(true);
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    FieldBinding::bind(DBEdit3, account, QStringLiteral("InOutText"));
    BoxBinding::bind(DBEdit4, account, QStringLiteral("Inpay"));
    BoxBinding::bind(DBEdit5, account, QStringLiteral("Outpay"));
    for (AmountEdit* amount : {DBEdit4, DBEdit5})
        amount->setMaximumWidth(160);

    btnContinue->setObjectName(QStringLiteral("btnContinue"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnContinue, btnOk, btnCancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    connect(btnContinue, &QPushButton::clicked, this, &TFrmAccountInPut::btnContinueClick);
    connect(btnOk, &QPushButton::clicked, this, &TFrmAccountInPut::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Sorts the accounts by code, the key that Edit1Change hands to FindNearest.
    Dm->DbGaejung->SetIndexFieldNames(QStringLiteral("GaejungCode"));
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbGaejung, QStringLiteral("GaejungName"));
    DBGrid1->setAccessibleName(QStringLiteral("계정 목록"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmAccountInPut::takeAccount);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(DBGrid1, 2);

    FormKeys::install(this);
    // These boxes get their Enter and arrow keys from eventFilter, as the account list does.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, DBEdit3, DBEdit4, DBEdit5}) {
        FormKeys::keep(w);
        w->installEventFilter(this);
    }
    // Every change of the code, also one set through the accessibility interface, moves the list.
    connect(Edit1, &QLineEdit::textChanged, this, &TFrmAccountInPut::Edit1Change);
    setTabOrder(DateEdit1, Edit1);
    setTabOrder(Edit1, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBEdit5);
    setTabOrder(DBEdit5, btnContinue);
    resize(720, 360);
}

void TFrmAccountInPut::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->setFocus(); // the account comes first
}

// Moves the account list to the typed code without touching the entry. Digits are padded to the
// four places of a code, so "12" looks for "0012"; empty or other text goes to the first account.
// The box takes four characters at most, so toInt cannot overflow.
void TFrmAccountInPut::Edit1Change() {
    TTable* codes = Dm->DbGaejung;
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    const QString typed = Edit1->text().trimmed();
    try {
        if (number.match(typed).hasMatch())
            codes->FindNearest({QString::asprintf("%04d", typed.toInt())});
        else
            codes->First();
    } catch (const StoreError&) {
        // The list stays where it was.
    }
}

// Copies code and name from the list's current row into the entry. With no accounts at all, the
// entry and the focus stay as they are.
void TFrmAccountInPut::takeAccount() {
    TTable* codes = Dm->DbGaejung;
    if (codes->IsEmpty())
        return;
    TTable* account = Dm->DbAccount;
    const QString code = codes->FieldByName(QStringLiteral("GaejungCode")).AsString();
    account->FieldByName(QStringLiteral("GaejungCode")).SetAsString(code);
    account->FieldByName(QStringLiteral("GaejungName"))
        .SetAsString(codes->FieldByName(QStringLiteral("GaejungName")).AsString());
    // This fires Edit1Change, which may move the list, so the name has to be copied before it.
    Edit1->setText(code);
    DBEdit3->setFocus();
}

// The kind is read from the row the account list stands on, not from the entry. "지출" leads to the
// expense box, and any other value, blank included, to the income box.
void TFrmAccountInPut::toAmount() {
    const bool expense =
        Dm->DbGaejung->FieldByName(QStringLiteral("InorOut")).AsString().trimmed() == u"지출";
    (expense ? DBEdit5 : DBEdit4)->setFocus();
}

// Steers the keys from field to field: Enter in the code box takes the account and goes to the
// description, the next goes to the amount, and the next to btnContinue. Up leads back. Returning
// true swallows the key, so neither the box nor the dialog acts on it again.
bool TFrmAccountInPut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Edit1 && isMove(key, true)) {
        takeAccount();
        return true;
    }
    if (watched == DBGrid1 && isMove(key, false)) {
        takeAccount();
        return true;
    }
    if (watched == DBEdit3) {
        if (isMove(key, true)) {
            toAmount();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            Edit1->setFocus();
            return true;
        }
    }
    if (watched == DBEdit4 || watched == DBEdit5) {
        if (isMove(key, true)) {
            btnContinue->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            DBEdit3->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Keys the focused widget leaves unused arrive here, so F8 and F9 work from the boxes as well as
// the buttons.
void TFrmAccountInPut::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F8) {
        btnContinueClick();
        return;
    }
    if (event->key() == Qt::Key_F9) {
        btnOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmAccountInPut::store() {
    if (!DateEdit1->isValidDate()) {
        Prompter::current().warning(QStringLiteral("날짜를 바르게 입력하세요."));
        DateEdit1->setFocus();
        return false;
    }
    TTable* account = Dm->DbAccount;
    // The row's code is tested, not the text in Edit1: a code typed but never taken with Enter or
    // a double click does not count.
    if (account->FieldByName(QStringLiteral("GaejungCode")).AsString().trimmed().isEmpty()) {
        Prompter::current().warning(QStringLiteral("계정코드를 선택하세요."));
        Edit1->setFocus();
        return false;
    }
    try {
        // A failure returns false and leaves the dialog open with the input, so the user can
        // correct it and try again.
        CashBook::postEntry(*account, DateEdit1->text());
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
        return false;
    }
    return true;
}

void TFrmAccountInPut::btnContinueClick() {
    if (!store())
        return;
    try {
        // The next entry needs a fresh row in insert mode. Without one the boxes have nothing to
        // write to, so the dialog closes; the entry stored just before remains.
        Dm->DbAccount->Append();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
        reject();
        return;
    }
    // Clearing a typed code also sends the list back to the first account through Edit1Change.
    // DateEdit1 is left alone, which keeps the date for the next entry.
    Edit1->clear();
    Edit1->setFocus();
}

void TFrmAccountInPut::btnOkClick() {
    if (store())
        accept();
}

// Drops a row that was never stored, including the blank one appended after "계속F8", before control
// returns to the caller.
void TFrmAccountInPut::done(int result) {
    TTable* account = Dm->DbAccount;
    if (account->isEditing())
        account->Cancel();
    QDialog::done(result);
}
