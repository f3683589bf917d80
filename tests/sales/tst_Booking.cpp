// The posting rules' edge cases through the real store: unrounded points, the visit rule, balances
// that go below zero, and a booking that fails half-way leaving nothing behind.
#include "sales/Booking.h"
#include "sales/BookingDates.h"
#include "sales/CustomerChange.h"
#include "sales/GreetingCheck.h"
#include "sales/SaleBasket.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/SalesFixture.h"

#include <QtTest>

using Screen = PostingRules::Screen;

namespace {
const QString Yesterday = QStringLiteral("2024-05-16");
const QString Today = QStringLiteral("2024-05-17");

// Sells one piece of a product to the current customer. The product is created on first use with
// 10 in stock; a later call with the same code keeps the first price, whatever price is passed.
void sellOne(double price, PayKind kind, const QString& date, int code = 1) {
    if (SalesFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Sangpum WHERE SangpumCode = ?"), {code})
            .toInt() == 0)
        SalesFixture::addProduct(code, QStringLiteral("88%1").arg(code), QStringLiteral("사료"), price, 10);
    // addCurrentProduct takes the product the table stands on, so the row has to be found first.
    Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code});
    QVERIFY(SaleBasket::addCurrentProduct());
    QVERIFY(SaleBasket::sell(kind, date, QString()));
}

// Reads the fixture's own customer, even when another one is current.
double total(const char* field) {
    return SalesFixture::customer(QLatin1String(field)).toDouble();
}
} // namespace

class TestBooking : public QObject {
    Q_OBJECT
private slots:
    void pointsAreNotRounded() {
        SalesFixture shop;
        sellOne(12345, PayKind::Cash, Today);
        // 10 percent of 12,345 is 1,234.5. The half point must survive in the sale's row, the
        // customer's balance and LastBooking alike.
        QCOMPARE(SalesFixture::rows("SangpumOut").at(0).value("BonusPoint").toDouble(), 1234.5);
        QCOMPARE(total("BonusJanPay"), SalesFixture::Points + 1234.5);
        QCOMPARE(LastBooking.Points, 1234.5);
        QCOMPARE(PointRates::points(12345, 10), 1234.5);
    }

