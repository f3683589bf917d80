/*
 * Shows the doses due in a period and turns that list into a printed report, text messages or
 * mail. The fields become a filter, btnListClick reads the rows with it, and showRows keeps them
 * in m_rows beside the grid; printing and reminding work from m_rows, not from the grid's
 * selection. Reminders are grouped by owner, handed to a message window, and written back through
 * a callback that says who was reached. After either window the list is read again. The dialog
 * also shows the vaccination check's settings and opens the window that changes them.
 */
#include "care/screens/FrmCareDue.h"

#include "care/CareCheck.h"
#include "care/CareDueReport.h"
#include "care/CareRecords.h"
#include "care/CareReminders.h"
#include "care/screens/CareGrid.h"
#include "care/screens/FrmCareCheckSetup.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "forms/FormKeys.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "messaging/MessageConsent.h"
#include "messaging/Recipient.h"
#include "messaging/screens/FrmEmail.h"
#include "messaging/screens/FrmXroshot.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Stands for no restriction by kind. filter() recognises it by its text and passes an empty kind
// instead, so it must differ from the names in CareRecords::kinds().
const QString AllKinds = QStringLiteral("전체");

// Date and time to the minute, as the reminder is stamped when it is recorded.
QString moment() {
    return Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}
} // namespace

TFrmCareDue::TFrmCareDue(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCareDue"));
    setWindowTitle(QString::fromUtf8(Caption));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    edtFrom =
        addField(top, 0, 0, QStringLiteral("예정 시작일"), new DateEdit(this), QStringLiteral("edtFrom"));
    // The period starts as today and the 30 days after it: opened on 1 March, it runs to 31 March.
    // Doses due before today come in through the overdue box, which starts ticked.
    edtFrom->setDate(Clock::today());
    edtUntil =
        addField(top, 0, 2, QStringLiteral("예정 종료일"), new DateEdit(this), QStringLiteral("edtUntil"));
    edtUntil->setDate(Clock::today().addDays(30));
    for (DateEdit* d : {edtFrom, edtUntil})
        d->setFixedWidth(110); // a date, not a line of text
    chkOverdue = new QCheckBox(QStringLiteral("지난 예정 포함"), this);
    chkOverdue->setObjectName(QStringLiteral("chkOverdue"));
    chkOverdue->setChecked(true);
    top->addWidget(chkOverdue, 0, 4);
    cbKind = addField(top, 0, 5, QStringLiteral("구분"), new QComboBox(this), QStringLiteral("cbKind"));
    cbKind->addItem(AllKinds);
    cbKind->addItems(CareRecords::kinds());
    lblCheck = new QLabel(this);
    lblCheck->setObjectName(QStringLiteral("lblCheck"));
    addFieldRow(top, 1, 0, QStringLiteral("입실·미용 전 접종 확인"), lblCheck, QStringLiteral("lblCheck"), 4);
    btnCheckSetup = dialogButton(QStringLiteral("접종 확인 설정"), QStringLiteral("btnCheckSetup"), this);
    top->addWidget(btnCheckSetup, 1, 5, 1, 2);
    // Writes into lblCheck, so it has to come after the label is created.
    showCheck();
    top->setColumnStretch(7, 1);
    layout->addLayout(top);

    const QStringList headings{"예정일",   "구분",     "항목",     "동물명",
                               "고객성명", "전화번호", "이동전화", "알림"};
    grdDue = CareGrid::make(headings, QStringLiteral("grdDue"), QStringLiteral("접종 예정 목록"), this);
    grdDue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(grdDue, 1);

    auto* buttons = new QHBoxLayout;
    btnList = dialogButton(QStringLiteral("조회"), QStringLiteral("btnList"), this);
    btnPrint = dialogButton(QStringLiteral("인쇄"), QStringLiteral("btnPrint"), this);
    btnSms = dialogButton(QStringLiteral("문자 알림"), QStringLiteral("btnSms"), this);
    btnMail = dialogButton(QStringLiteral("메일 알림"), QStringLiteral("btnMail"), this);
    btnClose = dialogButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    for (QPushButton* b : {btnList, btnPrint, btnSms, btnMail})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnList, &QPushButton::clicked, this, &TFrmCareDue::btnListClick);
    connect(btnPrint, &QPushButton::clicked, this, &TFrmCareDue::btnPrintClick);
    connect(btnSms, &QPushButton::clicked, this, &TFrmCareDue::btnSmsClick);
    connect(btnMail, &QPushButton::clicked, this, &TFrmCareDue::btnMailClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connectOpener(btnCheckSetup, this, [this] { btnCheckSetupClick(); });

    FormKeys::install(this);
    resize(960, 560);
    edtFrom->setFocus();
}

// The filter as the fields stand at this moment. Today's date travels with it, so the query takes
// the day from here.
CareDue::Filter TFrmCareDue::filter() const {
    return {edtFrom->text(), edtUntil->text(), chkOverdue->isChecked(),
            cbKind->currentText() == AllKinds ? QString() : cbKind->currentText(), Clock::todayText()};
}

