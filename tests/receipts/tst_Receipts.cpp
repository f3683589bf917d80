// Receipts of real bookings through the store, printed on the receipt printer simulator: what each kind
// of booking prints, the drawer, a reprint, a printer that is off, out of paper or switched off while
// printing (the booking stored once, one message), the serial port, and the day's closing slip.
#include "SimulatedPrinter.h"
#include "app/LoginState.h"
#include "cashbook/CashBook.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "receipts/ClosingSlip.h"
#include "receipts/ReceiptSource.h"
#include "receipts/ReceiptStep.h"
#include "sales/Booking.h"
#include "sales/PostedBooking.h"
#include "sales/SaleBasket.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"

#include <QtTest>

using Screen = PostingRules::Screen;

namespace {
const QString Today = QStringLiteral("2024-05-17");

// Puts products into the basket as code and quantity pairs; a negative quantity makes a return.
// QVERIFY leaves only the function it stands in, so after a failed step here the test is marked as
// failed but sell() still goes on.
void basket(const QList<std::pair<int, int>>& codesAndQuantities) {
    for (const auto& [code, quantity] : codesAndQuantities) {
        // Locate has to come first, because addCurrentProduct takes whatever product the table
        // stands on.
        Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code});
        QVERIFY(SaleBasket::addCurrentProduct());
        QVERIFY(SaleBasket::setQuantity(quantity));
    }
}

// The usual basket is 1 x 12,345 + 2 x 1,000 = 14,345 and is stored as two rows. Many expected
// totals and row counts below rest on it.
void sell(PayKind kind, const QList<std::pair<int, int>>& codesAndQuantities = {{1, 1}, {2, 2}}) {
    basket(codesAndQuantities);
    QVERIFY(SaleBasket::sell(kind, Today, QString()));
}

// A shop with two products, its own address data and an operator logged in. Each test makes a
// fresh one before it books anything.
struct ReceiptShop : SalesFixture {
    ReceiptShop() {
        addProduct(1, QStringLiteral("8801"), QStringLiteral("로얄캐닌 미니 3kg"), 12345, 10);
        addProduct(2, QStringLiteral("8802"), QStringLiteral("간식"), 1000, 10);
        // The two address fields come out on the receipt as one address, joined by a blank.
        insert(QStringLiteral("User"), {{"Sangho", QStringLiteral("행복펫샵")},
                                        {"SaNo", QStringLiteral("123-45-67890")},
                                        {"Name", QStringLiteral("홍길동")},
                                        {"Juso1", QStringLiteral("서울시 마포구")},
                                        {"Juso2", QStringLiteral("독막로 1")},
                                        {"Tel", QStringLiteral("02-123-4567")}});
        // Comes after the direct inserts, so that the tables used by the bookings are read with
        // the new rows in them.
        refreshAll();
        LoginState::current().LoginName = QStringLiteral("관리자");
        // PostedBooking is shared by the whole program and outlives a single test. Without
        // clearing it, a test could print the booking of the one before.
        PostedBooking.clear();
    }
};

// One row is stored per basket line and not per sale, so the usual basket counts as 2.
int bookingRows() {
    return SalesFixture::count(QStringLiteral("SangpumOut"));
}
} // namespace

