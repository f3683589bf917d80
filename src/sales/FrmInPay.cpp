/*
 * Builds the payment dialog around the current SangpumOut row and books the payment when the
 * operator applies it. Most boxes are bound to that row, while the date and the rate choice live
 * only in the dialog and reach the Booking in btnApplyClick(). A successful booking closes the
 * dialog through accept(); leaving it any other way goes through done(), which drops the unposted
 * row.
 */
#include "FrmInPay.h"

#include "Booking.h"
#include "LastBooking.h"
#include "SalesForms.h"
#include "platform/Clock.h"
#include "platform/FormHelpers.h"
#include "platform/Prompter.h"
#include "store/BoxBinding.h"
#include "store/Dm.h"
#include "store/FieldBinding.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmInPay::TFrmInPay(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmInPay"));
    setWindowTitle(QStringLiteral("입금"));
    // Cleared on opening, so that after a cancelled payment the note of an earlier booking is not
    // taken for this one.
    LastBooking.Posted = false;
    TTable* row = Dm->DbSangpumOut;

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    Gono = addField(form, QStringLiteral("고객번호"), new QLineEdit(this), QStringLiteral("Gono"));
    Name = addField(form, QStringLiteral("고객성명"), new QLineEdit(this), QStringLiteral("Name"));
    for (QLineEdit* e : {Gono, Name}) {
        // The object name doubles as the field name here, so renaming one of these boxes also
        // changes the column it shows.
        BoxBinding::display(e, row, e->objectName());
        displayOnly(e);
    }
    Gono->setMaximumWidth(130);
    Name->setMaximumWidth(180);
    edtDate = addField(form, QStringLiteral("입 금 일"), new DateEdit(this), QStringLiteral("edtDate"));
    edtDate->setMaximumWidth(110);
    // This box is not bound to the row; its text is passed to the Booking as the booking date.
    edtDate->setDate(Clock::today());
    Bigo = addField(form, QStringLiteral("내    용"), new QLineEdit(this), QStringLiteral("Bigo"));
    InPay = addField(form, QStringLiteral("입금액"), new AmountEdit(this), QStringLiteral("InPay"));
    PayGubun = addField(form, QStringLiteral("입금구분"), new QComboBox(this), QStringLiteral("PayGubun"));
    PayGubun->addItems({QStringLiteral("현금"), QStringLiteral("카드")});
    PayGubun->setFixedWidth(160);
    Damdang = SalesForms::staffChoice(this, QStringLiteral("Damdang"));
    addFieldRow(form, QStringLiteral("담당자"), Damdang, QStringLiteral("Damdang"));
    Damdang->setFixedWidth(160);
    Bigo->setMinimumWidth(300);
    FieldBinding::bind(Bigo, row, QStringLiteral("Bigo"));
    FieldBinding::bind(PayGubun, row, QStringLiteral("PayGubun"));
    FieldBinding::bind(Damdang, row, QStringLiteral("Damdang"));
    BoxBinding::bind(InPay, row, QStringLiteral("InPay"));
    InPay->setFixedWidth(160);

    auto* rates = new QGroupBox(QStringLiteral("적립율 적용 구분"), this);
    rates->setObjectName(QStringLiteral("RadioGroup1"));
    auto* rateRow = new QHBoxLayout(rates);
    RadioGroup1 = new QButtonGroup(this);
    const std::pair<const char*, PointRates::Kind> items[] = {{"판매", PointRates::Kind::Sale},
                                                              {"미용", PointRates::Kind::Grooming},
                                                              {"진료", PointRates::Kind::Treatment},
                                                              {"호텔", PointRates::Kind::Hotel},
                                                              {"교배", PointRates::Kind::Mating}};
    for (const auto& [caption, kind] : items) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), rates);
        // The button's id is the numeric value of its kind, which lets rateKind() turn the checked
        // id straight back into a kind. A new kind needs only an entry in the list above.
        RadioGroup1->addButton(b, int(kind));
        rateRow->addWidget(b);
    }
    // One button must be checked from the start: checkedId() is -1 when none is, and that is no
    // rate kind. The group is exclusive, so from then on a choice always stands.
    RadioGroup1->button(int(PointRates::Kind::Sale))->setChecked(true);

    const DialogButtons closing = dialogButtons(this, QStringLiteral("적용"), QStringLiteral("btnApply"),
                                                QStringLiteral("취소"), QStringLiteral("btnCancel"));
    btnApply = closing.action;
    btnCancel = closing.close;
    connect(btnApply, &QPushButton::clicked, this, &TFrmInPay::btnApplyClick);
    QHBoxLayout* buttons = closing.row;
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addLayout(form);
    layout->addWidget(rates);
    layout->addLayout(buttons);
    FormKeys::install(this);
    setMinimumWidth(420);
    InPay->setFocus();
}

PointRates::Kind TFrmInPay::rateKind() const {
    return PointRates::Kind(RadioGroup1->checkedId());
}

void TFrmInPay::btnApplyClick() {
    const std::optional<PayKind> kind = PaymentKind::fromText(PayGubun->currentText());
    // The text must name a known kind and the payment screen must also offer it; otherwise the
    // operator is asked to choose and the dialog stays open with nothing booked.
    if (!kind || !PostingRules::offers(PostingRules::Screen::Payment, *kind)) {
        Prompter::current().information(QStringLiteral("입금구분을 선택하세요"));
        return;
    }
    // A payment of nothing would only count a visit.
    if (!amountsEntered({InPay}, true))
        return;
    // The booking steps run inside guarded(), and the dialog closes only when it reports success.
    // After a failure the operator is still in the dialog and can try again or cancel.
    const bool booked = guarded([&] {
        Booking booking(PostingRules::Screen::Payment, *kind, edtDate->text());
        booking.setRateKind(rateKind());
        // The received amount is the only money passed on; Danga and Su are set to zero because a
        // payment sells no article.
        booking.postPrepared(*Dm->DbSangpumOut, {.received = InPay->value()},
                             {{QStringLiteral("Danga"), 0.0}, {QStringLiteral("Su"), 0}});
        booking.post();
    });
    if (booked)
        accept();
}

void TFrmInPay::done(int result) {
    // QDialog brings both accept() and reject() here, so Escape and the cancel button share this
    // clean-up. An accepted row is left alone; otherwise a row still in edit or insert state is
    // cancelled before the dialog closes, so it cannot linger in the shared table. The result of
    // guarded() is ignored, so the dialog closes even if the cancel fails.
    TTable& row = *Dm->DbSangpumOut;
    if (result != Accepted && row.State() != DataSetState::Browse)
        guarded([&] { row.Cancel(); });
    QDialog::done(result);
}
