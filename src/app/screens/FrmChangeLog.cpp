/*
 * Builds the change record screen and carries its rows from the store to the table, the printed
 * report and a text file. A search turns the boxes at the top into a filter, then keeps both the
 * rows it got and the filter they came from. Printing and exporting work on those kept rows, not
 * on the boxes as they may stand later. The check is separate: it goes through the whole record,
 * whatever the table shows.
 */
#include "app/screens/FrmChangeLog.h"

#include "app/ChangeLogReport.h"
#include "app/LoginState.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/ReportOutput.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Index 0 holds the "all" choice and -1 means nothing is chosen; both give an empty string, which
// leaves that part of the filter open.
QString choice(const QComboBox* box) {
    return box->currentIndex() <= 0 ? QString() : box->currentText();
}
} // namespace

void TFrmChangeLog::Run(QWidget* owner) {
    // The constructor does not repeat this test, so callers have to come through Run for the
    // restriction to hold.
    if (LoginState::current().isRestricted()) {
        Prompter::current().warning(MasterOnly);
        return;
    }
    TFrmChangeLog form(owner);
    showModal(form);
}

TFrmChangeLog::TFrmChangeLog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmChangeLog"));
    setWindowTitle(QStringLiteral("변경 기록"));
    resize(1000, 620); // whole on a 1024x768 screen

    auto* top = new QGridLayout;
    edtFrom = addField(top, 0, 0, QStringLiteral("기간"), new DateEdit(this), QStringLiteral("edtFrom"));
    edtTo = addField(top, 0, 2, QStringLiteral("~"), new DateEdit(this), QStringLiteral("edtTo"));
    cbOperator =
        addField(top, 0, 4, QStringLiteral("작업자"), new QComboBox(this), QStringLiteral("cbOperator"));
    cbKind = addField(top, 0, 6, QStringLiteral("구분"), new QComboBox(this), QStringLiteral("cbKind"));
    btnSearch = dialogButton(QStringLiteral("조회"), QStringLiteral("btnSearch"), this);
    top->addWidget(btnSearch, 0, 8);
    top->setColumnStretch(9, 1);
    const QDate today = Clock::today();
    // The first search covers the current month so far: opened on 17 March, the period runs from 1
    // March to 17 March.
    edtFrom->setDate(QDate(today.year(), today.month(), 1));
    edtTo->setDate(today);
    // A reader calls a list box by the choice it shows: the two "all" choices read apart.
    cbOperator->addItem(QStringLiteral("모든 작업자"));
    // In both boxes the "all" choice has to stay at index 0, since choice() tells it by its
    // position and not by its text.
    cbKind->addItem(QStringLiteral("모든 구분"));
    cbKind->addItems(ChangeRecord::kinds());
    cbKind->setMinimumWidth(140);
    cbOperator->setMinimumWidth(120);

    grdLog = new QTableWidget(0, ChangeLogReport::headings().size(), this);
    nameControl(grdLog, QStringLiteral("grdLog"));
    grdLog->setAccessibleName(QStringLiteral("변경 기록 목록"));
    grdLog->setHorizontalHeaderLabels(ChangeLogReport::headings());
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->verticalHeader()->hide();
    grdLog->horizontalHeader()->setStretchLastSection(true);
    // Pixel widths in the order of ChangeLogReport::headings(). The last column also stretches, so
    // its 230 gives way to the room that is left.
    const int widths[] = {50, 130, 80, 90, 100, 90, 110, 230};
    for (int i = 0; i < int(std::size(widths)); ++i)
        grdLog->setColumnWidth(i, widths[i]);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    btnVerify = dialogButton(QStringLiteral("검증"), QStringLiteral("btnVerify"), this);
    btnPrint = dialogButton(QStringLiteral("인쇄"), QStringLiteral("btnPrint"), this);
    btnExport = dialogButton(QStringLiteral("내보내기"), QStringLiteral("btnExport"), this);
    btnClose = dialogButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    for (QPushButton* b : {btnVerify, btnPrint, btnExport, btnClose})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdLog, 1);
    layout->addLayout(bottom);

    connect(btnSearch, &QPushButton::clicked, this, &TFrmChangeLog::btnSearchClick);
    connect(btnVerify, &QPushButton::clicked, this, &TFrmChangeLog::btnVerifyClick);
    connect(btnPrint, &QPushButton::clicked, this, &TFrmChangeLog::btnPrintClick);
    connect(btnExport, &QPushButton::clicked, this, &TFrmChangeLog::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last because the search fills grdLog and lblCount. If reading the operators throws, the
    // search after it is skipped.
    guarded([this] {
        cbOperator->addItems(ChangeRecord::operators());
        btnSearchClick();
    });
}