    // LastDate 2024-05-10, Incount 3; today 2024-05-17.
    void visitRule_data() {
        QTest::addColumn<QString>("lastDate");
        // Held as int and cast back to PayKind in the test. The list runs parallel to "dates", one
        // entry per sale.
        QTest::addColumn<QList<int>>("kinds"); // PayKind of each sale, in order
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<double>("incount");
        QTest::addColumn<QString>("lastAfter");
        const int cash = int(PayKind::Cash), card = int(PayKind::Credit);
        // Incount starts at 3; the first sale makes it 4 and moves LastDate to today, so the
        // second is no longer later than the last visit.
        QTest::newRow("two sales on one day count one visit")
            << "2024-05-10" << QList<int>{cash, cash} << QStringList{Today, Today} << 4.0 << Today;
        // A sale counts a visit only when its date is later than LastDate, and an earlier date
        // does not move LastDate back.
        QTest::newRow("a sale before the last visit counts none")
            << "2024-05-10" << QList<int>{cash} << QStringList{"2024-05-01"} << 3.0 << "2024-05-10";
        QTest::newRow("a sale on the last visit's day counts none")
            << "2024-05-10" << QList<int>{cash} << QStringList{"2024-05-10"} << 3.0 << "2024-05-10";
        QTest::newRow("an empty last visit is before any date")
            << "" << QList<int>{cash} << QStringList{"2024-05-01"} << 4.0 << "2024-05-01";
        // A card sale counts the visit with today's date, whatever date the sale carries.
        QTest::newRow("card sale dated yesterday counts today")
            << "2024-05-10" << QList<int>{card} << QStringList{Yesterday} << 4.0 << Today;
        // The next two rows differ only in the way of paying. The card sale compares today, the
        // 17th, with the 16th and counts; the cash sale compares the 16th with itself and does
        // not.
        QTest::newRow("card sale dated yesterday after a visit yesterday counts today")
            << Yesterday << QList<int>{card} << QStringList{Yesterday} << 4.0 << Today;
        QTest::newRow("cash sale dated yesterday after a visit yesterday counts none")
            << Yesterday << QList<int>{cash} << QStringList{Yesterday} << 3.0 << Yesterday;
        QTest::newRow("card sale dated yesterday for a customer who visited today counts none")
            << Today << QList<int>{card} << QStringList{Yesterday} << 3.0 << Today;
        QTest::newRow("card sale dated tomorrow still counts today")
            << "2024-05-10" << QList<int>{card} << QStringList{"2024-05-18"} << 4.0 << Today;
        QTest::newRow("cash then card on the same day")
            << "2024-05-10" << QList<int>{cash, card} << QStringList{Today, Today} << 4.0 << Today;
    }
    void visitRule() {
        QFETCH(QString, lastDate);
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, dates);
        QFETCH(double, incount);
        QFETCH(QString, lastAfter);
        SalesFixture shop;
        // Written past the table objects, which still hold the old date. Without the refresh
        // below, the booking would compare against it.
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET LastDate = ?"), {lastDate});
        SalesFixture::refreshAll();
        for (int i = 0; i < kinds.size(); ++i)
            sellOne(1000, PayKind(kinds.at(i)), dates.at(i));
        QCOMPARE(total("Incount"), incount);
        QCOMPARE(SalesFixture::customer("LastDate").toString(), lastAfter);
    }

    void newCustomerServedTodayKeepsOneVisit() {
        SalesFixture shop;
        // The added customer becomes the current one, so the sale goes to 00013. The visit counted
        // at registration carries today's date, and the sale must not count it twice.
        SalesFixture::addCustomer(QStringLiteral("00013"), QStringLiteral("이영희"),
                                  {{"Incount", 1.0}, {"LastDate", Today}, {"FirstDate", Today}});
        sellOne(1000, PayKind::Cash, Today);
        QCOMPARE(SalesFixture::customer("Incount", "00013").toDouble(), 1.0);
    }

    void balancesMayGoNegative() {
        SalesFixture shop;
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET BonusJanPay = 100000, MiPay = 30000"));
        SalesFixture::refreshAll();
        sellOne(120000, PayKind::Points, Today);
        // 100,000 points less 120,000. The balance is not stopped at zero, and a sale paid with
        // points earns none.
        QCOMPARE(total("BonusJanPay"), -20000.0);

        // Opens the new row that postPrepared completes and post then books.
        Dm->DbSangpumOut->Append();
        Booking payment(Screen::Payment, PayKind::Cash, Today);
        payment.postPrepared(*Dm->DbSangpumOut, {.received = 50000});
        payment.post();
        // 30,000 owed less 50,000 received leaves the customer 20,000 in credit.
        QCOMPARE(total("MiPay"), -20000.0);
        // The payment earned its points on top of the negative balance: 50,000 at CashSale 10.
        QCOMPARE(total("BonusJanPay"), -15000.0);
    }

    void petPricePartlyPaid() {
        SalesFixture shop;
        Dm->DbPet->Append();
        Booking sale(Screen::PetSale, PayKind::Cash, Today);
        // The price splits into 200,000 received and 100,000 owed. Both the pet's row and the
        // customer's debt take the 100,000.
        sale.postPrepared(*Dm->DbPet, {.price = 300000, .received = 200000, .owed = 100000},
                          {{QStringLiteral("PetName"), QStringLiteral("초코")}});
        sale.post();
        const QVariantMap pet = SalesFixture::rows("Pet").value(0);
        QCOMPARE(pet.value("MiPay").toDouble(), 100000.0);
        QCOMPARE(pet.value("SalesPay").toDouble(), 300000.0);
        QCOMPARE(pet.value("PetName").toString(), QStringLiteral("초코"));
        QCOMPARE(total("MiPay"), SalesFixture::Owed + 100000);
        // A pet sale adds to the debt but leaves the customer's sales total and points as they
        // were, even for the part paid in cash.
        QCOMPARE(total("Outpay"), SalesFixture::Outpay);
        QCOMPARE(total("BonusJanPay"), SalesFixture::Points);
    }

    // A registration of an owned animal at price 0 still counts the visit.
    void ownedPetCountsVisit() {
        SalesFixture shop;
        Dm->DbPet->Append();
        Booking sale(Screen::PetSale, PayKind::Cash, Today);
        // With no amounts given, each one is 0, so the visit is the only thing left to change.
        sale.postPrepared(*Dm->DbPet, {});
        sale.post();
        QCOMPARE(total("MiPay"), SalesFixture::Owed);
        QCOMPARE(total("Incount"), SalesFixture::Visits + 1);
        QCOMPARE(SalesFixture::customer("LastDate").toString(), Today);
    }

    // The settings are read when the booking is made, not when the program started.
    void rateReadAtPosting() {
        SalesFixture shop;
        // Changed after the shop was built. A rate remembered from the start would not give the
        // 300 points, which are 3 percent of 10,000.
        ShopFixture::setSetting(QStringLiteral("CashSale"), 3.0);
        sellOne(10000, PayKind::Cash, Today);
        QCOMPARE(total("BonusJanPay"), SalesFixture::Points + 300);
    }

    void bookingDates() {
        SalesFixture shop;
        // Month and weekday come from the date passed in, 2024-03-03, a Sunday (일). The time comes
        // from the clock, so it is 10:30 although the date is not today.
        const BookingDates d = BookingDates::of(QStringLiteral("2024-03-03"));
        QCOMPARE(d.GMonth, QStringLiteral("2024-03"));
        QCOMPARE(d.GTime, QStringLiteral("10:30"));
        QCOMPARE(d.GWeek, QStringLiteral("일"));
        QCOMPARE(TLastBooking::monthDayOf(QStringLiteral("2024-03-03")), QStringLiteral("0303"));
        // The tables keep the booking's date under different names, and a booking must fill the
        // field that its table uses.
        QCOMPARE(BookingDates::dateFieldOf(*Dm->DbHotel), QStringLiteral("InTime"));
        QCOMPARE(BookingDates::dateFieldOf(*Dm->DbInoutChk), QStringLiteral("OutTime"));
        QCOMPARE(BookingDates::dateFieldOf(*Dm->DbPet), QStringLiteral("SalesDay"));
        QCOMPARE(BookingDates::dateFieldOf(*Dm->DbClinic), QStringLiteral("GDate"));
    }

    void dateThatIsNoDateIsRefused() {
        SalesFixture shop;
        SalesFixture::addProduct(1, "881", "사료", 1000, 5);
        QVERIFY(SaleBasket::addCurrentProduct());
        try {
            SaleBasket::sell(PayKind::Cash, QStringLiteral("2024-13-01"), QString());
            QFAIL("an impossible date was booked");
        } catch (const BookingError& e) {
            QCOMPARE(e.message(), QStringLiteral("날짜를 바르게 입력하세요."));
        }
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        // The basket keeps its line, so the operator can correct the date and sell again.
        QCOMPARE(SalesFixture::count("SangpumInTmp"), 1);
    }

    // The customer's write fails after the rows and the stock were written: all of it goes.
    void failureLeavesNothing_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("when");
        QTest::newRow("customer write fails") << "Gomast"
                                              << "UPDATE" << QString();
        // The condition limits the failure to product 2. The stock of product 1 has been written
        // by then and has to be taken back.
        QTest::newRow("second stock write fails") << "Sangpum"
                                                  << "UPDATE"
                                                  << "OLD.SangpumCode = 2";
        // Here the sale's other writes are made before the failure.
        QTest::newRow("emptying the basket fails") << "SangpumInTmp"
                                                   << "DELETE" << QString();
    }
    void failureLeavesNothing() {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, when);
        SalesFixture shop;
        SalesFixture::addProduct(1, "881", "사료", 10000, 5);
        SalesFixture::addProduct(2, "882", "간식", 3000, 5);
        for (int code : {1, 2}) {
            Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code});
            QVERIFY(SaleBasket::addCurrentProduct());
        }
        // Set only once the products and the basket are in place, so that the preparation is not
        // hit by it.
        SalesFixture::failWritesTo(table, event, when);
        // The flag is global and may still be set from an earlier sale; the check below needs it
        // to start out false.
        LastBooking.Posted = false;
        try {
            SaleBasket::sell(PayKind::Cash, Today, QString());
            QFAIL("the sale went through");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("disk is full")), qPrintable(e.message()));
        }
        // All the tables a sale touches are back at their starting values, whichever of the writes
        // failed.
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QCOMPARE(SalesFixture::stock(1), 5.0);
        QCOMPARE(SalesFixture::stock(2), 5.0);
        QCOMPARE(SalesFixture::count("SangpumInTmp"), 2);
        QCOMPARE(total("Outpay"), SalesFixture::Outpay);
        QCOMPARE(total("BonusJanPay"), SalesFixture::Points);
        QCOMPARE(total("Incount"), SalesFixture::Visits);
        QVERIFY(!LastBooking.Posted);
        // The table objects show what is stored again, and the same sale goes through once the store
        // takes writes.
        QCOMPARE(Dm->DbSangpumIntmp->RecordCount(), 2);
        QCOMPARE(Dm->DbSangpumOut->RecordCount(), 0);
        SalesFixture::allowWrites();
        QVERIFY(SaleBasket::sell(PayKind::Cash, Today, QString()));
        QCOMPARE(SalesFixture::count("SangpumOut"), 2);
        QCOMPARE(SalesFixture::stock(1), 4.0);
        // 10,000 and 3,000, charged once: the failed attempt left no share in the total.
        QCOMPARE(total("Outpay"), SalesFixture::Outpay + 13000);
    }

    // A prepared row that failed to book is handed back to its screen as it was being entered.
    void failedPreparedRowIsRestored() {
        SalesFixture shop;
        TTable& pet = *Dm->DbPet;
        // The row is only being entered and not yet posted, as when a screen hands it to the
        // booking.
        pet.Append();
        pet[QStringLiteral("Gono")].SetAsString(QLatin1String(SalesFixture::Gono));
        pet[QStringLiteral("PetName")].SetAsString(QStringLiteral("초코"));
        SalesFixture::failWritesTo(QStringLiteral("Gomast"), QStringLiteral("UPDATE"));
        Booking sale(Screen::PetSale, PayKind::Cash, Today);
        sale.postPrepared(pet, {.price = 300000, .received = 200000, .owed = 100000});
        // The pet's row is written before the customer's update fails, so the store must drop it
        // while the table object gets it back.
        QVERIFY_THROWS_EXCEPTION(StoreError, sale.post());
        QCOMPARE(SalesFixture::count("Pet"), 0);
        // In Insert state the screen can go on editing the same row, with the values typed so far.
        QCOMPARE(pet.State(), DataSetState::Insert);
        QCOMPARE(pet[QStringLiteral("PetName")].AsString(), QStringLiteral("초코"));
        SalesFixture::allowWrites();
        // The second attempt uses a new Booking but the same restored row, without another Append.
        Booking again(Screen::PetSale, PayKind::Cash, Today);
        again.postPrepared(pet, {.price = 300000, .received = 200000, .owed = 100000});
        again.post();
        QCOMPARE(SalesFixture::count("Pet"), 1);
        QCOMPARE(total("MiPay"), SalesFixture::Owed + 100000);
    }

    // A check-out charges the stay's customer, not the one the list stands on, and its boarding row goes
    // with the booking.
    void checkOutChargesTheStaysCustomer() {
        SalesFixture shop;
        // The new customer becomes the current one, so the stay's customer and the one shown
        // differ.
        SalesFixture::addCustomer(QStringLiteral("00013"), QStringLiteral("이영희"));
        SalesFixture::insert(QStringLiteral("Hotel"), {{"Gono", SalesFixture::Gono}, {"PetName", "초코"}});
        // deleteCurrentRow below removes the row this table stands on, so it has to stand on the
        // stay being checked out.
        QVERIFY(Dm->DbHotel->Locate(QStringLiteral("Gono"), {QLatin1String(SalesFixture::Gono)}));
        TTable& stay = *Dm->DbInoutChk; // follows 00013, the customer shown
        stay.Append();
        Booking checkOut(Screen::HotelCheckOut, PayKind::Cash, Today);
        // The Gono passed here replaces the 00013 that a row added to this table would otherwise
        // get from the customer shown.
        checkOut.postPrepared(stay, {.price = 60000, .received = 60000},
                              {{QStringLiteral("Gono"), QLatin1String(SalesFixture::Gono)}});
        checkOut.chargeCustomer(QLatin1String(SalesFixture::Gono));
        // Only noted here. The row is deleted within post, so it would stay if the booking failed.
        checkOut.deleteCurrentRow(*Dm->DbHotel);
        checkOut.post();
        QCOMPARE(total("Outpay"), SalesFixture::Outpay + 60000);
        // 7 percent of 60,000, where the cash sale of a product above earned 10: a check-out has a
        // rate of its own.
        QCOMPARE(total("BonusJanPay"), SalesFixture::Points + 4200);
        QCOMPARE(SalesFixture::customer("Outpay", "00013").toDouble(), SalesFixture::Outpay);
        QCOMPARE(SalesFixture::count("Hotel"), 0);
        QCOMPARE(SalesFixture::rows("InoutChk").size(), 1);

        // A stay whose customer is gone is still booked, without totals.
        stay.Append();
        Booking orphan(Screen::HotelCheckOut, PayKind::Cash, Today);
        orphan.postPrepared(stay, {.price = 1000, .received = 1000},
                            {{QStringLiteral("Gono"), QStringLiteral("99999")}});
        orphan.chargeCustomer(QStringLiteral("99999"));
        orphan.post();
        // Number 99999 belongs to no customer. The row is kept under it, and the sales total of
        // the stay's customer does not move.
        QCOMPARE(SalesFixture::rows("InoutChk", "99999").size(), 1);
        QCOMPARE(total("Outpay"), SalesFixture::Outpay + 60000);
    }

    void reversalTakesBackWhatTheBookingGave_data() {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<double>("outpay");
        QTest::addColumn<double>("owed");
        QTest::addColumn<double>("points");
        QTest::newRow("sale") << QVariantMap{{"Ggubun", "판매"},
                                             {"OutPay", 20000.0},
                                             {"MiPay", 0.0},
                                             {"BonusPoint", 2000.0}}
                              << -20000.0 << 0.0 << -2000.0;
        // The payment had lowered the debt by 30,000 and earned 3,000 points, so its reversal
        // raises the one and lowers the other.
        QTest::newRow("payment gives the debt back")
            << QVariantMap{{"Ggubun", "입금"}, {"InPay", 30000.0}, {"BonusPoint", 3000.0}} << 0.0 << 30000.0
            << -3000.0;
        // The payout's row holds its points as a negative number, so taking it back adds 5,000.
        QTest::newRow("payout gives the points back")
            << QVariantMap{{"Ggubun", "지급"}, {"BonusPoint", -5000.0}} << 0.0 << 0.0 << 5000.0;
    }
    void reversalTakesBackWhatTheBookingGave() {
        QFETCH(QVariantMap, row);
        QFETCH(double, outpay);
        QFETCH(double, owed);
        QFETCH(double, points);
        SalesFixture shop;
        QVariantMap values = row;
        values["Gono"] = SalesFixture::Gono;
        SalesFixture::insert(QStringLiteral("SangpumOut"), values);
        // Works from the table's current row and returns the change as signed amounts to add;
        // nothing is written here.
        const CustomerChange r = CustomerChange::reversalOf(*Dm->DbSangpumOut);
        QCOMPARE(r.outpay, outpay);
        QCOMPARE(r.owed, owed);
        QCOMPARE(r.points, points);
        // An empty date means no visit is counted: deleting a booking must not add one.
        QVERIFY(r.visitDate.isEmpty());
    }

    void greetingWindow_data() {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("anniversary");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // With BirthChk at 3 the window reaches three days both ways and includes its ends: the
        // 14th to the 20th around the 17th. The 21st falls outside.
        QTest::newRow("birthday in three days") << "2024-05-20"
                                                << ""
                                                << "김철수님의 2024-05-20일"
                                                << "생일을 축하드립니다.";
        QTest::newRow("birthday three days ago") << "2024-05-14"
                                                 << ""
                                                 << "김철수님의 2024-05-14일"
                                                 << "생일을 축하드립니다.";
        QTest::newRow("birthday four days away") << "2024-05-21"
                                                 << ""
                                                 << ""
                                                 << "";
        // The first line ends in a blank, which is part of the expected text.
        QTest::newRow("anniversary today") << ""
                                           << "2024-05-17"
                                           << "김철수님의 2024-05-17일 "
                                           << "기념일을 축하드립니다.";
        QTest::newRow("both") << "2024-05-18"
                              << "2024-05-17"
                              << "김철수님의 2024-05-18일 생일과"
                              << "2024-05-17일 기념일를 축하드립니다.";
        // MarryChk is 0, so only the day itself counts and yesterday is already too late, although
        // it would lie within the birthday's window.
        QTest::newRow("anniversary outside its own window") << ""
                                                            << "2024-05-16"
                                                            << ""
                                                            << "";
        QTest::newRow("neither date") << ""
                                      << ""
                                      << ""
                                      << "";
        // A half-typed date and an untouched mask both count as no date: no greeting, and no error
        // either.
        QTest::newRow("unreadable date") << "2024-05-1"
                                         << "    -  -"
                                         << ""
                                         << "";
    }
    void greetingWindow() {
        QFETCH(QString, birthday);
        QFETCH(QString, anniversary);
        QFETCH(QString, first);
        QFETCH(QString, second);
        SalesFixture shop;
        // The two windows are set to different widths, so that mixing them up would show.
        ShopFixture::setSetting(QStringLiteral("BirthChk"), 3.0);
        ShopFixture::setSetting(QStringLiteral("MarryChk"), 0.0);
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET ybirthDay = ?, yMarryday = ?"),
                          {birthday, anniversary});
        SalesFixture::refreshAll();
        const std::optional<GreetingCheck::Lines> lines = GreetingCheck::forCurrentCustomer();
        // An empty first line in the data stands for no greeting at all, which the function
        // reports as an empty optional and not as blank lines.
        QCOMPARE(lines.has_value(), !first.isEmpty());
        if (lines) {
            QCOMPARE(lines->first, first);
            QCOMPARE(lines->second, second);
        }
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestBooking)
#include "tst_Booking.moc"
