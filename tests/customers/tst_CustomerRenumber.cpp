#include "customers/CustomerDeletion.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRenumber.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/ShopFixture.h"

#include <QtTest>

using Result = CustomerRenumber::Result;

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void addCustomerWithRows(const QString& gono, int rowsEach = 1) {
    ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", gono}, {"Name", s("김철수")}});
    ShopFixture::insert(QStringLiteral("AdConsent"), {{"Gono", gono}, {"SmsAgree", 1}});
    for (int i = 0; i < rowsEach; ++i)
        for (const QString& table : CustomerDeletion::customerTables())
            ShopFixture::insert(table, {{"Gono", gono}, {"Name", s("김철수")}});
}

int rowsOf(const QString& table, const QString& gono) {
    return ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE Gono = ?").arg(table),
                               {gono})
        .toInt();
}

// The record entry has the customer in edit when it opens the number change.
void editCustomer(const QString& gono) {
    QVERIFY(CustomerFile::findNumber(gono));
    Dm->DbGomast->Edit();
}
} // namespace

class TestCustomerRenumber : public QObject {
    Q_OBJECT
private slots:
    void toFreeNumber() {
        ShopFixture shop;
        addCustomerWithRows(QStringLiteral("00012"), 2);
        addCustomerWithRows(QStringLiteral("00013"));
        ShopFixture::insert(QStringLiteral("Yeyak"), {{"gono", "00012"}});
        editCustomer(QStringLiteral("00012"));
        Dm->DbGomast->FieldByName(QStringLiteral("Memo")).SetAsString(s("단골"));

        QCOMPARE(CustomerRenumber::change(QStringLiteral("00012"), QStringLiteral("00099")), Result::Changed);

        for (const QString& table : CustomerDeletion::customerTables()) {
            QCOMPARE(rowsOf(table, QStringLiteral("00012")), 0);
            QCOMPARE(rowsOf(table, QStringLiteral("00099")), 2);
            QCOMPARE(rowsOf(table, QStringLiteral("00013")), 1);
        }
        // The consent to advertising follows the customer.
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono FROM AdConsent ORDER BY Gono")),
                 QStringList({"00013", "00099"}));
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT Memo FROM Gomast WHERE Gono = '00099'")).toString(),
            s("단골")); // what was typed before the change was saved by it
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak WHERE gono = '00012'")).toInt(),
            1);
        // The record entry goes on editing the renumbered customer; the lists keep showing its rows.
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Edit);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00099"));
        QCOMPARE(Dm->DbPet->RecordCount(), 2);
        QCOMPARE(Dm->DbSangpumOut->RecordCount(), 2);
        QCOMPARE(Dm->DbHotel->RecordCount(), 3);
        Dm->DbGomast->Cancel();
    }

    void toNumberInUse() {
        ShopFixture shop;
        addCustomerWithRows(QStringLiteral("00012"));
        addCustomerWithRows(QStringLiteral("00013"));
        editCustomer(QStringLiteral("00012"));
        QCOMPARE(CustomerRenumber::change(QStringLiteral("00012"), QStringLiteral("00013")), Result::InUse);
        for (const QString& table : CustomerDeletion::customerTables()) {
            QCOMPARE(rowsOf(table, QStringLiteral("00012")), 1);
            QCOMPARE(rowsOf(table, QStringLiteral("00013")), 1);
        }
        // Back on the customer being edited.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00012"));
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Edit);
        Dm->DbGomast->Cancel();
    }

    // An empty number would leave the customer with no rows that follow it.
    void emptyNumberRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void emptyNumberRefused() {
        QFETCH(QString, typed);
        ShopFixture shop;
        addCustomerWithRows(QStringLiteral("00012"));
        editCustomer(QStringLiteral("00012"));
        QCOMPARE(CustomerRenumber::change(QStringLiteral("00012"), typed), Result::Empty);
        for (const QString& table : CustomerDeletion::customerTables())
            QCOMPARE(rowsOf(table, QStringLiteral("00012")), 1);
        QCOMPARE(rowsOf(QStringLiteral("Gomast"), QStringLiteral("00012")), 1);
        Dm->DbGomast->Cancel();
    }

    // A failing write part-way renumbers nothing.
    void allOrNothing() {
        ShopFixture shop;
        addCustomerWithRows(QStringLiteral("00012"));
        ShopFixture::failWritesTo(QStringLiteral("Cross"), QStringLiteral("UPDATE"));
        editCustomer(QStringLiteral("00012"));
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 CustomerRenumber::change(QStringLiteral("00012"), QStringLiteral("00099")));
        for (const QString& table : CustomerDeletion::customerTables() + CustomerDeletion::followingTables())
            QCOMPARE(rowsOf(table, QStringLiteral("00012")), 1);
        QCOMPARE(rowsOf(QStringLiteral("Gomast"), QStringLiteral("00012")), 1);
        QCOMPARE(rowsOf(QStringLiteral("Gomast"), QStringLiteral("00099")), 0);
        // The record entry goes on editing the customer under the old number; confirming it stores no
        // new number without its rows.
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Edit);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00012"));
        Dm->DbGomast->Post();
        QCOMPARE(rowsOf(QStringLiteral("Gomast"), QStringLiteral("00012")), 1);
    }

    // A customer just appended by the workspace is saved by the change, under its new number.
    void newCustomerIsSavedByTheChange() {
        ShopFixture shop;
        CustomerFile::appendCustomer(QStringLiteral("00001"), s("박새롬"));
        QCOMPARE(CustomerRenumber::change(QStringLiteral("00001"), QStringLiteral("70531862")),
                 Result::Changed);
        Dm->DbGomast->Cancel(); // cancel in the record entry now drops only later edits
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono FROM Gomast")), QStringList{"70531862"});
    }

    // The booking rows get exactly the number the customer row keeps, also when it is cut to 16 bytes.
    void longNumberCutAlike() {
        ShopFixture shop;
        addCustomerWithRows(QStringLiteral("00012"));
        editCustomer(QStringLiteral("00012"));
        QCOMPARE(CustomerRenumber::change(QStringLiteral("00012"), s("회원번호123456789")), Result::Changed);
        Dm->DbGomast->Cancel();
        const QString stored = ShopFixture::scalar(QStringLiteral("SELECT Gono FROM Gomast")).toString();
        QCOMPARE(stored, s("회원번호12345678")); // 17 bytes typed, 16 kept
        QCOMPARE(rowsOf(QStringLiteral("Pet"), stored), 1);
    }

    void thousandRowsInOneGo() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00012"}});
        ShopFixture::sql(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO SangpumOut (Gono, GDate) SELECT '00012', '2024-01-01' FROM n"));
        ShopFixture::refreshAll();
        editCustomer(QStringLiteral("00012"));
        QCOMPARE(CustomerRenumber::change(QStringLiteral("00012"), QStringLiteral("00500")), Result::Changed);
        Dm->DbGomast->Cancel();
        QCOMPARE(rowsOf(QStringLiteral("SangpumOut"), QStringLiteral("00500")), 1000);
        QCOMPARE(Dm->DbSangpumOut->RecordCount(), 1000);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCustomerRenumber)
#include "tst_CustomerRenumber.moc"
