// The posting table: every booking screen's line, booked through the real store, checked in the stored
// rows, the customer's totals and the last-booking note. A line names its driver: "rules" books through
// the posting rules as every booking screen does; the other drivers go through a screen's own controls.
// A screen built later adds its driver to drivers() and its lines to the table.
#include "customers/screens/BookingButtons.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/Booking.h"
#include "sales/SaleBasket.h"
#include "sales/screens/FrmInPay.h"
#include "sales/screens/FrmPetInput.h"
#include "sales/screens/FrmSangpumOut.h"
#include "sales/screens/FrmServicePoint.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

using Screen = PostingRules::Screen;
// Lets a Screen travel in a QVariant, which the test's data column and QFETCH need. It has to
// stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Screen)

namespace {
// The booking is dated a day before the fixture's today, so a date taken from the booking can be
// told from one taken from the clock. The month, weekday and month-day texts further down are
// written out for this date and have to change with it.
const QString BookingDate = QStringLiteral("2024-05-16"); // yesterday, a Thursday
const QString Today = QStringLiteral("2024-05-17");

// One line of the posting table as a driver receives it. postingTable fills it by position, so the
// order of the members must match the order of the values there.
struct Case {
    Screen screen;
    QString kind;
    // -1 means no pair was chosen: byRules then leaves the booking's rate alone, and the payment
    // screen driver clicks button 0.
    int rateKind = -1; // the payment screen's chosen rate pair
    // Basket screens book one row for each price; the other drivers read the first price at most.
    QList<double> prices;
    // What is received and owed matters to the screens that book a single prepared row. Basket
    // rows ignore both and are passed on as paid in full.
    double received = 0;
    double owed = 0;
    double points = 0;
    // Names the table twice over: byRules books into it, and postingTable reads its stored rows
    // back.
    QString table;
};

PayKind payKind(const QString& text) {
    const std::optional<PayKind> kind = PaymentKind::fromText(text);
    // A misspelt kind in the table stops the whole run here, before the empty optional could be
    // read.
    if (!kind)
        qFatal("unknown payment kind");
    return *kind;
}

bool basketScreen(Screen screen) {
    // These two screens append a row per price through the booking itself. The rest hand it one
    // record they have already started.
    return screen == Screen::ProductSale || screen == Screen::Treatment;
}

void setCombo(QComboBox* box, const QString& text) {
    // The entry is found by its shown text, so the kind in a table line must be spelt as the box
    // lists it; findText gives -1 for anything else.
    QVERIFY(Typing::choose(box, box->findText(text)));
}

// A click into the box of the shown, active screen, then the amount's keys.
void typeAmount(AmountEdit* box, double value) {
    // The cast to a whole number keeps large amounts in plain digits, where a double of 1,000,000
    // would print as 1e+06. It also cuts decimals off, so an amount with a fraction would fail the
    // comparison below.
    Typing::clickAndType(box, QString::number(qint64(value)));
    QCOMPARE(box->value(), value);
}

// Books the line as the screens do, through the posting rules.
void byRules(const Case& c) {
    TTable& table = *Dm->tableFor(c.table);
    Booking booking(c.screen, payKind(c.kind), BookingDate);
    // The rate pair is set before a row goes in, because the points are worked out from it. In the
    // table only payment lines choose one.
    if (c.rateKind >= 0)
        booking.setRateKind(PointRates::Kind(c.rateKind));
    // The row is handed over as fully received whatever the kind. The posting rules then divide
    // it: a price of 20,000 on the owed kind is stored as 0 received and 20,000 owed.
    if (basketScreen(c.screen)) {
        for (double price : c.prices)
            booking.appendRow(table, {.price = price, .received = price});
    } else {
        // Stands in for a screen whose record is already open: the row is started and given its
        // customer here, and postPrepared adds the amounts and stores it.
        table.Append();
        table[QStringLiteral("Gono")].SetAsString(QLatin1String(SalesFixture::Gono));
        table[QStringLiteral("Name")].SetAsString(QStringLiteral("김철수"));
        booking.postPrepared(
            table, {.price = c.prices.value(0), .received = c.received, .owed = c.owed, .points = c.points});
        // A check-out charges the stay's own customer, found by number.
        if (c.screen == Screen::HotelCheckOut)
            booking.chargeCustomer(QLatin1String(SalesFixture::Gono));
    }
    // Comes last, when the rows are all in, since the customer and the note receive the sum over
    // them: 20,000 + 25,000 is booked as 45,000.
    booking.post();
}

// The product sale screen: each price is a product found by its barcode, then the payment button.
void bySaleScreen(const Case& c) {
    // The products must exist before they are searched for. The first price becomes barcode
    // 8800000001, the second 8800000002, and the loop below builds the same texts again to find
    // them.
    for (int i = 0; i < c.prices.size(); ++i)
        SalesFixture::addProduct(i + 1, QStringLiteral("880000000%1").arg(i + 1),
                                 QStringLiteral("상품%1").arg(i + 1), c.prices.at(i), 10);
    TFrmSangpumOut form;
    QVERIFY(Typing::showActive(&form));
    // The search box has to be in barcode mode before the typing starts, or the digits would be
    // looked up as something else.
    form.setSearchMode(TFrmSangpumOut::ByBarcode);
    QVERIFY(Typing::typeDate(form.edtDate, BookingDate));
    for (int i = 0; i < c.prices.size(); ++i) {
        QVERIFY(Typing::clickAndTypeText(form.edtFind, QStringLiteral("880000000%1").arg(i + 1)));
        // Return goes to whatever has the focus. The check also holds for the second product, so
        // adding the first must leave the box ready for more typing.
        QCOMPARE(Typing::focused(), form.edtFind);
        Typing::press(Qt::Key_Return);
    }
    // On this screen the button is the payment kind. A kind missing here looks up as a null
    // button, so a new one needs its entry before a table line uses it.
    const QHash<QString, QPushButton*> buttons{{QStringLiteral("현금"), form.btnOk_Cash},
                                               {QStringLiteral("신용카드"), form.btnOk_Credit},
                                               {QStringLiteral("적립금"), form.btnOk_Bonus},
                                               {QStringLiteral("미수금"), form.btnOK_Misu}};
    QVERIFY(Typing::click(buttons.value(c.kind)));
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void byPaymentScreen(const Case& c) {
    BookingButtons::prepare(BookingButtons::Button::Inpay);
    TFrmInPay form;
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::typeDate(form.edtDate, BookingDate));
    typeAmount(form.InPay, c.received);
    setCombo(form.PayGubun, c.kind);
    // The button ids in the group are the rate pair numbers, so the table's 0 and 2 pick the sale
    // and the treatment rate directly.
    QVERIFY(Typing::click(form.RadioGroup1->button(c.rateKind < 0 ? 0 : c.rateKind)));
    QVERIFY(Typing::click(form.btnApply));
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void byPayoutScreen(const Case& c) {
    BookingButtons::prepare(BookingButtons::Button::Service);
    TFrmServicePoint form;
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::typeDate(form.edtDate, BookingDate));
    // The points are typed with their sign: the table's -5,000 takes points away from the
    // customer.
    typeAmount(form.BonusPoint, c.points);
    QVERIFY(Typing::click(form.btnApply));
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void byPetScreen(const Case& c) {
    BookingButtons::prepare(BookingButtons::Button::Pet);
    TFrmPetInput form;
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::clickAndTypeText(form.PetName, QStringLiteral("초코")));
    // The first of the two amounts; the click into the next box is what leaves this one.
    typeAmount(form.SalesPay, c.prices.value(0));
    // Leaving the price fills in what is received; the part payment is typed over it.
    typeAmount(form.InPay, c.received);
    // Read without leaving the received box first: 300,000 - 200,000 = 100,000 must already stand
    // there.
    QCOMPARE(form.MiPay->value(), c.prices.value(0) - c.received);
    QVERIFY(Typing::typeDate(form.edtSalesDay, BookingDate));
    // Anything other than cash presses the card button, so pet lines may use these two kinds only.
    QVERIFY(Typing::click(c.kind == QStringLiteral("현금") ? form.btnCash : form.btnCard));
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

const QHash<QString, std::function<void(const Case&)>>& drivers() {
    // Built once, on the first call. The keys are the words the table lines give as via, and they
    // also appear in the names of the test rows.
    static const QHash<QString, std::function<void(const Case&)>> all{
        {QStringLiteral("rules"), byRules},
        {QStringLiteral("sale screen"), bySaleScreen},
        {QStringLiteral("payment screen"), byPaymentScreen},
        {QStringLiteral("payout screen"), byPayoutScreen},
        {QStringLiteral("pet screen"), byPetScreen},
    };
    return all;
}

// The date fields a row of the table carries for a booking dated BookingDate and posted at 10:30.
QVariantMap dated(const QString& table, QVariantMap row) {
    // The pet, check-out and check-in tables have one date field each, under a name of their own.
    // The remaining tables share the GDate family.
    if (table == u"Pet") {
        row[QStringLiteral("SalesDay")] = BookingDate;
    } else if (table == u"InoutChk") {
        row[QStringLiteral("OutTime")] = BookingDate;
    } else if (table == u"Hotel") {
        row[QStringLiteral("InTime")] = BookingDate;
    } else {
        row[QStringLiteral("GDate")] = BookingDate;
        row[QStringLiteral("GMonth")] = QStringLiteral("2024-05");
        // Product sale rows are not checked for time and weekday; the other tables in this branch,
        // such as Inout or Clinic, are. The weekday text is the Thursday of BookingDate.
        if (table != u"SangpumOut") {
            row[QStringLiteral("GTime")] = QStringLiteral("10:30");
            row[QStringLiteral("GWeek")] = QStringLiteral("목");
        }
    }
    return row;
}

QVariantMap money(const QString& kind, double inPay, double miPay, double points) {
    // Only the columns named in an expected row are compared, so this checks these four and leaves
    // the rest of the stored row open.
    return {{"PayGubun", kind}, {"InPay", inPay}, {"MiPay", miPay}, {"BonusPoint", points}};
}

// The customer after the booking: totals and the visit. The customer starts at Outpay 100,000,
// MiPay 50,000, BonusJanPay 8,000, Incount 3, LastDate 2024-05-10.
QVariantMap customer(double outpay, double owed, double points, const QString& visit) {
    QVariantMap c{{"Outpay", outpay}, {"MiPay", owed}, {"BonusJanPay", points}};
    // With a visit date the count goes from 3 to 4 and the date becomes the last one. An empty
    // text expects both to stay as the fixture set them.
    c[QStringLiteral("Incount")] = visit.isEmpty() ? SalesFixture::Visits : SalesFixture::Visits + 1;
    c[QStringLiteral("LastDate")] = visit.isEmpty() ? QString::fromLatin1(SalesFixture::LastDate) : visit;
    return c;
}

QVariantMap note(double amount, double points, const QString& kindText) {
    // The keys follow the fields of LastBooking. MonthDay is the month and day of BookingDate, so
    // it stays 0516 even where the visit is dated today.
    return {
        {"Amount", amount}, {"Points", points}, {"KindText", kindText}, {"MonthDay", QStringLiteral("0516")}};
}

bool sameNumber(const QVariant& stored, const QVariant& expected) {
    // qFuzzyCompare is relative and of no use when one side is 0, hence the 1 added to both. An
    // empty stored value converts to 0 and so matches an expected 0.
    return qFuzzyCompare(1 + stored.toDouble(), 1 + expected.toDouble());
}
} // namespace

// One data-driven test: Qt Test calls postingTable_data first, then runs postingTable once for
// each line it added. Lines with the same expectations under two drivers hold a screen to the
// result of the plain rules.
class TestPostingRules : public QObject {
    Q_OBJECT