class TestReceipts : public QObject {
    Q_OBJECT
private slots:
    void cashSaleReadBack() {
        ReceiptShop shop;
        sell(PayKind::Cash);
        // sell() leaves the rows it stored in PostedBooking, and the receipt is read back from
        // there.
        const std::optional<Receipt> r = ReceiptSource::ofPosted(PostedBooking, QStringLiteral("관리자"));
        QVERIFY(r);
        QCOMPARE(r->title, QStringLiteral("상품 판매"));
        QCOMPARE(r->shop.name, QStringLiteral("행복펫샵"));
        QCOMPARE(r->shop.address, QStringLiteral("서울시 마포구 독막로 1"));
        QCOMPARE(r->customerNumber, QStringLiteral("00012"));
        QCOMPARE(r->customerName, QStringLiteral("김철수"));
        QCOMPARE(r->date, Today);
        QCOMPARE(r->time, QStringLiteral("10:30")); // printed at once: now
        QCOMPARE(r->lines.size(), 2);
        QCOMPARE(r->lines.at(0).item, QStringLiteral("로얄캐닌 미니 3kg"));
        QCOMPARE(r->lines.at(1).quantity, 2.0);
        QCOMPARE(r->lines.at(1).unitPrice, 1000.0);
        QCOMPARE(r->lines.at(1).amount, 2000.0);
        QCOMPARE(r->total, 14345.0);
        QCOMPARE(r->cash, 14345.0);
        // Ten percent of 14,345. The half point is kept here and not rounded away.
        QCOMPARE(r->pointsEarned, 1434.5); // CashSale 10
        QCOMPARE(r->pointBalance, SalesFixture::Points + 1434.5);
        QCOMPARE(r->owedBalance, SalesFixture::Owed);
        // The basket has two rows, and its number is made from the lowest of them.
        const qint64 first =
            SalesFixture::scalar(QStringLiteral("SELECT min(No) FROM SangpumOut")).toLongLong();
        QCOMPARE(r->bookingNumber, ReceiptSource::bookingNumber(QStringLiteral("SangpumOut"), first));
        QVERIFY(!r->reprint);
    }

    // What each booking screen's rules give its receipt.
    void eachKindOfBooking_data() {
        // The number picks the case in the switch below, so a new row needs a case of its own
        // there.
        QTest::addColumn<int>("booking");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("received"); // cash, card, points, owed
        QTest::addColumn<double>("points");
        // Card payment earns 5 percent: 14,345 x 0.05 = 717.25.
        QTest::newRow("card sale") << 0 << "상품 판매" << 14345.0 << QList<double>{0, 14345, 0, 0} << 717.25;
        // Paying from points takes off the full price and earns nothing on it.
        QTest::newRow("sale from points")
            << 1 << "상품 판매" << 14345.0 << QList<double>{0, 0, 14345, 0} << -14345.0;
        // Nothing has been received yet, so no points are earned.
        QTest::newRow("sale left owing")
            << 2 << "상품 판매" << 14345.0 << QList<double>{0, 0, 0, 14345} << 0.0;
        // One piece at 1,000 comes back, and the ten percent earned on it is taken back too.
        QTest::newRow("return in cash") << 3 << "반품" << -1000.0 << QList<double>{-1000, 0, 0, 0} << -100.0;
        // Points are earned on the 30,000 received and not on the price of 50,000: 30,000 x 0.08 =
        // 2,400.
        QTest::newRow("grooming partly paid")
            << 4 << "미용" << 50000.0 << QList<double>{30000, 0, 0, 20000} << 2400.0;
        // Paying off a debt earns points on the 20,000 received, the full ten percent for cash.
        QTest::newRow("payment of the debt")
            << 5 << "미수금 입금" << 20000.0 << QList<double>{20000, 0, 0, 0} << 2000.0;
        // Only points change hands in a payout, so the total and the four ways of paying are zero.
        QTest::newRow("payout") << 6 << "적립금 지급" << 0.0 << QList<double>{0, 0, 0, 0} << -5000.0;
        QTest::newRow("pet sale partly paid")
            << 7 << "분양" << 300000.0 << QList<double>{200000, 0, 0, 100000} << 0.0;
    }
    void eachKindOfBooking() {
        QFETCH(int, booking);
        QFETCH(QString, title);
        QFETCH(double, total);
        QFETCH(QList<double>, received);
        QFETCH(double, points);
        ReceiptShop shop;
        switch (booking) {
        case 0:
            sell(PayKind::Credit);
            break;
        case 1:
            sell(PayKind::Points);
            break;
        case 2:
            sell(PayKind::Owed);
            break;
        case 3:
            sell(PayKind::Cash, {{2, -1}});
            break;
        case 4: {
            // Append opens the new record that postPrepared fills in, so it has to come before it.
            // post() is the last step.
            Dm->DbInout->Append();
            Booking b(Screen::Grooming, PayKind::Cash, Today);
            b.postPrepared(*Dm->DbInout, {.price = 50000, .received = 30000, .owed = 20000},
                           {{QStringLiteral("SiSulName"), QStringLiteral("목욕")},
                            {QStringLiteral("PetName"), QStringLiteral("보리")}});
            b.post();
            break;
        }
        case 5: {
            Dm->DbSangpumOut->Append();
            // Debt payments and payouts go into the same table as product sales and are marked by
            // this field. It is set on the appended record before the booking is prepared.
            Dm->DbSangpumOut->FieldByName(QStringLiteral("Ggubun")).SetAsString(QStringLiteral("입금"));
            Booking b(Screen::Payment, PayKind::Cash, Today);
            b.postPrepared(*Dm->DbSangpumOut, {.received = 20000});
            b.post();
            break;
        }
        case 6: {
            Dm->DbSangpumOut->Append();
            Dm->DbSangpumOut->FieldByName(QStringLiteral("Ggubun")).SetAsString(QStringLiteral("지급"));
            Booking b(Screen::Payout, PayKind::Payout, Today);
            // No price and no money received are given, only the points to take off.
            b.postPrepared(*Dm->DbSangpumOut, {.points = -5000});
            b.post();
            break;
        }
        case 7: {
            Dm->DbPet->Append();
            Booking b(Screen::PetSale, PayKind::Cash, Today);
            // 200,000 received and 100,000 owed make up the price of 300,000.
            b.postPrepared(*Dm->DbPet, {.price = 300000, .received = 200000, .owed = 100000},
                           {{QStringLiteral("PetName"), QStringLiteral("초코")},
                            {QStringLiteral("PetKinds"), QStringLiteral("푸들")}});
            b.post();
            break;
        }
        }
        const std::optional<Receipt> r = ReceiptSource::ofPosted(PostedBooking, QString());
        QVERIFY(r);
        QCOMPARE(r->title, title);
        QCOMPARE(r->total, total);
        QCOMPARE((QList<double>{r->cash, r->card, r->points, r->owed}), received);
        QCOMPARE(r->pointsEarned, points);
        // The balances on the receipt must equal what the customer's record holds after the
        // booking, so the expected values are read from the store and not written out.
        QCOMPARE(r->pointBalance, SalesFixture::customer(QStringLiteral("BonusJanPay")).toDouble());
        QCOMPARE(r->owedBalance, SalesFixture::customer(QStringLiteral("MiPay")).toDouble());
    }

