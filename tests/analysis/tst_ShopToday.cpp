// The home screen's figures through the store: today's takings and bookings, the months compared, the
// chart periods, the day's reservations, the hotel, this week's greetings, low stock and the customers
// owing most; and the period sums served by the booking tables' date indexes.
#include "analysis/ShopToday.h"
#include "support/QueryPlan.h"
#include "support/ShopFixture.h"

#include <QtTest>

namespace {
// A fixed day in the middle of a month replaces the clock, so every expected figure and window
// below can be worked out from it.
const QDate Today(2024, 5, 17);

// The kind decides where the price goes: 미수금 leaves InPay at 0 and puts the price into MiPay, and
// any other kind is taken as paid in full.
void sale(const char* date, const char* kind, double price, const char* gono = "00012") {
    ShopFixture::insert(QStringLiteral("SangpumOut"),
                        {{"Gono", gono},
                         {"GDate", date},
                         {"Ggubun", "판매"},
                         {"PayGubun", QString::fromUtf8(kind)},
                         {"OutPay", price},
                         {"InPay", QString::fromUtf8(kind) == "미수금" ? 0.0 : price},
                         {"MiPay", QString::fromUtf8(kind) == "미수금" ? price : 0.0}});
}

// Extra values are written over the basic ones, so a key given in more wins over the number or
// name passed as arguments.
void customer(const char* gono, const char* name, const QVariantMap& more = {}) {
    QVariantMap values{{"Gono", gono}, {"Name", QString::fromUtf8(name)}};
    for (auto it = more.begin(); it != more.end(); ++it)
        values[it.key()] = it.value();
    ShopFixture::insert(QStringLiteral("Gomast"), values);
}
} // namespace

class TestShopToday : public QObject {
    Q_OBJECT
private slots:
    void takingsOfTheDayAndTheMonths() {
        ShopFixture shop;
        sale("2024-05-17", "현금", 12000);
        sale("2024-05-17", "신용카드", 3000);
        sale("2024-05-17", "미수금", 5000, "00013");
        // Part paid in cash: the full 50,000 counts as grooming, 30,000 as cash and 20,000 as
        // owed. This keeps turnover and money received apart in the figures below.
        ShopFixture::insert(QStringLiteral("Inout"), {{"Gono", "00012"},
                                                      {"GDate", "2024-05-17"},
                                                      {"PayGubun", "현금"},
                                                      {"OutPay", 50000.0},
                                                      {"InPay", 30000.0},
                                                      {"MiPay", 20000.0}});
        sale("2024-05-16", "현금", 1000);
        sale("2024-05-01", "현금", 2000);
        sale("2024-04-30", "현금", 4000);
        sale("2024-04-02", "신용카드", 6000);
        sale("2023-05-31", "현금", 8000);
        sale("2023-04-30", "현금", 99000); // 13 months back is May 2023: April is out

        const ShopToday s = ShopToday::read(Today);
        // Sales are 12,000 + 3,000 + 5,000 = 20,000, and the grooming makes the total 70,000. Cash
        // is 12,000 + 30,000, and the amount owed is 5,000 + 20,000.
        QCOMPARE(s.today.value("SangpumPay"), 20000.0);
        QCOMPARE(s.today.value("SisulPay"), 50000.0);
        QCOMPARE(s.today.value("TotalPay"), 70000.0);
        QCOMPARE(s.today.value("CashPay"), 42000.0);
        QCOMPARE(s.today.value("CreditPay"), 3000.0);
        QCOMPARE(s.today.value("MisuPay"), 25000.0);
        // The cash and card sales of 00012 are two bookings, 00013's sale one, the grooming one.
        QCOMPARE(s.bookings, 4);
        QCOMPARE(s.thisMonth, 70000.0 + 1000 + 2000);
        // Whole months are compared, not months up to the 17th: the sale of 30 April counts in
        // last month's 4,000 + 6,000, and that of 31 May 2023 counts in last year's figure.
        QCOMPARE(s.lastMonth, 10000.0);
        QCOMPARE(s.lastYear, 8000.0);

        QCOMPARE(s.days.size(), ShopToday::ChartDays);
        // The chart ends with today, and 13 days of April plus 17 of May make 30. Days without
        // bookings keep their place, which lets the entry before the last stand for yesterday.
        QCOMPARE(s.days.first().first, QStringLiteral("2024-04-18"));
        QCOMPARE(s.days.last().first, QStringLiteral("2024-05-17"));
        QCOMPARE(s.days.at(s.days.size() - 2).second.value("TotalPay"), 1000.0);
        QCOMPARE(s.months.size(), ShopToday::ChartMonths);
        QCOMPARE(s.months.first().first, QStringLiteral("2023-05"));
        QCOMPARE(s.months.first().second.value("TotalPay"), 8000.0);
        QCOMPARE(s.months.last().first, QStringLiteral("2024-05"));
        // Adding up all the months shows that nothing is lost or counted twice. The 99,000 of
        // April 2023 would break the sum if the chart reached one month too far back.
        double charted = 0;
        for (const auto& [month, sums] : s.months)
            charted += sums.value("TotalPay");
        QCOMPARE(charted, 8000.0 + 10000 + 73000);
    }