    void addLine(const QString& name, const QString& via, Screen screen, const QString& kind, int rateKind,
                 const QList<double>& prices, double received, double owed, double points,
                 const QString& table, const QList<QVariantMap>& expectRows,
                 const QVariantMap& expectCustomer, const QVariantMap& expectNote) {
        // The dates are merged in here, so the table lines give only money and kinds.
        QList<QVariantMap> rows;
        for (const QVariantMap& r : expectRows)
            rows << dated(table, r);
        // The driver is part of the row name, which keeps lines run through two drivers apart and
        // shows which path failed. The values must follow the order and exact types of the
        // addColumn calls.
        QTest::newRow(qPrintable(name + QStringLiteral(" (") + via + QLatin1Char(')')))
            << via << screen << kind << rateKind << prices << received << owed << points << table << rows
            << expectCustomer << expectNote;
    }

private slots:
    void postingTable_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rateKind");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("owed");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<QVariantMap>>("expectRows");
        QTest::addColumn<QVariantMap>("expectCustomer");
        QTest::addColumn<QVariantMap>("expectNote"); // empty: the note is not written

        const QString cash = QStringLiteral("현금"), credit = QStringLiteral("신용카드");
        const QString points = QStringLiteral("적립금"), owed = QStringLiteral("미수금");
        // Two different prices, so that rows in the wrong order or points taken from the total are
        // noticed.
        const QList<double> basket{20000, 25000};     // total 45,000
        const QList<double> treatments{20000, 15000}; // total 35,000

