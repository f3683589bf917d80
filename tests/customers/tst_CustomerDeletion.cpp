/*
 * Deletes a customer or one of his booking rows through CustomerDeletion, then reads the tables
 * back to see what went, what stayed and what was given back. The tests build a shop, insert rows
 * and make a customer current with CustomerFile::findNumber() before deleting, because run() is
 * told only the kind of row and takes the row itself from the current records in Dm. Amounts are
 * read by SQL from the stored tables, and in places also from the open Dm datasets, which have to
 * agree. Provoked failures show that rows and totals change together or not at all.
 */
#include "customers/CustomerDeletion.h"
#include "customers/CustomerFile.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/ShopFixture.h"

#include <QtTest>

using Target = CustomerDeletion::Target;
// Target is used as a test data column, which travels through QVariant, so it is declared as a
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Target)

namespace {
// Korean text has to be decoded as UTF-8. QLatin1String, used below for plain ASCII names, would
// turn each byte into a character of its own.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A customer with running totals, current in the customer list.
void addCustomer(const QString& gono, const QString& name = QStringLiteral("김철수")) {
    // The expected totals further down are worked out from these figures. Incount and LastDate are
    // filled in as well, so that a test can show a deletion leaves them alone.
    ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", gono},
                                                   {"Name", name},
                                                   {"Outpay", 100000.0},
                                                   {"MiPay", 50000.0},
                                                   {"BonusJanPay", 8000.0},
                                                   {"Incount", 3.0},
                                                   {"LastDate", "2024-05-01"}});
}

// One row in each of the seven tables under the number.
void addEveryKindOfRow(const QString& gono) {
    // The names are written out here instead of being taken from customerTables(). A table that is
    // added there but not here makes the count of 1 for the customer who stays fail with 0.
    for (const char* table : {"Inout", "Pet", "InoutChk", "SangpumOut", "Hotel", "Clinic", "Cross"})
        ShopFixture::insert(QLatin1String(table), {{"Gono", gono}, {"Name", s("김철수")}});
}

// The table name has to go into the text because SQL cannot bind it as a parameter; it is quoted
// since Cross is also an SQL key word. The number is bound.
int rowsOf(const QString& table, const QString& gono) {
    return ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE Gono = ?").arg(table),
                               {gono})
        .toInt();
}

// Reads the stored value by SQL, not the field of the open dataset, so a total that changed only
// in memory would not pass.
double total(const QString& field, const QString& gono) {
    return ShopFixture::scalar(QStringLiteral("SELECT %1 FROM Gomast WHERE Gono = ?").arg(field), {gono})
        .toDouble();
}
} // namespace

// Qt Test runs the private slots as test functions. The slot ending in _data fills a table first,
// and its namesake then runs once for each row. Each test function declares its own ShopFixture
// before it inserts anything, so a new test should do the same and not count on rows from another
// one.
class TestCustomerDeletion : public QObject {
    Q_OBJECT
private slots:
    void questions() {
        ShopFixture shop;
        QCOMPARE(CustomerDeletion::question(Target::Customer),
                 s("고객의 모든정보가 삭제됩니다.\r\r삭제할 까요?"));
        // The comparison is exact, so the leading blank and the two carriage returns belong to the
        // expected text.
        QCOMPARE(CustomerDeletion::question(Target::Pet),
                 s(" 선택된 동물정보가 삭제됩니다.\r\r삭제할 까요?"));
        QCOMPARE(CustomerDeletion::question(Target::HotelStay),
                 s("선택된 동물호텔 이용 내역정보가 삭제됩니다.\r\r삭제할 까요?"));
    }

