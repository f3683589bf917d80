// Every write the program groups in one transaction, forced to fail late (a trigger refuses one of its
// last writes), then tried again: the retry books exactly what a first successful try books, and
// afterwards moving to another customer or supplier writes nothing, because no table object kept a
// half-written row. Also: running totals changed by another connection between our read and our write
// are kept, since totals are changed in the database rather than written back, also when a second
// program books for the same customer at the same time.
#include "customers/CustomerDeletion.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRenumber.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "sales/Booking.h"
#include "sales/SaleBasket.h"
#include "stock/PurchaseBasket.h"
#include "stock/SupplierAccounts.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "support/SalesFixture.h"
#include "support/SecondProgram.h"

#include <QtTest>
#include <cstdio>

namespace {
const QString Today = QStringLiteral("2024-05-17");
const QString Other = QStringLiteral("00013");

enum class Write {
    Sale,
    Grooming,
    Purchase,
    Return,
    SupplierPayment,
    LedgerDelete,
    HistoryDelete,
    CustomerDelete,
    Renumbering
};

// Customer 00012 (SalesFixture's totals) with one sale of 2 x product 1 in its history, customer 00013;
// products 1 and 2 with 5 in stock; suppliers 1 and 2, supplier 1 with one purchase of 4 x product 1.
void stockTheShop() {
    SalesFixture::addCustomer(Other, QStringLiteral("이영희"));
    SalesFixture::addProduct(1, QStringLiteral("881"), QStringLiteral("사료"), 10000, 5);
    SalesFixture::addProduct(2, QStringLiteral("882"), QStringLiteral("간식"), 3000, 5);
    ShopFixture::sql(QStringLiteral("UPDATE Sangpum SET LastInPay = OutPay / 2"));
    ShopFixture::insert(QStringLiteral("SangpumOut"), {{"Gono", SalesFixture::Gono},
                                                       {"Name", "김철수"},
                                                       {"Ggubun", "판매"},
                                                       {"GDate", "2024-05-10"},
                                                       {"SangpumCode", 1},
                                                       {"Su", 2},
                                                       {"OutPay", 20000.0},
                                                       {"InPay", 20000.0},
                                                       {"BonusPoint", 2000.0},
                                                       {"PayGubun", "현금"}});
    ShopFixture::insert(QStringLiteral("Company"), {{"Code", 1},
                                                    {"Sangho", "한빛사료"},
                                                    {"InPay", 20000.0},
                                                    {"JanPay", 20000.0},
                                                    {"OutPay", 0.0},
                                                    {"BanPay", 0.0}});
    ShopFixture::insert(QStringLiteral("Company"), {{"Code", 2},
                                                    {"Sangho", "다온상사"},
                                                    {"InPay", 0.0},
                                                    {"JanPay", 0.0},
                                                    {"OutPay", 0.0},
                                                    {"BanPay", 0.0}});
    ShopFixture::insert(QStringLiteral("SangpumIn"), {{"Ggubun", "매입"},
                                                      {"GDate", "2024-05-02"},
                                                      {"Companycode", 1},
                                                      {"CompanyName", "한빛사료"},
                                                      {"SangpumCode", 1},
                                                      {"Su", 4},
                                                      {"Danga", 5000.0},
                                                      {"SumPay", 20000.0}});
}

// Where the screens stand when the operator starts the write: customer 00012 with its sale row, supplier 1
// with its purchase row.
void standOnTheRows() {
    QVERIFY(CustomerFile::findNumber(QLatin1String(SalesFixture::Gono)));
    QVERIFY(Dm->DbCompany->Locate(QStringLiteral("Code"), {1}));
    QVERIFY(!Dm->DbSangpumOut->IsEmpty());
    QVERIFY(!Dm->DbSangpumIn->IsEmpty());
}

// What the operator enters before confirming; stays as entered when the write fails.
void enter(Write write) {
    switch (write) {
    case Write::Sale:
        for (int code : {1, 2}) {
            QVERIFY(Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code}));
            QVERIFY(SaleBasket::addCurrentProduct());
        }
        break;
    case Write::Grooming:
        Dm->DbInout->Append();
        (*Dm->DbInout)[QStringLiteral("SiSulName")].SetAsString(QStringLiteral("목욕"));
        break;
    case Write::Purchase:
    case Write::Return:
        for (int code : {1, 2}) {
            QVERIFY(Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code}));
            QVERIFY(PurchaseBasket::addCurrentProduct());
            QVERIFY(PurchaseBasket::setQuantity(3));
        }
        break;
    case Write::SupplierPayment:
        QVERIFY(SupplierAccounts::beginPayment());
        break;
    case Write::Renumbering:
        Dm->DbGomast->Edit(); // the record entry holds the customer
        break;
    default:
        break;
    }
}

