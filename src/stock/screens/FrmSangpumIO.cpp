/*
 * Runs the supplier screen: the upper grid moves through DbCompany, the boxes show its current
 * row, and the lower grid lists DbSangpumIn. The buttons and the grid keys share the same click
 * methods, which check that there is a row to work on, ask or open a modal form, and leave the
 * bookkeeping to SupplierAccounts. Tables are shared with the forms opened from here, so a method
 * that starts a row edit or a payment also clears up after the form closes. Store errors are
 * reported through guarded and do not close the screen.
 */
#include "stock/screens/FrmSangpumIO.h"

#include "forms/BoxBinding.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "stock/SupplierAccounts.h"
#include "stock/screens/FrmCompany.h"
#include "stock/screens/FrmCompanyOutpay.h"
#include "stock/screens/FrmSangpumipgo.h"
#include "stock/screens/FrmSelectPrnSangIpgo.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Shows a StoreError as a message and carries on after the call. It returns nothing, so a caller
// that must know how things ended looks at the state afterwards, as runSupplierDialog does with
// isEditing. Other exception types pass through.
template <class Action> void guarded(Action action) {
    try {
        action();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}
} // namespace

TFrmSangpumIO::TFrmSangpumIO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSangpumIO"));
    setWindowTitle(QStringLiteral("상품관리"));
    TTable* company = Dm->DbCompany;
    // Noted before anything can change the order, so that the destructor has the index the screen
    // was opened with. Dm must be set before this screen is built.
    m_previousOrder = company->IndexName();

    auto* details = new QGroupBox(QStringLiteral("거래처 정보"), this);
    details->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(details);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Makes one captioned box that displays a field of the current supplier. Amounts are
    // right-aligned and may be narrower than texts, 120 against 150 pixels.
    const auto box = [&](int row, int column, const QString& caption, const QString& field,
                         const QString& name, bool amount) {
        auto* edit = addField(grid, row, column, caption, new QLineEdit(details), name);
        BoxBinding::display(edit, company, field);
        if (amount) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setMinimumWidth(120);
        } else {
            edit->setMinimumWidth(150);
        }
        return edit;
    };
    edtSangho = box(0, 0, QStringLiteral("상       호"), QStringLiteral("Sangho"),
                    QStringLiteral("edtSangho"), false);
    edtName =
        box(1, 0, QStringLiteral("대       표"), QStringLiteral("Name"), QStringLiteral("edtName"), false);
    edtTel = box(0, 2, QStringLiteral("전화 번호"), QStringLiteral("Tel"), QStringLiteral("edtTel"), false);
    edtFax = box(1, 2, QStringLiteral("팩스 번호"), QStringLiteral("Fax"), QStringLiteral("edtFax"), false);
    edtHandPhone = box(2, 2, QStringLiteral("이동 전화"), QStringLiteral("HandPhone"),
                       QStringLiteral("edtHandPhone"), false);
    edtDamdang = box(2, 0, QStringLiteral("담  당  자"), QStringLiteral("Damdang"),
                     QStringLiteral("edtDamdang"), false);
    edtJanPay =
        box(0, 4, QStringLiteral("미결제금"), QStringLiteral("JanPay"), QStringLiteral("edtJanPay"), true);
    edtInPay =
        box(1, 4, QStringLiteral("매입금액"), QStringLiteral("InPay"), QStringLiteral("edtInPay"), true);
    edtBanPay =
        box(2, 4, QStringLiteral("반품금액"), QStringLiteral("BanPay"), QStringLiteral("edtBanPay"), true);
    edtOutPay =
        box(3, 4, QStringLiteral("결제금액"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"), true);
    // Fields are placed from columns 0, 2 and 4, so the odd columns between them get the spare
    // width.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    // Click focus keeps the ten boxes out of the Tab order, so Tab goes between the grids and the
    // buttons, while a click still lets the user select and copy text.
    for (QLineEdit* e : {edtSangho, edtName, edtTel, edtFax, edtHandPhone, edtDamdang, edtJanPay, edtInPay,
                         edtBanPay, edtOutPay})
        e->setFocusPolicy(Qt::ClickFocus);

    DBGrid1 = new QTableView(this);
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), company, QStringLiteral("Sangho"));
    DBGrid1->setAccessibleName(QStringLiteral("거래처 목록"));
    DBGrid2 = new QTableView(this);
    StockGrid::setUp(DBGrid2, QStringLiteral("DBGrid2"), Dm->DbSangpumIn, QStringLiteral("SangpumName"));
    // Both grids report to the same eventFilter, which is where the keyboard shortcuts are
    // handled.
    for (QTableView* g : {DBGrid1, DBGrid2})
        g->installEventFilter(this);
    auto* ledgerCaption = new QLabel(QStringLiteral("거래 내역"), this);
    ledgerCaption->setBuddy(DBGrid2);

    const auto button = [this](const QString& caption, const QString& name, void (TFrmSangpumIO::*click)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // A click leaves the focus in the grid it is meant for ("삭제" acts on that grid).
        b->setFocusPolicy(Qt::TabFocus);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of them. Here Enter in a grid means the purchase screen.
        b->setAutoDefault(false);
        b->setMinimumWidth(78);
        // Every one of them opens a screen or asks first.
        connectOpener(b, this, [this, click] { (this->*click)(); });
        return b;
    };
    // The digit in three of the captions matches the function key in eventFilter: 3 for F3 (edit),
    // 4 for F4 (print) and 5 for F5 (pay). Change them together.
    btnInsert = button(QStringLiteral("등록"), QStringLiteral("btnInsert"), &TFrmSangpumIO::btnInsertClick);
    btnEdit = button(QStringLiteral("수정3"), QStringLiteral("btnEdit"), &TFrmSangpumIO::btnEditClick);
    btnDelete = button(QStringLiteral("삭제"), QStringLiteral("btnDelete"), &TFrmSangpumIO::btnDeleteClick);
    btnIpgo = button(QStringLiteral("입고"), QStringLiteral("btnIpgo"), &TFrmSangpumIO::btnIpgoClick);
    btnFind = button(QStringLiteral("찾기"), QStringLiteral("btnFind"), &TFrmSangpumIO::btnFindClick);
    btnPrint = button(QStringLiteral("출력4"), QStringLiteral("btnPrint"), &TFrmSangpumIO::btnPrintClick);
    btnPay = button(QStringLiteral("결제5"), QStringLiteral("btnPay"), &TFrmSangpumIO::btnPayClick);
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFocusPolicy(Qt::TabFocus);
    btnClose->setAutoDefault(false);
    btnClose->setMinimumWidth(78);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnInsert, btnEdit, btnDelete, btnIpgo, btnFind, btnPrint, btnPay})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details);
    // The stretch factors 2 and 3 share the spare height, so the ledger gets three fifths of it.
    layout->addWidget(DBGrid1, 2);
    layout->addWidget(ledgerCaption);
    layout->addWidget(DBGrid2, 3);
    layout->addLayout(buttons);
    DBGrid1->setFocus();
    resize(1000, 700);
}

