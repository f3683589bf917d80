/*
 * Lists the cash book for a period: the two dates become parameters of a query on the shared
 * QrAnalyze, its rows fill the grid, and CashBook supplies the three totals. Adding and editing
 * put Dm->DbAccount into insert or edit mode and leave the row to the entry dialog, while deleting
 * and recalculating go through CashBook. Once such work has been tried, btnTermClick runs again so
 * that list and totals show what is stored. The first listing waits for the first show, and done
 * closes the query.
 */
#include "cashbook/screens/FrmAccount.h"

#include "cashbook/CashBook.h"
#include "cashbook/screens/FrmAccountInPut.h"
#include "cashbook/screens/FrmAccountPrint.h"
#include "cashbook/screens/FrmGaejung.h"
#include "cashbook/screens/FrmRebuild.h"
#include "forms/FormHelpers.h"
#include "forms/ListKeys.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // QDialog would otherwise let Enter in a date box press one of these buttons.
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    return b;
}

QLineEdit* totalBox(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The totals are display only, so Tab and clicks pass them by.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setObjectName(name);
    edit->setMinimumWidth(120);
    return edit;
}

// Headings of the list, in the order of its columns; fields not named here are hidden.
const QList<std::pair<const char*, const char*>>& headings() {
    // Static, so the returned reference stays valid. btnTermClick walks the list twice, once for
    // labels and once for the columns to show.
    static const QList<std::pair<const char*, const char*>> list{
        {"GDate", "월일"},  {"GaejungCode", "계정코드"}, {"GaejungName", "계정명"}, {"Inpay", "입금"},
        {"Outpay", "출금"}, {"Janpay", "잔금"},          {"InOutText", "내  역"}};
    return list;
}

} // namespace