// The confirming button.
void confirm(Write write) {
    switch (write) {
    case Write::Sale:
        SaleBasket::sell(PayKind::Cash, Today, QString());
        break;
    case Write::Grooming: {
        Booking booking(PostingRules::Screen::Grooming, PayKind::Cash, Today);
        booking.postPrepared(*Dm->DbInout, {.price = 50000, .received = 30000, .owed = 20000});
        booking.post();
        break;
    }
    case Write::Purchase:
        PurchaseBasket::book(PurchaseBasket::Booking::Purchase, Today);
        break;
    case Write::Return:
        PurchaseBasket::book(PurchaseBasket::Booking::Return, Today);
        break;
    case Write::SupplierPayment:
        SupplierAccounts::applyPayment(Today, 2500);
        break;
    case Write::LedgerDelete:
        SupplierAccounts::deleteLedgerRow();
        break;
    case Write::HistoryDelete:
        CustomerDeletion::run(CustomerDeletion::Target::Sale);
        break;
    case Write::CustomerDelete:
        CustomerDeletion::run(CustomerDeletion::Target::Customer);
        break;
    case Write::Renumbering:
        QCOMPARE(CustomerRenumber::change(QLatin1String(SalesFixture::Gono), QStringLiteral("00099")),
                 CustomerRenumber::Result::Changed);
        break;
    }
}

// A number the engine hands out. On a server a sequence gives it, and a rolled-back insert still used
// its number up, so a retry's row gets the next one; SQLite hands the same number out again. The
// number of rows still shows a write stored twice.
bool numberedByServer(const TableDef* def, const QString& column) {
    if (!Database::isPostgres() || !def)
        return false;
    const FieldDef* field = def->field(column);
    return !field || field->type == FieldType::AutoInc; // the server's own rowid column, or an AutoInc
}

// Every row of every table of the database, as text; the settings row, which names the shop's own
// folder, is left out.
QStringList storedRows() {
    QStringList rows;
    for (const QString& table : DatabaseFixture::storedTables()) {
        if (table.compare(QLatin1String("Setup"), Qt::CaseInsensitive) == 0)
            continue;
        // Sorted as text: not every table has a rowid on a server (the code counter's).
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT * FROM %1").arg(SqlStatement::quoted(table)));
        QStringList tableRows;
        const TableDef* def = Catalogue::table(table);
        while (st.step()) {
            QStringList values;
            for (int c = 0; c < st.columnCount(); ++c)
                if (!numberedByServer(def, st.columnName(c)))
                    values << st.storedValue(c).toString();
            tableRows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        st.reset();
        tableRows.sort();
        rows << tableRows;
    }
    return rows;
}

// The operator clicks another customer and another supplier, as the workspace and the product screen
// let him once the dialog is closed.
void moveElsewhere() {
    QVERIFY(Dm->DbGomast->Locate(QStringLiteral("Gono"), {Other}));
    Dm->DbGomast->First();
    QVERIFY(Dm->DbCompany->Locate(QStringLiteral("Code"), {2}));
    Dm->DbCompany->First();
}

// One cash sale of product 1 for 1,000 to the current customer, as the sale screen books a line.
void sellOneForAThousand() {
    Booking booking(PostingRules::Screen::ProductSale, PayKind::Cash, Today);
    booking.appendRow(*Dm->DbSangpumOut, {.price = 1000, .received = 1000},
                      {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                       {QStringLiteral("SangpumCode"), 1},
                       {QStringLiteral("Su"), 1}});
    booking.lowerStock(1, 1);
    booking.post();
}

constexpr int SalesPerProgram = 100;

// This test program started again as a second copy of the shop's program on the same data: it opens
// the database the way the start-up does, says "ready", and sells as fast as it can.
int sellAsSecondProgram(const QString& home) {
    return SecondProgram::run(
        home,
        [] {
            Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
            SalesFixture::select(QLatin1String(SalesFixture::Gono));
        },
        [] {
            for (int i = 0; i < SalesPerProgram; ++i)
                sellOneForAThousand();
        });
}

QStringList tablesBeingEdited() {
    QStringList names;
    for (TTable* t : TTable::tablesBeingEdited())
        names << t->TableName();
    return names;
}
} // namespace