        // Product sale: CashSale 10, CreditSale 5; the rows earn on their own amounts, the customer on the
        // total; cash counts the sale date, the other three today.
        for (const QString& via : {QStringLiteral("rules"), QStringLiteral("sale screen")}) {
            // 10% by row: 20,000 earns 2,000 and 25,000 earns 2,500. The customer gains 4,500
            // points, 8,000 to 12,500, and Outpay goes from 100,000 to 145,000.
            addLine("product, cash", via, Screen::ProductSale, cash, -1, basket, 0, 0, 0, "SangpumOut",
                    {money(cash, 20000, 0, 2000), money(cash, 25000, 0, 2500)},
                    customer(145000, 50000, 12500, BookingDate), note(45000, 4500, " 용품"));
            // At 5% the rows earn 1,000 and 1,250, which takes the customer to 8,000 + 2,250 =
            // 10,250.
            addLine("product, card", via, Screen::ProductSale, credit, -1, basket, 0, 0, 0, "SangpumOut",
                    {money(credit, 20000, 0, 1000), money(credit, 25000, 0, 1250)},
                    customer(145000, 50000, 10250, Today), note(45000, 2250, " 용품"));
            // Paying with points spends the price as points and stores nothing as received. The
            // balance is allowed below zero: 8,000 - 45,000 = -37,000.
            addLine("product, points", via, Screen::ProductSale, points, -1, basket, 0, 0, 0, "SangpumOut",
                    {money(points, 0, 0, -20000), money(points, 0, 0, -25000)},
                    customer(145000, 50000, -37000, Today), note(45000, -45000, " 용품"));
            // The whole price goes onto the debt, 50,000 + 45,000 = 95,000, and earns no points,
            // yet Outpay still grows by it.
            addLine("product, owed", via, Screen::ProductSale, owed, -1, basket, 0, 0, 0, "SangpumOut",
                    {money(owed, 0, 20000, 0), money(owed, 0, 25000, 0)},
                    customer(145000, 95000, 8000, Today), note(45000, 0, " 용품"));
        }
        // Grooming: CashSisul 8, CreditSisul 4; points on what is received.
        addLine("grooming, cash", "rules", Screen::Grooming, cash, -1, {50000}, 30000, 20000, 0, "Inout",
                {money(cash, 30000, 20000, 2400)}, customer(150000, 70000, 10400, BookingDate),
                note(50000, 2400, " 미용"));
        // 4% of the 30,000 received is 1,200; the 20,000 still owed earns nothing. Outpay grows by
        // the full 50,000.
        addLine("grooming, card", "rules", Screen::Grooming, credit, -1, {50000}, 30000, 20000, 0, "Inout",
                {money(credit, 30000, 20000, 1200)}, customer(150000, 70000, 9200, BookingDate),
                note(50000, 1200, " 미용"));
        // The 40,000 handed over as received is stored as 0, since points paid for it: 8,000 -
        // 40,000 = -32,000. Unlike a product sale, the visit keeps the booking's date.
        addLine("grooming, points", "rules", Screen::Grooming, points, -1, {40000}, 40000, 0, 0, "Inout",
                {money(points, 0, 0, -40000)}, customer(140000, 50000, -32000, BookingDate),
                note(40000, -40000, " 미용"));
        // Treatment: CashClinic 6, CreditClinic 3; full payments only.
        addLine("treatment, cash", "rules", Screen::Treatment, cash, -1, treatments, 0, 0, 0, "Clinic",
                {money(cash, 20000, 0, 1200), money(cash, 15000, 0, 900)},
                customer(135000, 50000, 10100, BookingDate), note(35000, 2100, " 진료"));
        // 3% by row gives 600 and 450, together 1,050.
        addLine("treatment, card", "rules", Screen::Treatment, credit, -1, treatments, 0, 0, 0, "Clinic",
                {money(credit, 20000, 0, 600), money(credit, 15000, 0, 450)},
                customer(135000, 50000, 9050, BookingDate), note(35000, 1050, " 진료"));
        // 50,000 + 35,000 = 85,000 owed, with the points left at 8,000.
        addLine("treatment, owed", "rules", Screen::Treatment, owed, -1, treatments, 0, 0, 0, "Clinic",
                {money(owed, 0, 20000, 0), money(owed, 0, 15000, 0)},
                customer(135000, 85000, 8000, BookingDate), note(35000, 0, " 진료"));
        // Mating: CashCross 9, CreditCross 1.
        addLine("mating, cash", "rules", Screen::Mating, cash, -1, {100000}, 60000, 40000, 0, "Cross",
                {money(cash, 60000, 40000, 5400)}, customer(200000, 90000, 13400, BookingDate),
                note(100000, 5400, " 교배"));
        // 1% of the 60,000 received is 600, and the other 40,000 is added to the debt.
        addLine("mating, card", "rules", Screen::Mating, credit, -1, {100000}, 60000, 40000, 0, "Cross",
                {money(credit, 60000, 40000, 600)}, customer(200000, 90000, 8600, BookingDate),
                note(100000, 600, " 교배"));
        // Hotel: CashHotel 7, CreditHotel 2; the check-in only counts the visit.
        addLine("hotel check-out, cash", "rules", Screen::HotelCheckOut, cash, -1, {60000}, 40000, 20000, 0,
                "InoutChk", {money(cash, 40000, 20000, 2800)}, customer(160000, 70000, 10800, BookingDate),
                note(60000, 2800, " 호텔"));
        // 2% of the 40,000 received is 800, so 8,000 becomes 8,800.
        addLine("hotel check-out, card", "rules", Screen::HotelCheckOut, credit, -1, {60000}, 40000, 20000, 0,
                "InoutChk", {money(credit, 40000, 20000, 800)}, customer(160000, 70000, 8800, BookingDate),
                note(60000, 800, " 호텔"));
        // The empty expected row still gains its InTime from dated, so the stored date is checked.
        // The empty note means the last-booking note must stay as it was.
        addLine("hotel check-in", "rules", Screen::HotelCheckIn, cash, -1, {0}, 0, 0, 0, "Hotel",
                {QVariantMap{}}, customer(100000, 50000, 8000, BookingDate), {});
        // Payment of an amount owed: the rate pair chosen on the screen (0 sale, 2 treatment).
        for (const QString& via : {QStringLiteral("rules"), QStringLiteral("payment screen")}) {
            // A payment lowers the debt, 50,000 - 30,000 = 20,000, and leaves Outpay alone, as the
            // goods were counted when sold. 10% earns 3,000 points. Ggubun is set by the screen
            // and not by byRules, so the rules line gives an invalid value, which the comparison
            // skips.
            addLine("payment, cash, sale rate", via, Screen::Payment, cash, 0, {0}, 30000, 0, 0, "SangpumOut",
                    {QVariantMap{{"PayGubun", cash},
                                 {"OutPay", 0.0},
                                 {"InPay", 30000.0},
                                 {"MiPay", 0.0},
                                 {"BonusPoint", 3000.0},
                                 {"Ggubun", via == u"rules" ? QVariant() : "입금"}}},
                    customer(100000, 20000, 11000, BookingDate), note(30000, 3000, " 입금"));
            // The payment screen uses a shorter word for card than the sale screens. Pair 2 at its
            // card rate gives 3% of 30,000 = 900.
            addLine("payment, card, treatment rate", via, Screen::Payment, "카드", 2, {0}, 30000, 0, 0,
                    "SangpumOut", {money("카드", 30000, 0, 900)}, customer(100000, 20000, 8900, BookingDate),
                    note(30000, 900, " 입금"));
        }
        // A payout moves points alone: 8,000 - 5,000 = 3,000, and the note carries an amount of 0.
        for (const QString& via : {QStringLiteral("rules"), QStringLiteral("payout screen")})
            addLine("payout", via, Screen::Payout, "지급", -1, {0}, 0, 0, -5000, "SangpumOut",
                    {QVariantMap{{"PayGubun", "지급"},
                                 {"OutPay", 0.0},
                                 {"InPay", 0.0},
                                 {"MiPay", 0.0},
                                 {"BonusPoint", -5000.0}}},
                    customer(100000, 50000, 3000, BookingDate), note(0, -5000, " 지급"));
        // Pet sale: no points, the price stays out of Outpay, what is owed goes onto MiPay.
        for (const QString& via : {QStringLiteral("rules"), QStringLiteral("pet screen")}) {
            // The debt goes from 50,000 to 150,000, while Outpay and the points stay. No note is
            // expected for a pet sale.
            addLine("pet, cash", via, Screen::PetSale, cash, -1, {300000}, 200000, 100000, 0, "Pet",
                    {QVariantMap{{"PayGubun", cash},
                                 {"SalesPay", 300000.0},
                                 {"InPay", 200000.0},
                                 {"MiPay", 100000.0},
                                 {"BonusPoint", 0.0}}},
                    customer(100000, 150000, 8000, BookingDate), {});
            addLine("pet, card", via, Screen::PetSale, credit, -1, {300000}, 200000, 100000, 0, "Pet",
                    {money(credit, 200000, 100000, 0)}, customer(100000, 150000, 8000, BookingDate), {});
        }
    }