// Builds and wires the widgets without running a query. Members are initialised in the header's
// order, so Panel4 exists by the time progress takes it as its parent. Dm must already be set up,
// because the grid is tied to QrAnalyze here.
TFrmAccount::TFrmAccount(QWidget* parent)
    : QDialog(parent), Date1(new DateEdit(this)), Date2(new DateEdit(this)),
      btnTerm(button(this, QStringLiteral("열기"), QStringLiteral("btnTerm"))),
      btnGaejung(button(this, QStringLiteral("계정"), QStringLiteral("btnGaejung"))),
      btnRecalu(button(this, QStringLiteral("계산"), QStringLiteral("btnRecalu"))),
      btnPrint(button(this, QStringLiteral("출력"), QStringLiteral("btnPrint"))),
      btnInsert(button(this, QStringLiteral("등록"), QStringLiteral("btnInsert"))),
      btnEdit(button(this, QStringLiteral("수정"), QStringLiteral("btnEdit"))),
      btndelete(button(this, QStringLiteral("삭제"), QStringLiteral("btndelete"))),
      btnRebuild(button(this, QStringLiteral("자료삭제"), QStringLiteral("btnRebuild"))),
      btnClose(button(this, QStringLiteral("닫기"), QStringLiteral("btnClose"))),
      DBGrid1(new QTableView(this)), Edit1(totalBox(this, QStringLiteral("Edit1"))),
      Edit2(totalBox(this, QStringLiteral("Edit2"))), Edit3(totalBox(this, QStringLiteral("Edit3"))),
      Panel4(new QFrame(this)), progress(new QProgressBar(Panel4)) {
    setObjectName(QStringLiteral("FrmAccount"));
    setWindowTitle(QStringLiteral("금전출납부"));

    auto* top = new QHBoxLayout;
    Date1->setObjectName(QStringLiteral("Date1"));
    Date2->setObjectName(QStringLiteral("Date2"));
    Date1->setAccessibleName(QStringLiteral("시작일"));
    Date2->setAccessibleName(QStringLiteral("종료일"));
    for (DateEdit* d : {Date1, Date2})
        d->setMaximumWidth(110);
    top->addWidget(Date1);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(Date2);
    for (QPushButton* b : {btnTerm, btnGaejung, btnRecalu, btnPrint})
        top->addWidget(b);
    top->addStretch();
    for (QPushButton* b : {btnInsert, btnEdit, btndelete, btnRebuild, btnClose})
        top->addWidget(b);

    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), Dm->QrAnalyze, QStringLiteral("InOutText"));
    // The third column, the account's name, is narrow: the code beside it names the account too.
    StockGrid::setFieldWidth(DBGrid1, QStringLiteral("GaejungName"), 60);
    DBGrid1->setAccessibleName(QStringLiteral("출납 내역"));
    // The four handlers stand in the order insert, edit, delete, close, and share their methods
    // with the buttons.
    ListKeys::install(DBGrid1, {[this] { btnInsertClick(); }, [this] { btnEditClick(); },
                                [this] { btndeleteClick(); }, [this] { reject(); }});
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmAccount::btnEditClick);

    auto* totals = new QGroupBox(QStringLiteral("기간 입출금 합계"), this);
    totals->setObjectName(QStringLiteral("GroupBox1"));
    auto* totalRow = new QHBoxLayout(totals);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"수입", Edit1}, {"지출", Edit2}, {"차액", Edit3}};
    for (const auto& [caption, box] : boxes) {
        auto* label = new QLabel(QString::fromUtf8(caption), totals);
        label->setBuddy(box);
        box->setAccessibleName(QString::fromUtf8(caption));
        totalRow->addWidget(label);
        totalRow->addWidget(box);
    }
    totalRow->addStretch();

    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(Panel4);
    panelLayout->addWidget(new QLabel(QStringLiteral("재 계산중...... 잠시만 기다려 주세요......."), Panel4));
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->setAccessibleName(QStringLiteral("재 계산 진행"));
    panelLayout->addWidget(progress);
    Panel4->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel4);
    layout->addWidget(totals);

    connect(btnTerm, &QPushButton::clicked, this, &TFrmAccount::btnTermClick);
    // Buttons that lead to another window go through connectOpener; listing, recalculating and
    // closing are connected directly.
    connectOpener(btnGaejung, this, [this] { btnGaejungClick(); });
    connect(btnRecalu, &QPushButton::clicked, this, &TFrmAccount::btnRecaluClick);
    connectOpener(btnPrint, this, [this] { btnPrintClick(); });
    connectOpener(btnInsert, this, [this] { btnInsertClick(); });
    connectOpener(btnEdit, this, [this] { btnEditClick(); });
    connectOpener(btndelete, this, [this] { btndeleteClick(); });
    connectOpener(btnRebuild, this, [this] { btnRebuildClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A completed second date lists again, as when it is chosen, however it arrives (typed, pasted, set
    // through the accessibility interface).
    connect(Date2, &QLineEdit::textChanged, this, [this] {
        // A half-typed date is passed over quietly here, otherwise btnTermClick would raise its
        // warning at each keystroke.
        if (Date2->isValidDate())
            btnTermClick();
    });
    resize(980, 640);
}

// Sets the dates up on the first show only. A later show, such as restoring a minimised window,
// keeps the period the user chose.
void TFrmAccount::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        // Set before the call, so a show event arriving while FormActivate runs cannot start it
        // again.
        m_activated = true;
        FormActivate();
    }
}

void TFrmAccount::FormActivate() {
    Date1->setDate(Clock::today());
    {
        const QSignalBlocker once(Date2); // listed right below, not twice
        Date2->setDate(Clock::today());
    }
    btnTermClick();
    DBGrid1->setFocus();
}