Q_DECLARE_METATYPE(Write)

class TestGuardedWrites : public QObject {
    Q_OBJECT
private slots:
    void failureThenRetryBooksOnce_data() {
        QTest::addColumn<Write>("write");
        // The write that fails: table, event and the rows it fails for (empty: every row).
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("when");
        // The table whose entry the failed write hands back to its dialog, empty when none.
        QTest::addColumn<QString>("entry");
        QTest::newRow("sale, customer totals refused") << Write::Sale << "Gomast"
                                                       << "UPDATE" << QString() << QString();
        QTest::newRow("grooming, customer totals refused")
            << Write::Grooming << "Gomast"
            << "UPDATE" << QString() << QStringLiteral("Inout");
        QTest::newRow("purchase, second ledger row refused") << Write::Purchase << "SangpumIn"
                                                             << "INSERT"
                                                             << "NEW.SangpumCode = 2" << QString();
        QTest::newRow("return, emptying the basket refused") << Write::Return << "SangpumInTmp"
                                                             << "DELETE" << QString() << QString();
        QTest::newRow("supplier payment, supplier balances refused")
            << Write::SupplierPayment << "Company"
            << "UPDATE" << QString() << QStringLiteral("SangpumIn");
        QTest::newRow("ledger row delete, supplier balances refused") << Write::LedgerDelete << "Company"
                                                                      << "UPDATE" << QString() << QString();
        QTest::newRow("history delete, the row's delete refused") << Write::HistoryDelete << "SangpumOut"
                                                                  << "DELETE" << QString() << QString();
        QTest::newRow("customer delete, the customer's delete refused") << Write::CustomerDelete << "Gomast"
                                                                        << "DELETE" << QString() << QString();
        QTest::newRow("renumbering, the customer's number refused")
            << Write::Renumbering << "Gomast"
            << "UPDATE OF Gono" << QString() << QStringLiteral("Gomast");
    }
    void failureThenRetryBooksOnce() {
        QFETCH(Write, write);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, when);
        QFETCH(QString, entry);

        // What one successful try stores.
        QStringList once;
        {
            SalesFixture shop;
            stockTheShop();
            standOnTheRows();
            enter(write);
            const QStringList before = storedRows();
            confirm(write);
            once = storedRows();
            QVERIFY(once != before);
        }