void TFrmCareDue::btnListClick() {
    const CareDue::Filter f = filter();
    QList<CareDue::Row> rows;
    // When the query fails, the rows on screen and m_listed both stay as they were, so they still
    // belong together.
    if (!guarded([&] { rows = CareDue::list(f); }))
        return;
    // Remembered apart from the fields, which the user may change after listing; the printed
    // report must name the period its rows came from.
    m_listed = f;
    showRows(rows);
}

// Replaces m_rows and the grid together, in the same order. The cells must follow the order of the
// headings set in the constructor.
void TFrmCareDue::showRows(const QList<CareDue::Row>& rows) {
    m_rows = rows;
    QList<QStringList> cells;
    // An overdue dose is marked within its date cell: a dose due 2024-03-01 reads "2024-03-01 지남".
    for (const CareDue::Row& d : rows)
        cells << QStringList{d.nextDate + (d.overdue ? QStringLiteral(" 지남") : QString()),
                             d.kind,
                             d.itemName,
                             d.petName,
                             d.ownerName,
                             d.phone,
                             d.mobile,
                             d.remindDate};
    CareGrid::fill(grdDue, cells);
}

void TFrmCareDue::btnPrintClick() {
    // Printing needs no earlier press of the list button. If the list is still empty afterwards,
    // the preview opens without rows.
    if (m_rows.isEmpty())
        btnListClick();
    // Takes m_listed rather than filter(), so editing a date after listing does not put a wrong
    // period on the paper.
    const ReportDocument report = CareDueReport::build(m_rows, m_listed);
    ReportOutput::preview(ReportPainter(report), this, report.title());
}

void TFrmCareDue::btnSmsClick() {
    if (m_rows.isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoRows));
        return;
    }
    // One recipient per owner with a usable number; the rows of the message window's list are theirs.
    const QList<CareReminders::Owner> owners = CareReminders::owners(m_rows);
    // Grows in step with list, so a row number in the message window finds its owner here. With
    // owners A, B and C, where B has no usable number, both lists hold A and C, and row 1 means C.
    QList<CareReminders::Owner> reachable;
    QList<Recipient> list;
    for (const CareReminders::Owner& o : owners)
        if (const std::optional<Recipient> r = Recipient::fromRecord(o.name, o.phone, o.mobile)) {
            list << *r;
            reachable << o;
        }
    // The callback holds its own copy of reachable, so a later listing that replaces m_rows cannot
    // shift the row numbers it receives.
    TFrmXroshot::openWithList(
        this, list, CareReminders::text(MessageConsent::shopName()), [reachable](const QList<int>& rows) {
            QList<CareReminders::Owner> sent;
            // Row numbers outside reachable have no owner in this list and are passed over, which
            // also keeps at() within its range.
            for (int row : rows)
                if (row >= 0 && row < reachable.size())
                    sent << reachable.at(row);
            guarded([&] { CareReminders::recordSent(sent, QStringLiteral("SMS"), moment()); });
        });
    // Reads the rows again with the fields as they now stand, so that newly recorded reminder
    // dates appear in the last column.
    btnListClick();
}

void TFrmCareDue::btnMailClick() {
    if (m_rows.isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoRows));
        return;
    }
    const QList<CareReminders::Owner> owners = CareReminders::owners(m_rows);
    QStringList addresses;
    // Owners sharing an address get one mail between them. An entry without "@" is not taken as an
    // address, and surrounding spaces are cut before comparing.
    for (const CareReminders::Owner& o : owners)
        if (o.email.contains(QLatin1Char('@')) && !addresses.contains(o.email.trimmed()))
            addresses << o.email.trimmed();
    if (addresses.isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoAddress));
        return;
    }
    const QString text = CareReminders::text(MessageConsent::shopName());
    TFrmEmail::openWithList(
        this, addresses, QStringLiteral("예방접종 안내"), text, [owners](const QString& address) {
            // One address may stand for several owners, so the reminder is recorded for every
            // owner whose address matches, ignoring case. It searches owners rather than addresses
            // because the record needs the owner.
            QList<CareReminders::Owner> sent;
            for (const CareReminders::Owner& o : owners)
                if (o.email.trimmed().compare(address, Qt::CaseInsensitive) == 0)
                    sent << o;
            guarded([&] { CareReminders::recordSent(sent, QStringLiteral("메일"), moment()); });
        });
    btnListClick();
}

void TFrmCareDue::btnCheckSetupClick() {
    TFrmCareCheckSetup setup(this);
    showModal(setup);
    // The settings may have been changed in the window, so the label is read afresh, whichever way
    // it was closed.
    showCheck();
}

void TFrmCareDue::showCheck() {
    const CareCheck::Settings s = CareCheck::settings();
    // The policy's number is the index into Policies, so the texts there must stay in the order of
    // CareCheck::Policy.
    const QString policy = QString::fromUtf8(TFrmCareCheckSetup::Policies[int(s.policy)]);
    // With the check off, the required items have no effect and are left out. Otherwise the label
    // reads like "경고 - A, B".
    lblCheck->setText(s.policy == CareCheck::Policy::Off
                          ? policy
                          : QStringLiteral("%1 - %2").arg(policy, s.required.join(QStringLiteral(", "))));
}
