/*
 * Shows the reservations of a period and lets the operator act on one of them. The handlers share
 * one query, ReservationBook::listed(), and its current row is the reservation that editing and
 * cancelling work on. list() refills that query from the two date boxes and refreshes the grid,
 * and the handlers that change data call it again afterwards, directly or through FormActivate().
 * Store errors are caught here and shown, so none leaves a handler that talks to the store. The
 * query stays open while the window is up and is closed in done().
 */
#include "reservations/screens/FrmYeyak.h"

#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"
#include "reservations/ReservationBook.h"
#include "reservations/ReservationReport.h"
#include "reservations/screens/FrmYeyakInput.h"
#include "reservations/screens/ReservationScreens.h"
#include "sales/screens/SalesForms.h"
#include "stock/screens/StockGrid.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmYeyak::TFrmYeyak(QWidget* parent)
    : QDialog(parent), sDate(new DateEdit(this)), eDate(new DateEdit(this)), DBGrid1(new QTableView(this)) {
    setObjectName(QStringLiteral("FrmYeyak"));
    setWindowTitle(QStringLiteral("예약"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    sDate->setObjectName(QStringLiteral("sDate"));
    eDate->setObjectName(QStringLiteral("eDate"));
    sDate->setAccessibleName(QStringLiteral("시작일"));
    eDate->setAccessibleName(QStringLiteral("종료일"));
    for (DateEdit* d : {sDate, eDate})
        d->setFixedWidth(110);
    btnOpen = dialogButton(QStringLiteral("찾기"), QStringLiteral("btnOpen"), this, 80);
    btnYeyak = dialogButton(QStringLiteral("예약"), QStringLiteral("btnYeyak"), this, 80);
    btnEdit = dialogButton(QStringLiteral("수정"), QStringLiteral("btnEdit"), this, 80);
    btnCancel = dialogButton(QStringLiteral("취소"), QStringLiteral("btnCancel"), this, 80);
    btnPrint = dialogButton(QStringLiteral("출력"), QStringLiteral("btnPrint"), this, 80);
    btnSMS = dialogButton(QStringLiteral("메세지"), QStringLiteral("btnSMS"), this, 80);
    btnQuit = dialogButton(QStringLiteral("닫기"), QStringLiteral("btnQuit"), this, 80);

    auto* top = new QHBoxLayout;
    auto* period = new QLabel(QStringLiteral("예약일"), this);
    period->setBuddy(sDate);
    top->addWidget(period);
    top->addWidget(sDate);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(eDate);
    top->addWidget(btnOpen);
    top->addSpacing(16);
    for (QPushButton* b : {btnYeyak, btnEdit, btnCancel, btnPrint, btnSMS})
        top->addWidget(b);
    top->addStretch();
    top->addWidget(btnQuit);

    // The remark takes the room the other columns leave.
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), &ReservationBook::listed(), QStringLiteral("Bigo"));
    DBGrid1->setAccessibleName(QStringLiteral("예약 목록"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1);
    FormKeys::install(this);

    // "찾기" and "닫기" are connected directly; the buttons whose handlers put up another window or a
    // question go through connectOpener.
    connect(btnOpen, &QPushButton::clicked, this, &TFrmYeyak::btnOpenClick);
    connectOpener(btnYeyak, this, [this] { btnYeyakClick(); });
    connectOpener(btnEdit, this, [this] { btnEditClick(); });
    connectOpener(btnCancel, this, [this] { btnCancelClick(); });
    connectOpener(btnPrint, this, [this] { btnPrintClick(); });
    connectOpener(btnSMS, this, [this] { btnSMSClick(); });
    connect(btnQuit, &QPushButton::clicked, this, &TFrmYeyak::btnQuitClick);
    // The index that the signal carries is dropped. A double click on a list without rows ends at
    // the hasRows() test.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmYeyak::btnEditClick);
    resize(1100, 700);
}

void TFrmYeyak::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event again when a minimised window is restored, so the flag keeps the dates
    // the operator has chosen from being set back to today. It is set before FormActivate(), which
    // may put up a message while the event is still being handled.
    if (!m_activated) {
        m_activated = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        FormActivate();
    }
}