    // Both customers get the same kinds of rows and only the first is deleted, so a deletion that
    // forgets to limit itself to one number shows up as a 0 under 00013.
    void customerWithEveryRow() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"));
        addCustomer(QStringLiteral("00013"), s("이영희"));
        addEveryKindOfRow(QStringLiteral("00012"));
        addEveryKindOfRow(QStringLiteral("00013"));
        ShopFixture::insert(QStringLiteral("Yeyak"), {{"gono", "00012"}, {"gName", s("김철수")}});
        // Each pet's health record and each customer's consent to advertising.
        for (const char* gono : {"00012", "00013"}) {
            // The pet's No is not set by the insert, so it is read back here. Each customer has
            // exactly one pet at this point, which makes the single value unambiguous.
            const QVariant pet =
                ShopFixture::scalar(QStringLiteral("SELECT No FROM Pet WHERE Gono = ?"), {gono});
            // ItemName holds the customer number only as a label: the record that is left over
            // then tells whose pet it belonged to.
            ShopFixture::insert(QStringLiteral("PetCare"),
                                {{"PetNo", pet}, {"ItemName", QLatin1String(gono)}});
            ShopFixture::insert(QStringLiteral("AdConsent"), {{"Gono", gono}, {"SmsAgree", 1}});
        }
        // Makes 00012 the current customer, which is the one run() deletes.
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        QCOMPARE(Dm->DbPet->RecordCount(), 1);

        CustomerDeletion::run(Target::Customer);
        // The health records are tied to a pet by PetNo and were inserted without a customer
        // number, so they can only be reached through the customer's pets.
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT ItemName FROM PetCare")), QStringList{"00013"});
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono FROM AdConsent")), QStringList{"00013"});

