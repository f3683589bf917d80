/*
 * Computes a booking's money in steps that feed each other: money() turns the entered amounts into
 * row fields, and customerChange() and note() derive the customer's totals and the note from that
 * result. Each step switches on the screen, so a new screen has to be considered in every switch
 * here. Nothing is stored or remembered between calls.
 */
#include "sales/PostingRules.h"

namespace {
using Screen = PostingRules::Screen;

// On these screens money() takes the price as fully received for cash and credit and ignores the
// received and owed amounts passed in.
bool fullPaymentOnly(Screen screen) {
    return screen == Screen::ProductSale || screen == Screen::Treatment;
}
} // namespace

bool PostingRules::offers(Screen screen, PayKind kind) {
    const bool cashOrCredit = kind == PayKind::Cash || kind == PayKind::Credit;
    switch (screen) {
    case Screen::ProductSale:
        return cashOrCredit || kind == PayKind::Points || kind == PayKind::Owed;
    case Screen::Grooming:
        return cashOrCredit || kind == PayKind::Points;
    case Screen::Treatment:
        return cashOrCredit || kind == PayKind::Owed;
    case Screen::Mating:
    case Screen::HotelCheckOut:
    case Screen::PetSale:
        return cashOrCredit;
    case Screen::Payment:
        return kind == PayKind::Cash || kind == PayKind::Card;
    case Screen::Payout:
        return kind == PayKind::Payout;
    case Screen::HotelCheckIn:
    case Screen::PetEdit:
        // The kind has no effect on these rows: a check-in writes no money, and a pet edit leaves
        // PayGubun alone.
        return true;
    }
    return false;
}

PointRates::Kind PostingRules::rateKindOf(Screen screen) {
    switch (screen) {
    case Screen::Grooming:
        return PointRates::Kind::Grooming;
    case Screen::Treatment:
        return PointRates::Kind::Treatment;
    case Screen::Mating:
        return PointRates::Kind::Mating;
    case Screen::HotelCheckOut:
    case Screen::HotelCheckIn:
        return PointRates::Kind::Hotel;
    // Payouts and the two pet screens also land here, but money() does not use the rate for them.
    default:
        return PointRates::Kind::Sale;
    }
}

// Points are not rounded, so the lines of a basket add up to its total: 1,000 and 2,345 at 10
// percent earn 100 and 234.5, and 3,345 earns 334.5.
PostingRules::Money PostingRules::money(Screen screen, PayKind kind, const Amounts& a, double rate) {
    Money m;
    if (!writesMoney(screen))
        return m;
    m.payGubun = screen == Screen::PetEdit ? QString() : PaymentKind::text(kind);
    switch (screen) {
    case Screen::Payment:
        // outPay stays 0, since the price was counted when the amount was left owing; only the
        // money now received earns points.
        m.inPay = a.received;
        m.bonusPoint = PointRates::points(a.received, rate);
        return m;
    case Screen::Payout:
        m.bonusPoint = a.points;
        return m;
    case Screen::PetSale:
    case Screen::PetEdit:
        m.outPay = a.price;
        m.inPay = a.received;
        m.miPay = a.owed;
        m.hasPoints = false;
        return m;
    default:
        break;
    }
    m.outPay = a.price;
    switch (kind) {
    case PayKind::Points: // spends the whole price, earns nothing
        // Paying 5,000 from points gives a bonusPoint of -5,000, which customerChange() passes on
        // as the change in points. inPay and miPay stay 0.
        m.bonusPoint = -a.price;
        break;
    case PayKind::Owed: // earns its points later, when it is paid
        m.miPay = a.price;
        break;
    default:
        if (fullPaymentOnly(screen)) {
            m.inPay = a.price;
            m.bonusPoint = PointRates::points(a.price, rate);
        } else {
            // The owed amount is taken as entered, not recalculated. A price of 50,000 with 30,000
            // received and 20,000 owed earns 3,000 points at 10 percent.
            m.inPay = a.received;
            m.miPay = a.owed;
            m.bonusPoint = PointRates::points(a.received, rate);
        }
        break;
    }
    return m;
}

CustomerChange PostingRules::customerChange(Screen screen, const Money& total) {
    CustomerChange c;
    switch (screen) {
    case Screen::HotelCheckIn:
    case Screen::PetEdit:
        return c;
    case Screen::Payment:
        // The sign turns here: 20,000 received changes the owed total by -20,000.
        c.owed = -total.inPay;
        c.points = total.bonusPoint;
        return c;
    case Screen::Payout:
        c.points = total.bonusPoint;
        return c;
    case Screen::PetSale: // a pet's price stays out of the sales total
        c.owed = total.miPay;
        return c;
    default:
        c.outpay = total.outPay;
        c.owed = total.miPay;
        c.points = total.bonusPoint;
        return c;
    }
}

QString PostingRules::visitDate(Screen screen, PayKind kind, const QString& bookingDate,
                                const QString& today) {
    if (screen == Screen::PetEdit)
        return QString();
    if (screen == Screen::ProductSale && kind != PayKind::Cash)
        return today;
    return bookingDate;
}

bool PostingRules::writesNote(Screen screen) {
    return screen != Screen::PetSale && screen != Screen::PetEdit && screen != Screen::HotelCheckIn;
}

QString PostingRules::kindText(Screen screen) {
    switch (screen) {
    case Screen::ProductSale:
        return QStringLiteral(" 용품");
    case Screen::Grooming:
        return QStringLiteral(" 미용");
    case Screen::Treatment:
        return QStringLiteral(" 진료");
    case Screen::Mating:
        return QStringLiteral(" 교배");
    case Screen::HotelCheckOut:
        return QStringLiteral(" 호텔");
    case Screen::Payment:
        return QStringLiteral(" 입금");
    case Screen::Payout:
        return QStringLiteral(" 지급");
    default:
        return QString();
    }
}

TLastBooking PostingRules::note(Screen screen, const Money& total, const QString& bookingDate) {
    TLastBooking n;
    n.Posted = true;
    // A payment has no outPay, so its note shows the money received. A payout has neither, so its
    // amount is 0 and only the points tell.
    n.Amount = screen == Screen::Payment ? total.inPay : total.outPay;
    n.Points = total.bonusPoint;
    n.KindText = kindText(screen);
    n.MonthDay = TLastBooking::monthDayOf(bookingDate);
    return n;
}