        SalesFixture shop;
        stockTheShop();
        standOnTheRows();
        enter(write);
        const QStringList before = storedRows();
        ShopFixture::failWritesTo(table, event, when);
        QVERIFY_THROWS_EXCEPTION(StoreError, confirm(write));
        ShopFixture::allowWrites();
        QCOMPARE(storedRows(), before);
        // Nothing half-written is left in a table object; only the dialog's own entry is handed back.
        QCOMPARE(tablesBeingEdited(), entry.isEmpty() ? QStringList() : QStringList{entry});
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(),
                 SalesFixture::customer(QStringLiteral("Outpay")).toDouble());
        QCOMPARE(Dm->DbCompany->FieldByName(QStringLiteral("JanPay")).AsFloat(),
                 ShopFixture::scalar(QStringLiteral("SELECT JanPay FROM Company WHERE Code = 1")).toDouble());
        if (entry.isEmpty()) {
            // The failed write's rows do not turn up at the next click elsewhere.
            moveElsewhere();
            QCOMPARE(storedRows(), before);
            standOnTheRows();
        }

        confirm(write);
        QCOMPARE(storedRows(), once);
        moveElsewhere();
        QCOMPARE(storedRows(), once);
    }

    // Another connection (a second program on the same data) changes a total after our table object read
    // the row and before we book: both changes are in the stored total.
    void totalsChangedElsewhereAreKept_data() {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("expected");
        QTest::newRow("sale: customer sales")
            << Write::Sale << "UPDATE Gomast SET Outpay = Outpay + 5000 WHERE Gono = '00012'"
            << "SELECT Outpay FROM Gomast WHERE Gono = '00012'" << SalesFixture::Outpay + 5000 + 13000;
        QTest::newRow("sale: stock") << Write::Sale
                                     << "UPDATE Sangpum SET Jaego = Jaego - 2 WHERE SangpumCode = 1"
                                     << "SELECT Jaego FROM Sangpum WHERE SangpumCode = 1" << 5.0 - 2 - 1;
        QTest::newRow("sale: a visit booked elsewhere today is not counted again")
            << Write::Sale
            << "UPDATE Gomast SET Incount = Incount + 1, LastDate = '2024-05-17' WHERE Gono = '00012'"
            << "SELECT Incount FROM Gomast WHERE Gono = '00012'" << SalesFixture::Visits + 1;
        QTest::newRow("grooming: customer debt")
            << Write::Grooming << "UPDATE Gomast SET MiPay = MiPay - 10000 WHERE Gono = '00012'"
            << "SELECT MiPay FROM Gomast WHERE Gono = '00012'" << SalesFixture::Owed - 10000 + 20000;
        QTest::newRow("purchase: supplier balance")
            << Write::Purchase << "UPDATE Company SET JanPay = JanPay + 700 WHERE Code = 1"
            << "SELECT JanPay FROM Company WHERE Code = 1" << 20000.0 + 700 + 3 * 5000 + 3 * 1500;
        QTest::newRow("return: stock")
            << Write::Return << "UPDATE Sangpum SET Jaego = Jaego + 10 WHERE SangpumCode = 2"
            << "SELECT Jaego FROM Sangpum WHERE SangpumCode = 2" << 5.0 + 10 - 3;
        QTest::newRow("supplier payment: amount paid")
            << Write::SupplierPayment << "UPDATE Company SET OutPay = OutPay + 1000 WHERE Code = 1"
            << "SELECT OutPay FROM Company WHERE Code = 1" << 1000.0 + 2500;
        QTest::newRow("history delete: customer points")
            << Write::HistoryDelete
            << "UPDATE Gomast SET BonusJanPay = BonusJanPay + 300 WHERE Gono = '00012'"
            << "SELECT BonusJanPay FROM Gomast WHERE Gono = '00012'" << SalesFixture::Points + 300 - 2000;
    }
    void totalsChangedElsewhereAreKept() {
        QFETCH(Write, write);
        QFETCH(QString, elsewhere);
        QFETCH(QString, total);
        QFETCH(double, expected);
        SalesFixture shop;
        stockTheShop();
        standOnTheRows();
        enter(write);
        // Our table objects have read the rows; now the other program writes.
        QVERIFY(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat() > 0);
        QCOMPARE(DatabaseFixture::sqlElsewhere(elsewhere), QString());
        confirm(write);
        QCOMPARE(ShopFixture::scalar(total).toDouble(), expected);
        // And the table objects show what is stored.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(),
                 SalesFixture::customer(QStringLiteral("Outpay")).toDouble());
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Incount")).AsFloat(),
                 SalesFixture::customer(QStringLiteral("Incount")).toDouble());
    }

    // Two copies of the program on one database sell to the same customer at the same time: every sale
    // is in the customer's totals and the product's stock.
    void twoProgramsSellAtOnce() {
        SalesFixture shop;
        SalesFixture::addProduct(1, QStringLiteral("881"), QStringLiteral("사료"), 1000, 500);
        SecondProgram second;
        QVERIFY(second.start(shop.home.path()));
        for (int i = 0; i < SalesPerProgram; ++i)
            sellOneForAThousand();
        QByteArray errors;
        QVERIFY2(second.finish(&errors), errors.constData());
        const int sales = 2 * SalesPerProgram;
        QCOMPARE(SalesFixture::count(QStringLiteral("SangpumOut")), sales);
        QCOMPARE(SalesFixture::customer(QStringLiteral("Outpay")).toDouble(),
                 SalesFixture::Outpay + sales * 1000);
        QCOMPARE(SalesFixture::customer(QStringLiteral("BonusJanPay")).toDouble(),
                 SalesFixture::Points + sales * 100);
        QCOMPARE(SalesFixture::customer(QStringLiteral("Incount")).toDouble(), SalesFixture::Visits + 1);
        QCOMPARE(SalesFixture::stock(1), 500.0 - sales);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString home = SecondProgram::home();
    if (!home.isEmpty())
        return sellAsSecondProgram(home);
    return runOnBothEngines<TestGuardedWrites>(argc, argv);
}
#include "tst_GuardedWrites.moc"
