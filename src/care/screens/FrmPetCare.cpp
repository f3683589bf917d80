/*
 * Lists one pet's care records and lets the user add or delete them. The pet number given to the
 * constructor ties every read and every new record to that pet. refresh() is the one place that
 * fills the grid, and it rebuilds m_rows in the same order, so a grid row leads to its record
 * number. Adding and deleting go through CareRecords and then call refresh(), so the screen shows
 * what is stored.
 */
#include "care/screens/FrmPetCare.h"

#include "care/CareRecords.h"
#include "care/screens/CareGrid.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "forms/FormKeys.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmPetCare::TFrmPetCare(qint64 petNo, const QString& petName, QWidget* parent)
    : QDialog(parent), m_petNo(petNo) {
    setObjectName(QStringLiteral("FrmPetCare"));
    setWindowTitle(QStringLiteral("건강 기록 - %1").arg(petName));
    auto* layout = new QVBoxLayout(this);

    const QStringList headings{"접종일", "구분",   "항목",        "용량", "제조번호",
                               "접종자", "접종처", "다음 예정일", "알림"};
    grdCare = CareGrid::make(headings, QStringLiteral("grdCare"), QStringLiteral("건강 기록 목록"), this);
    layout->addWidget(grdCare, 1);

    auto* entry = new QGridLayout;
    cbKind = addField(entry, 0, 0, QStringLiteral("구분"), new QComboBox(this), QStringLiteral("cbKind"));
    cbKind->addItems(CareRecords::kinds());
    edtItem = addField(entry, 0, 2, QStringLiteral("항목"), new QLineEdit(this), QStringLiteral("edtItem"));
    edtDate = addField(entry, 0, 4, QStringLiteral("접종일"), new DateEdit(this), QStringLiteral("edtDate"));
    // A new entry starts with today as the date of the dose, while the next due date starts out
    // unset.
    edtDate->setDate(Clock::today());
    edtDose = addField(entry, 1, 0, QStringLiteral("용량"), new QLineEdit(this), QStringLiteral("edtDose"));
    edtLot = addField(entry, 1, 2, QStringLiteral("제조번호"), new QLineEdit(this), QStringLiteral("edtLot"));
    edtGiver =
        addField(entry, 1, 4, QStringLiteral("접종자"), new QLineEdit(this), QStringLiteral("edtGiver"));
    edtPlace =
        addField(entry, 2, 0, QStringLiteral("접종처"), new QLineEdit(this), QStringLiteral("edtPlace"));
    edtPlace->setPlaceholderText(QStringLiteral("다른 병원에서 접종한 경우"));
    edtNext =
        addField(entry, 2, 2, QStringLiteral("다음 예정일"), new DateEdit(this), QStringLiteral("edtNext"));
    layout->addLayout(entry);

    auto* buttons = new QHBoxLayout;
    btnAdd = dialogButton(QStringLiteral("기록 추가"), QStringLiteral("btnAdd"), this);
    btnDelete = dialogButton(QStringLiteral("기록 삭제"), QStringLiteral("btnDelete"), this);
    btnClose = dialogButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, &TFrmPetCare::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFrmPetCare::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    FormKeys::install(this);
    resize(900, 520);
    // Needs the grid and the delete button, so it runs after both have been created.
    refresh();
    edtItem->setFocus();
}

// Reads the pet's records again and rebuilds the grid and m_rows side by side. Sorting or
// filtering one without the other would make btnDeleteClick remove the wrong record.
void TFrmPetCare::refresh() {
    const QList<CareRecord> records = CareRecords::ofPet(m_petNo);
    m_rows.clear();
    QList<QStringList> rows;
    for (const CareRecord& c : records) {
        m_rows << c.no;
        // The way of reminding is shown after its date, as in "2024-03-01 SMS". Without a date the
        // cell stays empty, whatever the way says.
        const QString remind =
            c.remindDate.isEmpty() ? QString() : c.remindDate + QLatin1Char(' ') + c.remindWay;
        rows << QStringList{c.date,    c.kind,  c.itemName, c.dose, c.lotNo,
                            c.givenBy, c.place, c.nextDate, remind};
    }
    CareGrid::fill(grdCare, rows);
    // With no records there is nothing to delete, so the button is off until one is added.
    btnDelete->setEnabled(!records.isEmpty());
}

void TFrmPetCare::btnAddClick() {
    CareRecord r;
    r.petNo = m_petNo;
    r.kind = cbKind->currentText();
    r.itemName = edtItem->text();
    r.date = edtDate->text();
    r.dose = edtDose->text();
    r.lotNo = edtLot->text();
    r.givenBy = edtGiver->text();
    r.place = edtPlace->text();
    // A date left blank is passed on as an empty string, which asks for the next date to be worked
    // out.
    r.nextDate = edtNext->isEmpty() ? QString() : edtNext->text();
    // If storing fails, the method ends before the fields are cleared, so the user can correct the
    // entry without typing it again.
    if (!guarded([&] { CareRecords::add(r); }))
        return;
    // Kind and date are kept, which suits several doses of one kind given on the same day. The
    // next due date is cleared because it belongs to the dose just stored.
    for (QLineEdit* box : {edtItem, edtDose, edtLot, edtGiver, edtPlace})
        box->clear();
    edtNext->setText(QString());
    refresh();
    edtItem->setFocus();
}

void TFrmPetCare::btnDeleteClick() {
    const int row = grdCare->currentRow();
    // currentRow() is -1 when no row is current. The check also keeps m_rows.at() within its
    // range.
    if (row < 0 || row >= m_rows.size())
        return;
    if (!Prompter::current().confirm(QString::fromUtf8(AskDelete)))
        return;
    guarded([&] { CareRecords::remove(m_rows.at(row)); });
    // Runs whether or not the removal succeeded, so the grid matches the stored records either
    // way.
    refresh();
}
