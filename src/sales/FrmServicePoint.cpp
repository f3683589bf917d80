/*
 * Builds the payout dialog on the current SangpumOut row and books the entered amount as points
 * rather than as money. The bound boxes work on the row directly, and btnApplyClick() adds the
 * date and amount through a Booking. A successful booking accepts the dialog, while any other way
 * out ends in done(), which cancels the row if it is still open.
 */
#include "FrmServicePoint.h"

#include "Booking.h"
#include "LastBooking.h"
#include "SalesForms.h"
#include "platform/Clock.h"
#include "platform/FormHelpers.h"
#include "store/BoxBinding.h"
#include "store/Dm.h"
#include "store/FieldBinding.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmServicePoint::TFrmServicePoint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmServicePoint"));
    setWindowTitle(QStringLiteral("지급( - 지급금액을 입력하세요)"));
    // Reset before anything is entered, so that closing without a booking leaves no note for the
    // card step to print.
    LastBooking.Posted = false;
    TTable* row = Dm->DbSangpumOut;

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    Gono = addField(form, QStringLiteral("고객번호"), new QLineEdit(this), QStringLiteral("Gono"));
    Name = addField(form, QStringLiteral("고객성명"), new QLineEdit(this), QStringLiteral("Name"));
    for (QLineEdit* e : {Gono, Name}) {
        // The box's object name is used as the column name, so Gono and Name must keep names that
        // match the row's fields.
        BoxBinding::display(e, row, e->objectName());
        displayOnly(e);
    }
    Gono->setMaximumWidth(130);
    Name->setMaximumWidth(180);
    edtDate = addField(form, QStringLiteral("지급일"), new DateEdit(this), QStringLiteral("edtDate"));
    edtDate->setMaximumWidth(110);
    // Today is only the starting value; whatever date stands here on applying becomes the booking
    // date.
    edtDate->setDate(Clock::today());
    Bigo = addField(form, QStringLiteral("내    용"), new QLineEdit(this), QStringLiteral("Bigo"));
    BonusPoint = addField(form, QStringLiteral("지급금액"), new AmountEdit(this), QStringLiteral("BonusPoint"));
    BonusPoint->setFixedWidth(160);
    // Amounts below zero can be typed as well, and btnApplyClick() hands the value on without
    // changing its sign.
    BonusPoint->setNegativeAllowed(true);
    BonusPoint->setPlaceholderText(QStringLiteral("-"));
    Damdang = SalesForms::staffChoice(this, QStringLiteral("Damdang"));
    addFieldRow(form, QStringLiteral("담당자"), Damdang, QStringLiteral("Damdang"));
    Damdang->setFixedWidth(160);
    Bigo->setMinimumWidth(300);
    FieldBinding::bind(Bigo, row, QStringLiteral("Bigo"));
    FieldBinding::bind(Damdang, row, QStringLiteral("Damdang"));
    BoxBinding::bind(BonusPoint, row, QStringLiteral("BonusPoint"));

    const DialogButtons closing = dialogButtons(this, QStringLiteral("적용"), QStringLiteral("btnApply"),
                                                QStringLiteral("취소"), QStringLiteral("btnCancel"));
    btnApply = closing.action;
    btnCancel = closing.close;
    connect(btnApply, &QPushButton::clicked, this, &TFrmServicePoint::btnApplyClick);
    QHBoxLayout* buttons = closing.row;
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FormKeys::install(this);
    setMinimumWidth(420);
    BonusPoint->setFocus();
}

void TFrmServicePoint::btnApplyClick() {
    // A payout of nothing would only count a visit.
    if (!amountsEntered({BonusPoint}, true))
        return;
    const bool booked = guarded([&] {
        // Screen and kind are fixed for this dialog, so unlike a payment there is no choice to
        // check first.
        Booking booking(PostingRules::Screen::Payout, PayKind::Payout, edtDate->text());
        // Only points are filled in, and no price, received or owed amount is given. Danga and Su
        // are zeroed because nothing is sold.
        booking.postPrepared(*Dm->DbSangpumOut, {.points = BonusPoint->value()},
                             {{QStringLiteral("Danga"), 0.0}, {QStringLiteral("Su"), 0}});
        booking.post();
    });
    if (booked)
        accept();
}

void TFrmServicePoint::done(int result) {
    TTable& row = *Dm->DbSangpumOut;
    // A row already back in browse state has nothing to undo, so cancel is called only while it is
    // being edited or inserted.
    if (result != Accepted && row.State() != DataSetState::Browse)
        guarded([&] { row.Cancel(); });
    QDialog::done(result);
}