    void postingTable() {
        // Must come before the driver runs: it supplies the store and the customer that the
        // expected totals start from.
        SalesFixture shop;
        QFETCH(QString, via);
        Case c;
        QFETCH(Screen, screen);
        QFETCH(QString, kind);
        QFETCH(int, rateKind);
        QFETCH(QList<double>, prices);
        QFETCH(double, received);
        QFETCH(double, owed);
        QFETCH(double, points);
        QFETCH(QString, table);
        c = Case{screen, kind, rateKind, prices, received, owed, points, table};
        QFETCH(QList<QVariantMap>, expectRows);
        QFETCH(QVariantMap, expectCustomer);
        QFETCH(QVariantMap, expectNote);

        // An unknown name would look up an empty function, and calling that throws; this check
        // names the problem first.
        QVERIFY(drivers().contains(via));
        drivers().value(via)(c);
        // A refused booking reports through a message, so an empty list is required before the
        // rows are worth comparing.
        QCOMPARE(shop.prompter->texts(), QStringList());

        const QList<QVariantMap> stored = SalesFixture::rows(table);
        // The counts must match before the loop, which reads the expected rows by the index of the
        // stored ones. Rows are paired in stored order, the first price with the first row.
        QCOMPARE(stored.size(), expectRows.size());
        for (int i = 0; i < stored.size(); ++i) {
            const QVariantMap& want = expectRows.at(i);
            for (auto it = want.begin(); it != want.end(); ++it) {
                // An invalid expected value marks a column that this driver does not settle.
                if (!it.value().isValid())
                    continue;
                const QVariant got = stored.at(i).value(it.key());
                // Amounts are compared as numbers, since the same value may come back from the
                // store in another type or with rounding. Everything else is compared as text.
                const bool same = it.value().typeId() == QMetaType::Double
                                      ? sameNumber(got, it.value())
                                      : got.toString() == it.value().toString();
                QVERIFY2(same, qPrintable(QStringLiteral("row %1 %2: stored %3, expected %4")
                                              .arg(i + 1)
                                              .arg(it.key(), got.toString(), it.value().toString())));
            }
        }
        for (auto it = expectCustomer.begin(); it != expectCustomer.end(); ++it) {
            const QVariant got = SalesFixture::customer(it.key());
            const bool same = it.value().typeId() == QMetaType::Double
                                  ? sameNumber(got, it.value())
                                  : got.toString() == it.value().toString();
            QVERIFY2(same, qPrintable(QStringLiteral("customer %1: stored %2, expected %3")
                                          .arg(it.key(), got.toString(), it.value().toString())));
        }
        if (expectNote.isEmpty()) {
            // The note must still carry the mark it had before the booking, and Posted must be
            // off. Checking both catches a booking that wrote only part of it.
            QCOMPARE(LastBooking.KindText, QStringLiteral("untouched"));
            QVERIFY(!LastBooking.Posted);
        } else {
            // Posted is checked first, so the figures below are known to come from this booking.
            QVERIFY(LastBooking.Posted);
            QCOMPARE(LastBooking.Amount, expectNote.value("Amount").toDouble());
            QCOMPARE(LastBooking.Points, expectNote.value("Points").toDouble());
            QCOMPARE(LastBooking.KindText, expectNote.value("KindText").toString());
            QCOMPARE(LastBooking.MonthDay, expectNote.value("MonthDay").toString());
        }
    }
};

// As the Q_OBJECT class is defined in this .cpp, the moc output is included after it.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestPostingRules)
#include "tst_PostingRules.moc"