// Today's reservations.
void TFrmYeyak::FormActivate() {
    sDate->setDate(Clock::today());
    eDate->setDate(Clock::today());
    list();
}

// Also returns false when the query fails. In both failing cases reloadGrid() is skipped, and
// callers use the result to decide whether the query can be searched for a row.
bool TFrmYeyak::list() {
    if (!sDate->isValidDate() || !eDate->isValidDate()) {
        Prompter::current().warning(QString::fromUtf8(BadPeriod));
        return false;
    }
    try {
        ReservationBook::list(sDate->text(), eDate->text());
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
        return false;
    }
    reloadGrid();
    return true;
}

void TFrmYeyak::reloadGrid() {
    // The cast gives null for a grid without a DataSetModel; then only the columns are resized.
    if (auto* model = qobject_cast<DataSetModel*>(DBGrid1->model()))
        model->reload();
    DBGrid1->resizeColumnsToContents();
}

bool TFrmYeyak::hasRows() const {
    const TQuery& q = ReservationBook::listed();
    // Active() is tested first, so a query that was never opened, or was closed, counts as having
    // no rows.
    return q.Active() && !q.IsEmpty();
}

void TFrmYeyak::selectNum(qint64 num) {
    TQuery& q = ReservationBook::listed();
    if (!q.Active())
        return;
    // Walks the query itself, because currentNum() follows its cursor; returning from inside the
    // loop leaves the cursor on the match. Without a match the loop ends past the last row, so
    // First() puts the cursor back on a row.
    for (q.First(); !q.Eof(); q.Next())
        if (ReservationBook::currentNum() == num)
            return;
    q.First();
}

void TFrmYeyak::btnOpenClick() {
    list();
    DBGrid1->setFocus();
}

void TFrmYeyak::btnYeyakClick() {
    TFrmYeyakInput input(this);
    Reservation fresh;
    fresh.gDate = Clock::todayText();
    fresh.yDate = Clock::todayText();
    input.setReservation(fresh);
    showModal(input);
    // The result of the dialog is not looked at: leaving it with "취소" also sets both date boxes to
    // today and lists again.
    FormActivate();
}

void TFrmYeyak::btnEditClick() {
    if (!hasRows())
        return;
    // The Num is taken before the dialog opens, because list() fills the query anew and the old
    // cursor position means nothing afterwards. If the list covers 2024-05-03 to 2024-05-10 and
    // the reservation is moved to 2024-05-12, selectNum() does not find it and the first row
    // becomes current.
    const qint64 num = ReservationBook::currentNum();
    TFrmYeyakInput input(this, num);
    input.setReservation(ReservationBook::current());
    showModal(input);
    if (list())
        selectNum(num);
    DBGrid1->setFocus();
}

void TFrmYeyak::btnCancelClick() {
    if (!hasRows())
        return;
    if (!Prompter::current().confirm(QString::fromUtf8(CancelQuestion)))
        return;
    try {
        ReservationBook::cancel(ReservationBook::currentNum());
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
    // Runs after a failed cancellation too, so the grid shows what the store holds now.
    list();
}

void TFrmYeyak::btnPrintClick() {
    TQuery& q = ReservationBook::listed();
    // Only an open query is required, so a period without reservations can still be printed.
    if (!q.Active())
        return;
    try {
        const ReportDocument report = ReservationReport::build(q, sDate->text(), eDate->text());
        ReportOutput::preview(ReportPainter(report), this, report.title());
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmYeyak::btnSMSClick() {
    if (!hasRows()) {
        Prompter::current().information(QString::fromUtf8(NoRecipients));
        return;
    }
    // The opener is a plain function pointer and may be null, so it is tested before the call.
    const ReservationScreens::Opener opener = ReservationScreens::messageWindow();
    if (!opener) {
        Prompter::current().information(QString::fromUtf8(NoMessageWindow));
        return;
    }
    try {
        opener(this);
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmYeyak::btnQuitClick() {
    close();
}

// Closing the window, Esc and "닫기" all reach done() in a QDialog, which makes it the one place to
// close the shared query. Dm is tested because the query must not be touched once the data module
// is gone.
void TFrmYeyak::done(int result) {
    if (Dm)
        ReservationBook::listed().Close();
    QDialog::done(result);
}