ChangeRecord::Filter TFrmChangeLog::filter() const {
    return {edtFrom->isEmpty() ? QString() : edtFrom->text(), edtTo->isEmpty() ? QString() : edtTo->text(),
            choice(cbOperator), choice(cbKind)};
}

void TFrmChangeLog::btnSearchClick() {
    // An empty box passes and leaves the period open at that end. A bad date stops here, before
    // any store access, so the rows on show stay as they were.
    for (DateEdit* box : {edtFrom, edtTo})
        if (!box->isEmpty() && !box->isValidDate()) {
            Prompter::current().warning(QStringLiteral("날짜를 바르게 입력하세요."));
            box->setFocus();
            return;
        }
    guarded([this] {
        const ChangeRecord::Filter f = filter();
        // rows() comes before any change to the screen: if it throws, m_rows, m_shownFilter and
        // the table still belong together, from the search before.
        m_rows = ChangeRecord::rows(f);
        m_shownFilter = f;
        grdLog->setRowCount(int(m_rows.size()));
        for (int r = 0; r < m_rows.size(); ++r) {
            const QStringList cells = ChangeLogReport::cells(m_rows.at(r));
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells.at(c));
                item->setToolTip(cells.at(c)); // the values before and after run wider than their columns
                grdLog->setItem(r, c, item);
            }
        }
        lblCount->setText(QStringLiteral("%1건").arg(m_rows.size()));
    });
}

void TFrmChangeLog::btnVerifyClick() {
    guarded([this] {
        // A result of 0 means no mismatch; any other value is the record number put into
        // ChainBroken. missingEnd() is asked only after a 0, and a text from it takes the place of
        // the ChainIntact message.
        const qint64 bad = ChangeRecord::firstMismatch();
        const QString missing = bad == 0 ? ChangeRecord::missingEnd() : QString();
        if (!missing.isEmpty()) {
            Prompter::current().error(missing);
        } else if (bad == 0) {
            // The empty filter counts the whole record, as the check covered it, so this figure
            // can be higher than the one in lblCount.
            const qint64 all = ChangeRecord::rows({}).size();
            Prompter::current().information(ChainIntact.arg(all));
        } else {
            Prompter::current().error(ChainBroken.arg(bad));
        }
    });
}

void TFrmChangeLog::btnPrintClick() {
    guarded([this] {
        // The kept filter goes with the kept rows, so dates changed since the last search do not
        // end up on a report of other rows.
        const ReportDocument report = ChangeLogReport::build(m_rows, m_shownFilter);
        ReportOutput::preview(ReportPainter(report), this, report.title());
    });
}

void TFrmChangeLog::btnExportClick() {
    const QString path =
        Prompter::current().saveFileName(QStringLiteral("텍스트 파일 만들기"),
                                         QDir(ProgramDir::path()).filePath(QStringLiteral("변경기록.txt")),
                                         QStringLiteral("텍스트 파일 (*.txt *.csv)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    // Failure comes back as false with a text in error.
    if (ChangeLogReport::writeText(path, m_rows, &error))
        Prompter::current().information(QStringLiteral("%1건을 저장했습니다.").arg(m_rows.size()));
    else
        Prompter::current().error(error);
}