    void bookingsWithoutMoneyHaveNoReceipt() {
        ReceiptShop shop;
        Dm->DbPet->Append();
        Booking pet(Screen::PetSale, PayKind::Cash, Today);
        // No amounts are given: the pet is recorded, but nothing is sold.
        pet.postPrepared(*Dm->DbPet, {}, {{QStringLiteral("PetName"), QStringLiteral("보리")}});
        pet.post();
        // Makes sure the booking did go through. Otherwise the missing receipt below would prove
        // nothing.
        QVERIFY(PostedBooking.Posted);
        QVERIFY(!ReceiptSource::ofPosted(PostedBooking, QString()));
        PostedBooking.clear();
        // A cleared PostedBooking gives no receipt either.
        QVERIFY(!ReceiptSource::ofPosted(PostedBooking, QString()));
    }

    // A reprint from any line of a basket brings the whole basket, and nothing of another booking.
    void reprintGathersTheBasket() {
        ReceiptShop shop;
        sell(PayKind::Cash);
        // Copied, because the next sale puts its own rows into PostedBooking.
        const QList<qint64> rows = PostedBooking.Rows;
        // A second booking of the same product, whose 1,000 must not turn up in the first one's
        // reprint.
        sell(PayKind::Credit, {{2, 1}});
        QCOMPARE(rows.size(), 2);
        // Starts from the second row of the basket. The receipt must still hold both lines and
        // carry the number of the first row, the same as on the original.
        const std::optional<Receipt> again =
            ReceiptSource::ofRow(QStringLiteral("SangpumOut"), rows.last(), QString());
        QVERIFY(again);
        QVERIFY(again->reprint);
        QCOMPARE(again->lines.size(), 2);
        QCOMPARE(again->total, 14345.0);
        QCOMPARE(again->bookingNumber,
                 ReceiptSource::bookingNumber(QStringLiteral("SangpumOut"), rows.first()));
        // An unknown row, or a table that holds no bookings with a receipt, gives an empty result.
        QVERIFY(!ReceiptSource::ofRow(QStringLiteral("SangpumOut"), 999999, QString()));
        QVERIFY(!ReceiptSource::ofRow(QStringLiteral("Gomast"), 1, QString()));
    }