    void listsOfTheDay() {
        ShopFixture shop;
        // The afternoon booking is stored before the morning one, so finding 09:30 first shows
        // that the list is ordered by time. The third booking is for the next day and must stay
        // out.
        ShopFixture::insert(QStringLiteral("Yeyak"), {{"gono", "00012"},
                                                      {"gName", "김철수"},
                                                      {"YDate", "2024-05-17"},
                                                      {"YTime", "15:00"},
                                                      {"Bigo", "미용"}});
        ShopFixture::insert(
            QStringLiteral("Yeyak"),
            {{"gono", "00013"}, {"gName", "이영희"}, {"YDate", "2024-05-17"}, {"YTime", "09:30"}});
        ShopFixture::insert(
            QStringLiteral("Yeyak"),
            {{"gono", "00014"}, {"gName", "박민수"}, {"YDate", "2024-05-18"}, {"YTime", "08:00"}});
        ShopFixture::insert(
            QStringLiteral("Hotel"),
            {{"Gono", "00012"}, {"Name", "김철수"}, {"PetName", "보리"}, {"OutTime", "2024-05-17"}});
        ShopFixture::insert(
            QStringLiteral("Hotel"),
            {{"Gono", "00013"}, {"Name", "이영희"}, {"PetName", "초코"}, {"OutTime", "2024-05-20"}});
        // The greetings cover today and the six days after it, here 17 to 23 May. The customers of
        // the 24th and the 16th stand just outside either end.
        customer("00020", "오늘생일", {{"ybirthDay", "2024-05-17"}});
        customer("00021", "엿새뒤기념", {{"yMarryday", "2024-05-23"}});
        customer("00022", "이레뒤생일", {{"ybirthDay", "2024-05-24"}});
        customer("00023", "어제생일", {{"ybirthDay", "2024-05-16"}});
        // Seven customers owe 1,000 to 7,000, more than the list holds. The byte array with the
        // number lives until the call ends, so the pointer into it stays valid while customer uses
        // it.
        for (int i = 0; i < 7; ++i)
            customer(QByteArray("0003").append(char('0' + i)).constData(), "빚",
                     {{"MiPay", 1000.0 * (i + 1)}});
        ShopFixture::insert(QStringLiteral("Sangpum"),
                            {{"SangpumCode", 1}, {"SangPumName", "사료"}, {"Jaego", 2.0}, {"Jukjung", 10.0}});
        ShopFixture::insert(
            QStringLiteral("Sangpum"),
            {{"SangpumCode", 2}, {"SangPumName", "간식"}, {"Jaego", 10.0}, {"Jukjung", 10.0}});
        ShopFixture::insert(
            QStringLiteral("Sangpum"),
            {{"SangpumCode", 3}, {"SangPumName", "장난감"}, {"Jaego", 11.0}, {"Jukjung", 10.0}});
        ShopFixture::insert(QStringLiteral("Sangpum"),
                            {{"SangpumCode", 4}, {"SangPumName", "목줄"}, {"Jaego", 0.0}, {"Jukjung", 0.0}});

        const ShopToday s = ShopToday::read(Today);
        QCOMPARE(s.reservations.size(), 2);
        QCOMPARE(s.reservations.first().time, QStringLiteral("09:30"));
        QCOMPARE(s.reservations.last().remark, QStringLiteral("미용"));
        QCOMPARE(s.boarders.size(), 2);
        // Both pets count as boarders, but only the one whose OutTime is today counts as leaving.
        QCOMPARE(s.leavingToday, 1);
        QCOMPARE(s.boarders.first().petName, QStringLiteral("보리"));
        QStringList greeted;
        for (const ShopToday::Greeting& g : s.greetings)
            greeted << g.name + (g.birthday ? "/생일" : "/기념일");
        QCOMPARE(greeted, (QStringList{"오늘생일/생일", "엿새뒤기념/기념일"}));
        // With a level of 10, stocks of 2 and 10 count and 11 does not. The product with stock 0
        // and level 0 is passed over, although 0 is not above 0.
        QCOMPARE(s.lowStockCount, 2); // at the level counts; no level set does not
        QCOMPARE(s.lowStock.first().name, QStringLiteral("사료"));
        QCOMPARE(s.debtors.size(), ShopToday::ListLength);
        QCOMPARE(s.debtors.first().owed, 7000.0);
        // The largest debts come first, so a last entry of 3,000 means 7,000, 6,000, 5,000, 4,000
        // and 3,000 are listed and the two smallest are cut.
        QCOMPARE(s.debtors.last().owed, 3000.0);
    }

    // A period of the booking tables is found through their date indexes, not by reading them whole.
    void periodSumsUseTheDateIndexes_data() {
        QTest::addColumn<QString>("sql");
        // The table names are quoted because Cross is a keyword in SQL. These four tables share
        // the date column GDate; the others are asked by their own date columns in separate rows.
        for (const char* table : {"SangpumOut", "Inout", "Clinic", "Cross"})
            QTest::newRow(table) << QStringLiteral(
                                        "SELECT sum(OutPay) FROM \"%1\" WHERE GDate BETWEEN ? AND ?")
                                        .arg(QLatin1String(table));
        QTest::newRow("InoutChk") << QStringLiteral(
            "SELECT sum(OutPay) FROM InoutChk WHERE OutTime BETWEEN ? AND ?");
        QTest::newRow("Pet") << QStringLiteral(
            "SELECT sum(SalesPay) FROM Pet WHERE SalesDay BETWEEN ? AND ?");
        QTest::newRow("birthdays") << QStringLiteral(
            "SELECT Gono FROM Gomast WHERE ybirthDay BETWEEN ? AND ?");
    }
    void periodSumsUseTheDateIndexes() {
        QFETCH(QString, sql);
        // The fixture sets up the store the plan is asked of, and no bookings are added, so the
        // plan rests on the tables' definitions.
        ShopFixture shop;
        const QString plan = QueryPlan::of(sql, {"2024-05-01", "2024-05-31"}).join('\n');
        QVERIFY2(plan.contains(QStringLiteral("INDEX"), Qt::CaseInsensitive) ||
                     plan.contains(QStringLiteral("Index"), Qt::CaseInsensitive),
                 qPrintable(plan));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestShopToday)
#include "tst_ShopToday.moc"