TFrmSangpumIO::~TFrmSangpumIO() {
    // The supplier search orders by name; the next screen finds the suppliers as they were.
    try {
        // The data module may already be gone or the table closed when the screen is destroyed, so
        // both are tested before the order is touched. The catch keeps a store error from leaving
        // the destructor.
        if (Dm && Dm->DbCompany->Active() && Dm->DbCompany->IndexName() != m_previousOrder)
            Dm->DbCompany->SetIndexName(m_previousOrder);
    } catch (const StoreError&) {
    }
}

// Puts the shared supplier table into append or edit state, runs the form on that row and makes
// sure the table is not left editing afterwards.
void TFrmSangpumIO::runSupplierDialog(bool adding) {
    TTable* company = Dm->DbCompany;
    guarded([&] {
        if (adding)
            SupplierAccounts::appendSupplier();
        else
            company->Edit();
        // The form lives inside the lambda, so it is destroyed before the Cancel below changes the
        // row it worked on.
        TFrmCompany form(adding, this);
        showModal(form);
    });
    // Still editing means the row was not posted, because the user cancelled or a StoreError came
    // up. Without the Cancel the half-entered row would stay pending in a table that other screens
    // use.
    if (company->isEditing())
        company->Cancel();
}

void TFrmSangpumIO::btnInsertClick() {
    runSupplierDialog(true);
}