    void printsAfterACashSaleAndOpensTheDrawer() {
        ReceiptShop shop;
        SimulatedPrinter printer;
        QVERIFY(printer.isListening());
        ReceiptSettings settings = printer.networkSettings();
        settings.footer = QStringLiteral("감사합니다");
        // afterBooking gets only the booking, so the printer's address and the footer reach it
        // through the saved settings.
        QVERIFY(settings.save());
        sell(PayKind::Cash);
        ReceiptStep::afterBooking(PostedBooking);
        // The simulator takes in the bytes on its own time, so the test waits for the finished
        // receipt instead of looking once.
        QTRY_COMPARE(printer.receipts().size(), 1);
        const QStringList paper = printer.receipts().first();
        // The drawer command goes out ahead of the text, so the drawer opens before the paper is
        // printed.
        QCOMPARE(paper.first(), QStringLiteral("[돈통 열림]"));
        // The simulator writes bold text between double asterisks; the 32 columns lie inside them.
        QVERIFY(paper.contains(QStringLiteral("**        상품 판매 영수증        **")));
        QVERIFY(paper.contains(QStringLiteral("담당 관리자                     ")));
        QVERIFY(paper.contains(QStringLiteral("현금                      14,345")));
        QVERIFY(paper.contains(QStringLiteral("           감사합니다           ")));
        QVERIFY(paper.contains(QStringLiteral("[바코드 CODE128 %1]")
                                   .arg(ReceiptSource::bookingNumber(QStringLiteral("SangpumOut"),
                                                                     PostedBooking.Rows.first()))));
        QCOMPARE(paper.last(), QStringLiteral("[절취]"));
        QVERIFY(shop.prompter->shown().isEmpty());

        // A card sale opens no drawer.
        sell(PayKind::Credit);
        ReceiptStep::afterBooking(PostedBooking);
        QTRY_COMPARE(printer.receipts().size(), 2);
        // The count runs over both receipts, so 1 means that the card sale added none.
        QCOMPARE(printer.drawerPulses(), 1);
    }

    void askingFirst() {
        ReceiptShop shop;
        SimulatedPrinter printer;
        ReceiptSettings settings = printer.networkSettings();
        settings.when = ReceiptSettings::When::Ask;
        QVERIFY(settings.save());
        sell(PayKind::Cash);
        // The answer has to be set before the call that asks the question.
        shop.prompter->no();
        ReceiptStep::afterBooking(PostedBooking);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("영수증을 인쇄할까요?"));
        shop.prompter->yes();
        ReceiptStep::afterBooking(PostedBooking);
        // Exactly one receipt after two calls: the one answered with no printed nothing.
        QTRY_COMPARE(printer.receipts().size(), 1);