// Reads the list and totals anew for the dates in the boxes. An invalid date stops it before the
// query is touched, so the earlier list stays on screen.
void TFrmAccount::btnTermClick() {
    if (!Date1->isValidDate() || !Date2->isValidDate()) {
        Prompter::current().warning(QStringLiteral("기간을 바르게 입력하세요."));
        return;
    }
    try {
        TQuery& q = *Dm->QrAnalyze;
        // The previous result is closed before the query gets its text and parameters again.
        q.Close();
        // Both bounds are inclusive, so the same date in both boxes lists that single day. No2
        // orders the entries within a day.
        q.SetSQL(
            QStringLiteral("SELECT * FROM Account WHERE GDate >= :d1 AND GDate <= :d2 ORDER BY GDate, No2"));
        q.ParamByName(QStringLiteral("d1")).SetAsString(Date1->text());
        q.ParamByName(QStringLiteral("d2")).SetAsString(Date2->text());
        q.Open();
        // SELECT * brings every column of Account, so all are hidden first and those in headings()
        // are shown again. No2 stays hidden but can still be read, which selectedEntry relies on.
        for (int i = 0; i < q.FieldCount(); ++i)
            q.Fields(i).SetVisible(false);
        for (const auto& [field, heading] : headings()) {
            q.FieldByName(QLatin1String(field)).SetVisible(true);
            q.FieldByName(QLatin1String(field)).SetDisplayLabel(QString::fromUtf8(heading));
        }
        // The lambda is called on the spot to turn headings() into the list of field names the
        // grid shows.
        StockGrid::showOnly(DBGrid1, [] {
            QStringList fields;
            for (const auto& [field, heading] : headings())
                fields << QLatin1String(field);
            return fields;
        }());
        // The totals come from CashBook for the same two dates, not from adding up the grid's
        // rows.
        const CashBook::Totals totals = CashBook::totals(Date1->text(), Date2->text());
        Edit1->setText(AmountEdit::formatted(totals.income));
        Edit2->setText(AmountEdit::formatted(totals.expense));
        Edit3->setText(AmountEdit::formatted(totals.difference()));
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

qint64 TFrmAccount::selectedEntry() const {
    TQuery& q = *Dm->QrAnalyze;
    if (!q.Active() || q.IsEmpty())
        return 0;
    return qint64(q.FieldByName(QStringLiteral("No2")).AsFloat());
}

// Common path of adding and editing. The dialog works on the row DbAccount holds open, so the mode
// must be set before it is created.
void TFrmAccount::runInput(bool adding) {
    TTable& account = *Dm->DbAccount;
    try {
        if (adding) {
            account.Append();
        } else {
            const qint64 entry = selectedEntry();
            // The list belongs to QrAnalyze, so its current row says nothing about where DbAccount
            // stands; Locate moves the table to the same entry by number. If the entry is gone,
            // nothing is opened.
            if (entry == 0 || !account.Locate(QStringLiteral("No2"), {double(entry)}))
                return;
            account.Edit();
        }
        // A new entry starts on today's date as ISO text, an edited one on the date it already
        // has.
        TFrmAccountInPut input(adding ? Clock::today().toString(Qt::ISODate)
                                      : account[QStringLiteral("GDate")].AsString(),
                               this);
        showModal(input);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    // The dialog's done cancels an unstored row itself; this also covers an exception thrown
    // before the dialog was shown.
    if (account.isEditing())
        account.Cancel();
    btnTermClick();
    DBGrid1->setFocus();
}

void TFrmAccount::btnInsertClick() {
    runInput(true);
}

void TFrmAccount::btnEditClick() {
    runInput(false);
}

// The entry number is taken before the question is asked, so the answer applies to the row that
// was current at the click. If deleteEntry finds no such entry, the user is told and the new
// listing drops the stale row.
void TFrmAccount::btndeleteClick() {
    const qint64 entry = selectedEntry();
    if (entry == 0)
        return;
    if (!Prompter::current().confirm(QStringLiteral("선택한 출납 내역을 삭제합니다.\r\r삭제 할까요?")))
        return;
    try {
        if (!CashBook::deleteEntry(entry))
            Prompter::current().information(QStringLiteral("찾을 수 없습니다."));
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    btnTermClick();
    DBGrid1->setFocus();
}

void TFrmAccount::btnRecaluClick() {
    const int count = CashBook::entryCount();
    if (count == 0)
        return;
    // The bar has no steps in between: it stands at 0 during the calculation and jumps to count
    // when that succeeds.
    progress->setRange(0, count);
    progress->setValue(0);
    Panel4->show();
    // Lets the panel be painted before the calculation blocks the event loop. User input is held
    // back so that a click cannot start another action at this point.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        CashBook::recalculate();
        progress->setValue(count);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    // Placed after the catch, so the panel disappears on failure too.
    Panel4->hide();
    btnTermClick();
}

void TFrmAccount::btnGaejungClick() {
    TFrmGaejung codes(this);
    showModal(codes);
    btnTermClick();
}

// The period deletion may have removed listed entries, so the list is read again whatever the
// dialog's result.
void TFrmAccount::btnRebuildClick() {
    TFrmRebuild rebuild(this);
    showModal(rebuild);
    btnTermClick();
}

// The dates are handed over as they stand, valid or not; the print dialog checks them before it
// builds a report.
void TFrmAccount::btnPrintClick() {
    TFrmAccountPrint print(Date1->text(), Date2->text(), this);
    showModal(print);
}

// Accepting, rejecting and closing the window all pass through here, so the shared query is closed
// on each of these ways out. The base call comes last because it ends the dialog.
void TFrmAccount::done(int result) {
    if (Dm && Dm->QrAnalyze->Active())
        Dm->QrAnalyze->Close();
    QDialog::done(result);
}
