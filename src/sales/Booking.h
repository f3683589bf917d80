#pragma once
#include "platform/Refusal.h"
#include "sales/PostingRules.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <utility>

class TTable;
struct TPostedBooking;

// A booking refused before anything was written (a date that is no date, an amount that is no
// number); message() is the Korean text shown to the operator.
class BookingError : public Refusal {
public:
    using Refusal::Refusal;
};

// One booking of a booking screen, written in the order every screen follows: the booking rows (a
// product's stock lowered right after its row), the emptied basket, the customer's totals and visit
// posted once, then the last-booking note. The screen describes the booking; post() checks everything
// first and then writes all of it in one transaction, so a failure leaves no row, no stock change, the
// basket and the customer as they were, and raises StoreError (or BookingError) for the screen to show.
//
//     Booking booking(PostingRules::Screen::Grooming, PayKind::Cash, edtDate->text());
//     booking.postPrepared(*Dm->DbInout, {.price = price, .received = received, .owed = owed});
//     booking.post();        // Inout row, customer Outpay/MiPay/BonusJanPay, visit, LastBooking
//
// Money fields, PayGubun and the date fields are written by the rules; other fields come from the bound
// controls of a prepared row or from the values given with a row.
class Booking {
public:
    using Values = QList<std::pair<QString, QVariant>>;

    // The rate is read from the settings now, for the screen's rate pair and the way of paying.
    Booking(PostingRules::Screen screen, PayKind kind, const QString& date);

    PostingRules::Screen screen() const { return m_screen; }
    PayKind kind() const { return m_kind; }
    const QString& date() const { return m_date; }
    double rate() const { return m_rate; }
    // The payment screen lets the operator choose whose rates apply.
    void setRateKind(PointRates::Kind kind);

    // The row the workspace prepared (the table's current row in insert or edit state) gets its money,
    // its dates and the values, and is posted.
    void postPrepared(TTable& table, const PostingRules::Amounts& amounts, const Values& values = {});
    // A new row of the table for the customer (Gono and Name copied), with its money, dates and values.
    void appendRow(TTable& table, const PostingRules::Amounts& amounts, const Values& values = {});
    // The product's stock goes down by the quantity (up for a negative one), right after the row before;
    // a code no product has changes nothing.
    void lowerStock(int productCode, int quantity);
    // Every row of the table goes (the basket), after the rows.
    void emptyTable(TTable& table);
    // The table's current row goes (the boarding row of a check-out), after the customer.
    void deleteCurrentRow(TTable& table);
    // More writes of the same booking, after the rows before, in its transaction (a treatment's care
    // record); the function hears the customer's number.
    void alsoWrite(std::function<void(const QString& gono)> write);
    // The totals go to the customer with this number rather than the current one; with no such
    // customer the rows are still booked and no totals change.
    void chargeCustomer(const QString& gono);
    // Added to what the rules give the customer (a pet edit moves the debt by the change of the pet's).
    void adjustCustomer(const CustomerChange& change) { m_extra += change; }

    // The money of the whole booking: the sum of the rows' amounts put through the rules once (a basket's
    // points are the total's points).
    PostingRules::Money total() const;
    CustomerChange customerChange() const;

    // Checks, writes everything in one transaction, then fills LastBooking when the screen has a note
    // and PostedBooking with the rows written.
    // A prepared row is put back in its insert or edit state with its values when the writes fail.
    void post();

private:
    enum class StepKind { Prepared, Append, Stock, Empty, Delete, Also };
    struct Step {
        StepKind kind = StepKind::Prepared;
        TTable* table = nullptr;
        PostingRules::Amounts amounts;
        Values values;
        int code = 0;
        int quantity = 0;
        qint64 bookmark = -1;
        std::function<void(const QString& gono)> also;
    };

    void check(const Step& step) const;
    void write(const Step& step, const QString& gono, const QString& name, TPostedBooking& posted) const;
    void noteRow(TTable& table, TPostedBooking& posted) const;
    void writeRow(TTable& table, const Step& step) const;

    PostingRules::Screen m_screen;
    PayKind m_kind;
    QString m_date;
    double m_rate = 0;
    QList<Step> m_steps;
    PostingRules::Amounts m_amounts; // the rows' amounts added up
    CustomerChange m_extra;
    bool m_byNumber = false;
    QString m_customerNumber;
};