        settings.when = ReceiptSettings::When::Never;
        QVERIFY(settings.save());
        // Forgets the earlier questions, so that an empty list below means that nothing was asked
        // this time.
        shop.prompter->clear();
        ReceiptStep::afterBooking(PostedBooking);
        QVERIFY(shop.prompter->shown().isEmpty());
    }

    void noPrinterNoWord() {
        ReceiptShop shop;
        sell(PayKind::Cash);
        // Without a printer set up, a booking goes through without a message. A reprint is asked
        // for by the operator, so it does report the missing printer and returns false.
        ReceiptStep::afterBooking(PostedBooking);
        QVERIFY(shop.prompter->shown().isEmpty());
        QVERIFY(!ReceiptStep::reprint(QStringLiteral("SangpumOut"), PostedBooking.Rows.first()));
        QVERIFY(shop.prompter->lastText().contains(QStringLiteral("영수증 프린터가 설정되어 있지 않습니다")));
    }

    // The printer is switched off half-way: one message, the booking stored once, and the receipt can be
    // printed again.
    void printerSwitchedOffWhilePrinting() {
        ReceiptShop shop;
        // Held in an optional so that the printer can be replaced by a new one in the middle of
        // the test.
        std::optional<SimulatedPrinter> printer(std::in_place);
        QVERIFY(printer->networkSettings().save());
        // Power goes before the receipt is complete, so the simulator never counts it as a
        // finished one.
        printer->on([](ReceiptPrinterSimulator& sim) { sim.powerOffAfter(200); });
        sell(PayKind::Cash);
        ReceiptStep::afterBooking(PostedBooking);
        // One failure, one message: more than one warning for the same receipt fails here. Its
        // text points to the reprint.
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("warning"));
        QVERIFY2(shop.prompter->lastText().contains(QStringLiteral("영수증 재발행")),
                 qPrintable(shop.prompter->lastText()));
        QVERIFY(printer->receipts().isEmpty());
        // The failed print must neither undo the booking nor store it again: still two rows, and
        // the customer's sum has gone up by 14,345 once.
        QCOMPARE(bookingRows(), 2);
        QCOMPARE(SalesFixture::customer(QStringLiteral("Outpay")).toDouble(), SalesFixture::Outpay + 14345);

        // Destroys the switched-off printer and starts a new one. Its settings are saved again
        // because they come from the new simulator.
        printer.emplace();
        QVERIFY(printer->networkSettings().save());
        QVERIFY(ReceiptStep::reprint(QStringLiteral("SangpumOut"), PostedBooking.Rows.first()));
        QTRY_COMPARE(printer->receipts().size(), 1);
        QVERIFY(printer->receipts().first().contains(QStringLiteral("         *** 재발행 ***         ")));
        // No cash changes hands at a reprint, so the drawer stays shut although the sale was in
        // cash. The new simulator counts from zero.
        QCOMPARE(printer->drawerPulses(), 0);
        QCOMPARE(bookingRows(), 2);
    }

    void printerOffOrOutOfPaper_data() {
        QTest::addColumn<bool>("paperOut");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QString>("message");
        QTest::newRow("paper out") << true << false << "영수증 프린터에 용지가 없습니다";
        QTest::newRow("off line") << false << false << "영수증 프린터가 오프라인입니다";
        // The text stops after the colon, because the port number differs from run to run.
        QTest::newRow("not there") << false << true << "영수증 프린터 127.0.0.1:";
    }
    void printerOffOrOutOfPaper() {
        QFETCH(bool, paperOut);
        QFETCH(bool, gone);
        QFETCH(QString, message);
        ReceiptShop shop;
        ReceiptSettings settings;
        {
            // Lives only in the inner block. For the row where the printer is gone, its end is
            // what takes the printer away.
            SimulatedPrinter printer;
            settings = printer.networkSettings();
            QVERIFY(settings.save());
            printer.on([&](ReceiptPrinterSimulator& sim) {
                sim.setPaperOut(paperOut);
                // Exactly one of the two states is set, so each message can be traced to its own
                // cause.
                sim.setOffline(!paperOut);
            });
            sell(PayKind::Cash);
            if (!gone) {
                ReceiptStep::afterBooking(PostedBooking);
                QVERIFY(printer.lines().isEmpty()); // nothing printed, not even the drawer
            }
        }
        // The settings still point at the simulator that has just been destroyed, so the
        // connection finds nobody there.
        if (gone)
            ReceiptStep::afterBooking(PostedBooking);
        QCOMPARE(shop.prompter->shown().size(), 1);
        QVERIFY2(shop.prompter->lastText().contains(message), qPrintable(shop.prompter->lastText()));
        // The sale itself was stored before printing began and stays at its two rows.
        QCOMPARE(bookingRows(), 2);
    }

    void serialPrinter() {
        ReceiptShop shop;
        SimulatedPrinter printer;
        const QString pty = printer.ptyPath();
        QVERIFY(!pty.isEmpty());
        // Maps the port name COM3 to the simulator's pseudo terminal, so the settings can keep a
        // Windows port name while the bytes go to the simulator.
        QVERIFY(IniFile::write(shop.home.filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("SerialPorts"),
                               QStringLiteral("COM3"), pty));
        ReceiptSettings settings = printer.networkSettings();
        settings.connection = ReceiptSettings::Connection::Serial;
        settings.serialPort = QStringLiteral("COM3");
        QVERIFY(settings.save());
        // The target stays the name from the settings; the path behind it does not show.
        QCOMPARE(ReceiptSettings::load().target(), QStringLiteral("COM3"));
        sell(PayKind::Cash);
        ReceiptStep::afterBooking(PostedBooking);
        QTRY_COMPARE(printer.receipts().size(), 1);
        QVERIFY(shop.prompter->shown().isEmpty());
    }

    void closingSlipOfTheDay() {
        ReceiptShop shop;
        sell(PayKind::Cash);             // 14,345
        sell(PayKind::Credit, {{2, 3}}); // 3,000
        sell(PayKind::Cash, {{2, -1}});  // return -1,000
        Dm->DbSangpumOut->Append();
        Dm->DbSangpumOut->FieldByName(QStringLiteral("Ggubun")).SetAsString(QStringLiteral("지급"));
        Booking payout(Screen::Payout, PayKind::Payout, Today);
        // Takes 500 points off. On the slip this appears as 500 points and one payout, without
        // changing the sales total.
        payout.postPrepared(*Dm->DbSangpumOut, {.points = -500});
        payout.post();
        Dm->DbInout->Append();
        Booking grooming(Screen::Grooming, PayKind::Cash, Today);
        grooming.postPrepared(*Dm->DbInout, {.price = 50000, .received = 30000, .owed = 20000});
        grooming.post();
        // Booked for the day before. Its 7,000 must not enter any figure of Today.
        Booking yesterday(Screen::Grooming, PayKind::Cash, QStringLiteral("2024-05-16"));
        Dm->DbInout->Append();
        yesterday.postPrepared(*Dm->DbInout, {.price = 7000, .received = 7000});
        yesterday.post();
        // Income of the day before counts only towards the cash balance and not towards the day's
        // income.
        SalesFixture::insert(QStringLiteral("Account"),
                             {{"GDate", QStringLiteral("2024-05-16")}, {"Inpay", 100000.0}});
        SalesFixture::insert(QStringLiteral("Account"),
                             {{"GDate", Today}, {"Inpay", 5000.0}, {"Outpay", 1500.0}});

        const ClosingSlip::Figures f = ClosingSlip::of(Today);
        // 14,345 + 3,000 - 1,000 = 16,345: the return lowers the product sales as well as being
        // counted apart.
        QCOMPARE(f.product, 14345.0 + 3000 - 1000);
        QCOMPARE(f.grooming, 50000.0);
        QCOMPARE(f.total, 14345.0 + 3000 - 1000 + 50000);
        // Of the grooming only the 30,000 received counts as cash; the other 20,000 appears under
        // owed. The card sale is left out.
        QCOMPARE(f.cash, 14345.0 - 1000 + 30000);
        QCOMPARE(f.card, 3000.0);
        QCOMPARE(f.owed, 20000.0);
        QCOMPARE(f.points, 500.0);
        QCOMPARE(f.bookings, 3); // two sales and the grooming; the return and the payout are counted apart
        QCOMPARE(f.returns, 1);
        QCOMPARE(f.payouts, 1);
        QCOMPARE(f.payments, 0);
        QCOMPARE(f.cashIncome, 5000.0);
        QCOMPARE(f.cashExpense, 1500.0);
        // 100,000 from the day before + 5,000 - 1,500 = 103,500. Cash from sales is not part of
        // this balance.
        QCOMPARE(f.cashBalance, 103500.0);

        SimulatedPrinter printer;
        QVERIFY(printer.networkSettings().save());
        ReceiptStep::closingSlip(Today);
        QTRY_COMPARE(printer.receipts().size(), 1);
        // 16,345 for products and 50,000 for grooming, printed in bold.
        QVERIFY(printer.receipts().first().contains(QStringLiteral("**매출 합계                 66,345**")));
        // The slip reports cash, but it does not open the drawer.
        QCOMPARE(printer.drawerPulses(), 0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestReceipts)
#include "tst_Receipts.moc"