void TFrmSangpumIO::btnEditClick() {
    // Editing needs a current row, so an empty table ends here with a message. Adding has no such
    // condition.
    if (Dm->DbCompany->IsEmpty()) {
        Prompter::current().information(QStringLiteral("등록된 거처가 없습니다."));
        return;
    }
    runSupplierDialog(false);
}

void TFrmSangpumIO::btnDeleteClick() {
    // The grid with the focus decides what is deleted: a supplier in the upper one, a ledger row
    // in the lower one. With the focus elsewhere, or with that grid's table empty, nothing happens
    // and no question is asked.
    QWidget* focused = focusWidget();
    if (focused == DBGrid1 && !Dm->DbCompany->IsEmpty()) {
        if (Prompter::current().confirm(QStringLiteral("거래처을 삭제 하시겠습니까?")))
            guarded([] { SupplierAccounts::deleteSupplier(); });
    } else if (focused == DBGrid2 && !Dm->DbSangpumIn->IsEmpty()) {
        if (Prompter::current().confirm(QStringLiteral("거래내역을 삭제 하시겠습니까?")))
            guarded([] { SupplierAccounts::deleteLedgerRow(); });
    }
}

void TFrmSangpumIO::btnIpgoClick() {
    // The purchase form takes its supplier from the current row of DbCompany, so there has to be
    // one.
    if (Dm->DbCompany->IsEmpty()) {
        Prompter::current().information(QStringLiteral("거래처을 등록 하신후 입고을 하세요"));
        return;
    }
    // The form is built inside guarded as well, because its constructor already works on the
    // store. An error there is shown and the purchase screen does not open.
    guarded([this] {
        TFrmSangpumipgo form(this);
        showModal(form);
    });
}

void TFrmSangpumIO::btnFindClick() {
    const std::optional<QString> name = Prompter::current().input(
        QStringLiteral("거래처 검색"), QStringLiteral("거래처를 입력하세요"), QString());
    if (!name)
        return;
    guarded([&] {
        // The name index has to be in force before FindNearest, as the value searched for is a
        // name. The list stays in that order after the search, until the screen closes.
        Dm->DbCompany->SetIndexName(QStringLiteral("ISangho"));
        Dm->DbCompany->FindNearest({*name});
    });
}

void TFrmSangpumIO::btnPrintClick() {
    guarded([this] {
        TFrmSelectPrnSangIpgo form(this);
        showModal(form);
    });
}

void TFrmSangpumIO::btnPayClick() {
    if (Dm->DbCompany->IsEmpty()) {
        Prompter::current().information(QStringLiteral("등록된 거래처가 없습니다."));
        return;
    }
    // The payment is begun before its dialog is built. When beginPayment returns false, the return
    // leaves only the lambda, and the cancelPayment after it still runs.
    guarded([this] {
        if (!SupplierAccounts::beginPayment())
            return;
        TFrmCompanyOutpay form(this);
        showModal(form);
    });
    // Covers the paths on which the dialog's own done was not reached, such as a StoreError while
    // building it. It also runs after a booked or already cancelled payment, so cancelPayment has
    // to cope with nothing being pending.
    SupplierAccounts::cancelPayment();
}

// Returning true stops the grid from handling the key itself, so Space and Enter reach the click
// methods without also acting on the selection. Keys not listed go on to the grid.
bool TFrmSangpumIO::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == DBGrid1 || watched == DBGrid2) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Combinations with Ctrl or Alt keep their usual meaning. Shift is not tested, so
        // Shift+Delete deletes just as Delete does.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Insert:
            btnInsertClick();
            return true;
        case Qt::Key_F3:
            btnEditClick();
            return true;
        case Qt::Key_Delete:
            btnDeleteClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnIpgoClick();
            return true;
        case Qt::Key_Space:
            btnFindClick();
            return true;
        case Qt::Key_F4:
            btnPrintClick();
            return true;
        case Qt::Key_F5:
            btnPayClick();
            return true;
        case Qt::Key_Escape:
            // Same way out as the close button, which is connected to reject.
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
