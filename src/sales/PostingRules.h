#pragma once
#include "sales/CustomerChange.h"
#include "sales/LastBooking.h"
#include "sales/PaymentKind.h"
#include "sales/PointRates.h"

#include <QString>

// The money of every booking screen in one place: which ways of paying a screen offers, what a booking
// row stores in PayGubun, InPay, MiPay and BonusPoint, what the customer's totals gain, which date
// counts the visit, and what the last-booking note says. Pure rules without the store; Booking writes
// what they compute.
class PostingRules {
public:
    enum class Screen {
        ProductSale,   // product sale, one row per basket line
        Grooming,      // part payment
        Treatment,     // one row per basket line
        Mating,        // part payment
        HotelCheckOut, // part payment
        HotelCheckIn,  // no money, only the visit
        Payment,       // payment of an amount owed, rate pair chosen on the screen
        Payout,        // points paid out, as typed
        PetSale,       // pet sale or registration, part payment, no points
        PetEdit,       // pet changed afterwards: its amounts as typed, its payment kind kept
    };

    // What the operator entered, for one row or for a whole booking: the price (OutPay, a pet's
    // SalesPay), what is received now and what is left owing (screens with a part payment), the points
    // typed (payouts).
    struct Amounts {
        double price = 0;
        double received = 0;
        double owed = 0;
        double points = 0;
    };

    // A booking row's money fields. payGubun empty: PayGubun is not written (a pet edit keeps its
    // kind); hasPoints false: BonusPoint is not written (a pet keeps it empty).
    struct Money {
        QString payGubun;
        double outPay = 0;
        double inPay = 0;
        double miPay = 0;
        double bonusPoint = 0;
        bool hasPoints = true;
    };

    static bool offers(Screen screen, PayKind kind);
    // Whether the booking row carries money fields at all (a check-in does not).
    static bool writesMoney(Screen screen) { return screen != Screen::HotelCheckIn; }
    // The pair of rates a screen earns points by (the payment screen's default; it lets the operator
    // choose).
    static PointRates::Kind rateKindOf(Screen screen);
    // Where a part payment is taken, what is owed after the amount received.
    static double owedOf(double price, double received) { return price - received; }

    // The money of one row, or of a whole basket (Amounts of its total), at the rate in percent.
    static Money money(Screen screen, PayKind kind, const Amounts& amounts, double rate);
    // The customer's change for the booking's total money; the visit date is set by visitDate().
    static CustomerChange customerChange(Screen screen, const Money& total);
    // The date that counts the visit: the booking date, but today for a product sale by card, from
    // points or left owing; empty where nothing counts (a pet edit).
    static QString visitDate(Screen screen, PayKind kind, const QString& bookingDate, const QString& today);
    // Whether the screen fills the last-booking note (the pet screens do not).
    static bool writesNote(Screen screen);
    static QString kindText(Screen screen);
    static TLastBooking note(Screen screen, const Money& total, const QString& bookingDate);
};
