/*
 * Enters or edits one reservation. The caller fills the boxes with setReservation(); "적용" gathers
 * them with reservation(), has ReservationBook check the result and then adds or updates it,
 * depending on whether the dialog was given a Num. "검색" is a side path: it runs CustomerPicker on
 * the typed name, lets TFrmYeyakSelect move the cursor of the picker's query, and copies the
 * customer's fields from that row into the boxes. Nothing is stored until "적용" succeeds, and only
 * then is the dialog accepted.
 */
#include "reservations/screens/FrmYeyakInput.h"

#include "forms/Cp949Guard.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "reservations/CustomerPicker.h"
#include "reservations/ReservationBook.h"
#include "reservations/screens/FrmYeyakSelect.h"
#include "reservations/screens/TimeEdit.h"
#include "sales/screens/SalesForms.h"
#include "store/Query.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmYeyakInput::TFrmYeyakInput(QWidget* parent, qint64 num)
    : QDialog(parent), edtgdate(new QLineEdit(this)), edtydate(new DateEdit(this)),
      edtTime(new TimeEdit(this)), edtgname(new QLineEdit(this)), edtgono(new QLineEdit(this)),
      edttel(new QLineEdit(this)), edthp(new QLineEdit(this)), edtbigo(new QLineEdit(this)), m_num(num) {
    setObjectName(QStringLiteral("FrmYeyakInput"));
    // isEdit() can be used here because m_num is already set by the initialiser list.
    setWindowTitle(isEdit() ? QStringLiteral("예약 수정") : QStringLiteral("예약 추가"));

    FlatSpeedButton1 = dialogButton(QStringLiteral("검색"), QStringLiteral("FlatSpeedButton1"), this, 60);
    edtdname = SalesForms::staffChoice(this, QStringLiteral("edtdname"));
    BitBtn1 = dialogButton(QStringLiteral("적용"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = dialogButton(QStringLiteral("취소"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    addFieldRow(grid, 0, 0, QStringLiteral("접수일"), edtgdate, QStringLiteral("edtgdate"));
    addFieldRow(grid, 1, 0, QStringLiteral("예약일"), edtydate, QStringLiteral("edtydate"));
    addFieldRow(grid, 2, 0, QStringLiteral("예약시간"), edtTime, QStringLiteral("edtTime"));
    addFieldRow(grid, 3, 0, QStringLiteral("예약자 성명"), edtgname, QStringLiteral("edtgname"));
    grid->addWidget(FlatSpeedButton1, 3, 2);
    auto* hint = new QLabel(
        QStringLiteral("성명을 입력한 후 검색을 누르면\n등록된 고객에서 선택할 수 있습니다."), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setStyleSheet(QStringLiteral("color: #1565c0;"));
    grid->addWidget(hint, 4, 1, 1, 2);
    addFieldRow(grid, 5, 0, QStringLiteral(" 고객번호"), edtgono, QStringLiteral("edtgono"));
    addFieldRow(grid, 6, 0, QStringLiteral(" 전화번호"), edttel, QStringLiteral("edttel"));
    addFieldRow(grid, 7, 0, QStringLiteral(" 이동전화"), edthp, QStringLiteral("edthp"));
    addFieldRow(grid, 8, 0, QStringLiteral("담당자"), edtdname, QStringLiteral("edtdname"));
    addFieldRow(grid, 9, 0, QStringLiteral("예약내용"), edtbigo, QStringLiteral("edtbigo"), 2);
    // The casts give both entries one type, which a braced list in a range-for needs; edtgdate is
    // a QLineEdit and edtydate a DateEdit.
    for (QWidget* w : {static_cast<QWidget*>(edtgdate), static_cast<QWidget*>(edtydate)})
        w->setMaximumWidth(110);
    edtbigo->setMinimumWidth(320);
    // The name and numbers go to the messaging gateway in CP949, the remark is stored so.
    for (QLineEdit* text : {edtgname, edtgono, edttel, edthp, edtbigo})
        Cp949Guard::install(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // The focus chain runs down the form; "검색" sits after the name it searches by.
    QWidget* chain[] = {edtgdate, edtydate, edtTime,  edtgname, FlatSpeedButton1, edtgono,
                        edttel,   edthp,    edtdname, edtbigo,  BitBtn1,          BitBtn2};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    FormKeys::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrmYeyakInput::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The search opens a second dialog over this one, so it is connected through connectOpener,
    // unlike the two buttons that end the dialog.
    connectOpener(FlatSpeedButton1, this, [this] { FlatSpeedButton1Click(); });
    edtgdate->setFocus();
}

void TFrmYeyakInput::setReservation(const Reservation& r) {
    edtgdate->setText(r.gDate);
    edtydate->setText(r.yDate);
    // Calls TimeEdit::setText(), which hides the non-virtual one of QLineEdit and turns a blank
    // time into an empty box. The pointer must keep its TimeEdit type for this.
    edtTime->setText(r.yTime);
    edtgname->setText(r.gName);
    edtgono->setText(r.gono);
    edttel->setText(r.tel);
    edthp->setText(r.handPhone);
    // setEditText() writes the name into the edit line without looking for a matching entry, so a
    // name that is no longer among the staff choices is still shown.
    edtdname->setEditText(r.damdang);
    edtbigo->setText(r.bigo);
}

Reservation TFrmYeyakInput::reservation() const {
    Reservation r;
    r.gono = edtgono->text();
    r.gName = edtgname->text();
    r.tel = edttel->text();
    r.handPhone = edthp->text();
    r.gDate = edtgdate->text();
    r.yDate = edtydate->text();
    // TimeEdit::text() again, chosen by the pointer's type: an empty box gives "  :  " with its
    // blanks. Through a QLineEdit pointer the blanks would be lost and the stored text would
    // differ.
    r.yTime = edtTime->text();
    r.damdang = edtdname->currentText();
    r.bigo = edtbigo->text();
    return r;
}

void TFrmYeyakInput::BitBtn1Click() {
    const Reservation r = reservation();
    const QString refusal = ReservationBook::refusal(r);
    if (!refusal.isEmpty()) {
        Prompter::current().warning(refusal);
        // The refusal is only a text, so the date is tested again to find the box to go to. If the
        // date is wrong the focus goes there, even when the time is wrong as well; with a good
        // date it goes to the time.
        QWidget* wrong = ReservationBook::isReservedDate(r.yDate) ? static_cast<QWidget*>(edtTime) : edtydate;
        wrong->setFocus();
        return;
    }
    try {
        if (isEdit())
            ReservationBook::update(m_num, r);
        else
            ReservationBook::add(r);
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
        // The dialog stays open with everything typed, so the operator can try again.
        return;
    }
    accept();
}

void TFrmYeyakInput::FlatSpeedButton1Click() {
    try {
        // find() has to run before the selection dialog is built, because that dialog binds its
        // grid to the results and sizes the columns from them.
        TQuery& found = CustomerPicker::find(edtgname->text());
        TFrmYeyakSelect select(this);
        // The dialog hands back no customer itself: the choice is the row on which it leaves the
        // query's cursor. Only the four customer boxes are overwritten; dates, time, staff and
        // remark keep what was typed.
        if (showModal(select) == QDialog::Accepted && found.Active() && !found.IsEmpty()) {
            edtgono->setText(found.FieldByName(QStringLiteral("gono")).AsString());
            edtgname->setText(found.FieldByName(QStringLiteral("Name")).AsString());
            edttel->setText(found.FieldByName(QStringLiteral("Tel1")).AsString());
            edthp->setText(found.FieldByName(QStringLiteral("HandPhone")).AsString());
        }
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
    // Reached after a choice, a cancel and a store error alike. The selection dialog has gone out
    // of scope by then, so its grid is no longer bound to the query being closed, and the fields
    // have already been copied.
    CustomerPicker::close();
    edtgname->setFocus();
}
