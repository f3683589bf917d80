/*
 * Takes one amount and books it as a payout through Booking, leaving the layout and the date box
 * to CustomerPayDialog.
 */
#include "sales/screens/FrmServicePoint.h"

#include "forms/FormHelpers.h"
#include "sales/Booking.h"
#include "store/Dm.h"

// BonusPoint is a second name for the base class's m_amount, which is why it is initialised after
// the base.
TFrmServicePoint::TFrmServicePoint(QWidget* parent)
    : CustomerPayDialog({QStringLiteral("FrmServicePoint"), QStringLiteral("지급( - 지급금액을 입력하세요)"),
                         QStringLiteral("지급일"), QStringLiteral("지급금액"), QStringLiteral("BonusPoint"),
                         true},
                        false, parent),
      BonusPoint(m_amount) {
    BonusPoint->setPlaceholderText(QStringLiteral("-"));
}

void TFrmServicePoint::btnApplyClick() {
    // A payout of nothing would only count a visit.
    if (!amountsEntered({BonusPoint}, true))
        return;
    const bool booked = guarded([&] {
        Booking booking(PostingRules::Screen::Payout, PayKind::Payout, edtDate->text());
        // A typed -5000 is handed over as points of -5000, with no change of sign here; unit price
        // and quantity are written as zero because no goods are involved.
        booking.postPrepared(*Dm->DbSangpumOut, {.points = BonusPoint->value()},
                             {{QStringLiteral("Danga"), 0.0}, {QStringLiteral("Su"), 0}});
        booking.post();
    });
    if (booked)
        accept();
}
