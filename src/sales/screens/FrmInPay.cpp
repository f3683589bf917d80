/*
 * Takes a payment from the current customer and books it on the prepared SangpumOut row. The base
 * dialog builds the boxes; the members here are further names for the same widgets. The apply
 * button checks kind and amount, then posts row and booking together inside guarded.
 */
#include "sales/screens/FrmInPay.h"

#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "sales/Booking.h"
#include "store/Dm.h"

#include <QButtonGroup>
#include <QComboBox>

TFrmInPay::TFrmInPay(QWidget* parent)
    : CustomerPayDialog({QStringLiteral("FrmInPay"), QStringLiteral("입금"), QStringLiteral("입 금 일"),
                         QStringLiteral("입금액"), QStringLiteral("InPay")},
                        true, parent),
      InPay(m_amount), PayGubun(m_payKind), RadioGroup1(m_rates) {}

PointRates::Kind TFrmInPay::rateKind() const {
    // The button ids must equal the PointRates::Kind values. QButtonGroup gives -1 when nothing is
    // checked, so one button has to be checked.
    return PointRates::Kind(RadioGroup1->checkedId());
}

void TFrmInPay::btnApplyClick() {
    const std::optional<PayKind> kind = PaymentKind::fromText(PayGubun->currentText());
    // A text can name a known kind and still be refused, if the payment screen does not offer that
    // kind.
    if (!kind || !PostingRules::offers(PostingRules::Screen::Payment, *kind)) {
        Prompter::current().information(QStringLiteral("입금구분을 선택하세요"));
        return;
    }
    // A payment of nothing would only count a visit.
    if (!amountsEntered({InPay}, true))
        return;
    const bool booked = guarded([&] {
        Booking booking(PostingRules::Screen::Payment, *kind, edtDate->text());
        // The rate pair is set before anything is posted. The row gets price and quantity 0, since
        // no goods change hands.
        booking.setRateKind(rateKind());
        booking.postPrepared(*Dm->DbSangpumOut, {.received = InPay->value()},
                             {{QStringLiteral("Danga"), 0.0}, {QStringLiteral("Su"), 0}});
        booking.post();
    });
    if (booked)
        accept();
}