        for (const QString& table : CustomerDeletion::customerTables()) {
            QCOMPARE(rowsOf(table, QStringLiteral("00012")), 0);
            QCOMPARE(rowsOf(table, QStringLiteral("00013")), 1); // the other customer keeps everything
        }
        QCOMPARE(rowsOf(QStringLiteral("Gomast"), QStringLiteral("00012")), 0);
        // Reservations stay.
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak WHERE gono = '00012'")).toInt(),
            1);
        // The lists follow the customer now current; the boarding list no longer shows the deleted one.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00013"));
        // One pet here is the pet of 00013, who became current when 00012 disappeared.
        QCOMPARE(Dm->DbPet->RecordCount(), 1);
        // Two boarding rows were inserted, one for each customer, and one is left. A stale list
        // would still count 2.
        QCOMPARE(Dm->DbHotel->RecordCount(), 1);
    }

    // A failure part-way through the cascade leaves every row where it was.
    void customerDeleteIsAllOrNothing() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"));
        addEveryKindOfRow(QStringLiteral("00012"));
        // Only DELETE on Cross is made to fail, after the rows are in place. Whatever run() has
        // removed from other tables by then has to be rolled back, which the counts of 1 below
        // confirm.
        ShopFixture::failWritesTo(QStringLiteral("Cross"), QStringLiteral("DELETE"));
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        QVERIFY_THROWS_EXCEPTION(StoreError, CustomerDeletion::run(Target::Customer));
        for (const QString& table : CustomerDeletion::customerTables())
            QCOMPARE(rowsOf(table, QStringLiteral("00012")), 1);
        QCOMPARE(rowsOf(QStringLiteral("Gomast"), QStringLiteral("00012")), 1);
        // The open pet list must show the restored state too, not only the tables.
        QCOMPARE(Dm->DbPet->RecordCount(), 1);
    }

    // The customer starts with Outpay 100,000, MiPay 50,000 and 8,000 points; product 7 has 5 in stock.
    void bookingRowWithReversal_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        // The last four columns hold the values expected after the deletion: Outpay, MiPay and
        // BonusJanPay of the customer, and Jaego of product 7.
        QTest::addColumn<double>("outpay");
        QTest::addColumn<double>("owed");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("stock");
        // Reversal subtracts the row's OutPay and BonusPoint and returns the units: 100,000 -
        // 20,000 = 80,000, 8,000 - 2,000 = 6,000 and 5 + 2 = 7. The InPay of an ordinary sale does
        // not touch the debt, which stays at 50,000.
        QTest::newRow("product sale, 2 units")
            << Target::Sale << "SangpumOut"
            << QVariantMap{{"Ggubun", s("판매")}, {"SangpumCode", 7}, {"Su", 2},
                           {"OutPay", 20000.0},   {"InPay", 20000.0}, {"MiPay", 0.0},
                           {"BonusPoint", 2000.0}}
            << 80000.0 << 50000.0 << 6000.0 << 7.0;
        // The unpaid part leaves the debt again: 50,000 - 30,000 = 20,000. One unit returns, so
        // the stock is 6.
        QTest::newRow("product sale left owing")
            << Target::Sale << "SangpumOut"
            << QVariantMap{{"Ggubun", s("판매")}, {"SangpumCode", 7}, {"Su", 1},          {"OutPay", 30000.0},
                           {"InPay", 0.0},        {"MiPay", 30000.0}, {"BonusPoint", 0.0}}
            << 70000.0 << 20000.0 << 8000.0 << 6.0;
        // Code 999 matches no product, so the 3 units go nowhere and product 7 keeps its 5. The
        // customer's totals are still reversed: 100,000 - 9,000 = 91,000.
        QTest::newRow("unlisted product")
            << Target::Sale << "SangpumOut"
            << QVariantMap{{"Ggubun", s("판매")}, {"SangpumCode", 999}, {"Su", 3},
                           {"OutPay", 9000.0},    {"MiPay", 0.0},       {"BonusPoint", 900.0}}
            << 91000.0 << 50000.0 << 7100.0 << 5.0;
        // The payment had lowered the debt by its InPay; without it the debt comes back.
        QTest::newRow("payment of debt")
            << Target::Sale << "SangpumOut"
            << QVariantMap{{"Ggubun", s("입금")}, {"SangpumCode", 0}, {"Su", 0},
                           {"OutPay", 0.0},       {"InPay", 30000.0}, {"MiPay", 0.0},
                           {"BonusPoint", 3000.0}}
            << 100000.0 << 80000.0 << 5000.0 << 5.0;
        // The row's points are negative, so subtracting them gives them back: 8,000 - (-5,000) =
        // 13,000. SangpumCode and Su are left out, and the stock must not move.
        QTest::newRow("point payout")
            << Target::Sale << "SangpumOut"
            << QVariantMap{{"Ggubun", s("지급")}, {"PayGubun", s("지급")}, {"OutPay", 0.0},
                           {"InPay", 0.0},        {"MiPay", 0.0},          {"BonusPoint", -5000.0}}
            << 100000.0 << 50000.0 << 13000.0 << 5.0;
        // A pet's price never entered Outpay, so it does not leave it either.
        QTest::newRow("pet sold partly on credit") << Target::Pet << "Pet"
                                                   << QVariantMap{{"PetName", s("초코")},
                                                                  {"SalesPay", 300000.0},
                                                                  {"InPay", 200000.0},
                                                                  {"MiPay", 100000.0},
                                                                  {"BonusPoint", 0.0}}
                                                   << 100000.0 << -50000.0 << 8000.0 << 5.0;
        // Only MiPay counts for the debt, 50,000 - 20,000 = 30,000; the 30,000 paid is not added
        // back as it is for a debt payment.
        QTest::newRow("grooming") << Target::Grooming << "Inout"
                                  << QVariantMap{{"OutPay", 50000.0},
                                                 {"InPay", 30000.0},
                                                 {"MiPay", 20000.0},
                                                 {"BonusPoint", 3000.0}}
                                  << 50000.0 << 30000.0 << 5000.0 << 5.0;
        QTest::newRow("treatment") << Target::Treatment << "Clinic"
                                   << QVariantMap{{"OutPay", 15000.0},
                                                  {"InPay", 15000.0},
                                                  {"MiPay", 0.0},
                                                  {"BonusPoint", 1500.0}}
                                   << 85000.0 << 50000.0 << 6500.0 << 5.0;
        // Totals are not held at zero: 100,000 - 200,000 gives -100,000 and 8,000 - 15,000 gives
        // -7,000.
        QTest::newRow("mating") << Target::Mating << "Cross"
                                << QVariantMap{{"OutPay", 200000.0},
                                               {"InPay", 150000.0},
                                               {"MiPay", 50000.0},
                                               {"BonusPoint", 15000.0}}
                                << -100000.0 << 0.0 << -7000.0 << 5.0;
        QTest::newRow("hotel stay") << Target::HotelStay << "InoutChk"
                                    << QVariantMap{{"OutPay", 60000.0},
                                                   {"InPay", 60000.0},
                                                   {"MiPay", 0.0},
                                                   {"BonusPoint", 3000.0}}
                                    << 40000.0 << 50000.0 << 5000.0 << 5.0;
        // A boarding row carries no amounts, so all four expected values equal the starting ones.
        QTest::newRow("boarding, no totals")
            << Target::Boarding << "Hotel" << QVariantMap{{"PetName", s("초코")}, {"InTime", "2024-05-15"}}
            << 100000.0 << 50000.0 << 8000.0 << 5.0;
    }
    void bookingRowWithReversal() {
        QFETCH(Target, target);
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(double, outpay);
        QFETCH(double, owed);
        QFETCH(double, points);
        QFETCH(double, stock);
        ShopFixture shop;
        // Product 7 exists for every data row, so the stock can be checked even where the booking
        // has nothing to do with products.
        ShopFixture::insert(QStringLiteral("Sangpum"),
                            {{"SangpumCode", 7}, {"SangPumName", s("사료")}, {"Jaego", 5.0}});
        addCustomer(QStringLiteral("00012"));
        // The data rows leave the number out; it is added here to the fetched copy, the same for
        // all.
        row.insert(QStringLiteral("Gono"), QStringLiteral("00012"));
        ShopFixture::insert(table, row);
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        QVERIFY(CustomerDeletion::canDelete(target));

        CustomerDeletion::run(target);

        // No customer number is needed in the query, because the inserted booking was the only row
        // of its table.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(), 0);
        QCOMPARE(total(QStringLiteral("Outpay"), QStringLiteral("00012")), outpay);
        QCOMPARE(total(QStringLiteral("MiPay"), QStringLiteral("00012")), owed);
        QCOMPARE(total(QStringLiteral("BonusJanPay"), QStringLiteral("00012")), points);
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT Jaego FROM Sangpum WHERE SangpumCode = 7")).toDouble(),
            stock);
        // Visits are never counted back.
        QCOMPARE(total(QStringLiteral("Incount"), QStringLiteral("00012")), 3.0);
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT LastDate FROM Gomast")).toString(),
                 QStringLiteral("2024-05-01"));
    }

    // Two pets with different amounts show that the reversal uses the pet that is current in the
    // list, not the first one or the sum of both.
    void petUsesItsOwnAmounts() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"));
        ShopFixture::insert(
            QStringLiteral("Pet"),
            {{"Gono", "00012"}, {"PetName", s("초코")}, {"MiPay", 10000.0}, {"BonusPoint", 100.0}});
        ShopFixture::insert(
            QStringLiteral("Pet"),
            {{"Gono", "00012"}, {"PetName", s("보리")}, {"MiPay", 40000.0}, {"BonusPoint", 400.0}});
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        for (const char* pet : {"초코", "보리"})
            ShopFixture::insert(
                QStringLiteral("PetCare"),
                {{"PetNo",
                  ShopFixture::scalar(QStringLiteral("SELECT No FROM Pet WHERE PetName = ?"), {s(pet)})},
                 {"ItemName", s(pet)}});
        // Moves the pet list to the second pet, which run() then deletes.
        QVERIFY(Dm->DbPet->Locate(QStringLiteral("PetName"), {s("보리")}));
        CustomerDeletion::run(Target::Pet);
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT PetName FROM Pet")), QStringList{s("초코")});
        // The pet's health records go with it.
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT ItemName FROM PetCare")), QStringList{s("초코")});
        // 50,000 - 40,000 = 10,000, and below 8,000 - 400 = 7,600. Reversing the first pet by
        // mistake would leave 40,000 and 7,900.
        QCOMPARE(total(QStringLiteral("MiPay"), QStringLiteral("00012")), 10000.0);
        QCOMPARE(total(QStringLiteral("BonusJanPay"), QStringLiteral("00012")), 7600.0);
    }

    // The row is gone and the totals are back only together.
    void bookingDeleteIsAllOrNothing() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Sangpum"), {{"SangpumCode", 7}, {"Jaego", 5.0}});
        addCustomer(QStringLiteral("00012"));
        ShopFixture::insert(
            QStringLiteral("SangpumOut"),
            {{"Gono", "00012"}, {"SangpumCode", 7}, {"Su", 2}, {"OutPay", 20000.0}, {"BonusPoint", 2000.0}});
        // The booking row itself cannot be deleted, so the changes to the customer's totals and
        // the stock must not survive either.
        ShopFixture::failWritesTo(QStringLiteral("SangpumOut"), QStringLiteral("DELETE"));
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        QVERIFY_THROWS_EXCEPTION(StoreError, CustomerDeletion::run(Target::Sale));
        // A reversal that was kept in spite of the failure would show 80,000 here, then 6,000
        // points and a stock of 7.
        QCOMPARE(total(QStringLiteral("Outpay"), QStringLiteral("00012")), 100000.0);
        QCOMPARE(total(QStringLiteral("BonusJanPay"), QStringLiteral("00012")), 8000.0);
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Jaego FROM Sangpum")).toDouble(), 5.0);
        QCOMPARE(Dm->DbSangpumOut->RecordCount(), 1);
        // The dataset has to agree with the table, otherwise the operator would see a reversed
        // total that was never stored.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), 100000.0);
    }

    // Another counter deleted the sale while this one still lists it: the totals and the stock are not
    // given back a second time.
    void aRowAnotherCounterDeletedIsNotReversedTwice() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Sangpum"), {{"SangpumCode", 7}, {"Jaego", 5.0}});
        addCustomer(QStringLiteral("00012"));
        ShopFixture::insert(
            QStringLiteral("SangpumOut"),
            {{"Gono", "00012"}, {"SangpumCode", 7}, {"Su", 2}, {"OutPay", 20000.0}, {"BonusPoint", 2000.0}});
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        // Makes sure the sale is loaded before it is removed from the table, since the test is
        // about a list that has fallen behind.
        QCOMPARE(Dm->DbSangpumOut->RecordCount(), 1);
        // The other counter's deletion, with its reversal, behind this program's back.
        ShopFixture::sql(QStringLiteral("DELETE FROM SangpumOut"));
        // Does by hand what a deletion with reversal does for this sale, so the totals already
        // stand at 80,000 and 6,000.
        ShopFixture::sql(
            QStringLiteral("UPDATE Gomast SET Outpay = Outpay - 20000, BonusJanPay = BonusJanPay - 2000"));
        ShopFixture::sql(QStringLiteral("UPDATE Sangpum SET Jaego = Jaego + 2"));
        // The exception is caught by hand because its message is compared as well, not just its
        // type.
        try {
            CustomerDeletion::run(Target::Sale);
            QFAIL("a deleted row was deleted again");
        } catch (const StoreError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("다른 곳에서 이미 삭제된 내역입니다.\r목록을 다시 확인하세요."));
        }
        // The values left by the other counter. A second reversal would give 60,000, then 4,000
        // points and a stock of 9.
        QCOMPARE(total(QStringLiteral("Outpay"), QStringLiteral("00012")), 80000.0);
        QCOMPARE(total(QStringLiteral("BonusJanPay"), QStringLiteral("00012")), 6000.0);
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Jaego FROM Sangpum")).toDouble(), 7.0);
    }

    void nothingToDelete() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"));
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        QVERIFY(!CustomerDeletion::canDelete(Target::Pet));
        // With no pet to delete, run() must return without throwing and change nothing, even when
        // the caller has ignored canDelete().
        CustomerDeletion::run(Target::Pet);
        QCOMPARE(total(QStringLiteral("MiPay"), QStringLiteral("00012")), 50000.0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCustomerDeletion)
#include "tst_CustomerDeletion.moc"
