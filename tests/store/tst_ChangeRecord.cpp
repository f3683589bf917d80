// The change record: a row for every correction and deletion of money, customers' totals and numbers,
// prices and stock, operators; none for a new booking or a change rolled back; the chain of hashes names
// the first row changed or removed afterwards, also when two programs write at the same time.
#include "cashbook/CashBook.h"
#include "customers/CustomerDeletion.h"
#include "customers/CustomerRenumber.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "sales/Booking.h"
#include "stock/SupplierAccounts.h"
#include "store/ChangeRecord.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"
#include "support/SalesFixture.h"
#include "support/SecondProgram.h"

#include <QtTest>
#include <cstdio>

namespace {
// The sale booked in make() carries this day, the same one the stamps checked in
// eachChangeIsRecorded begin with.
const QString Today = QStringLiteral("2024-05-17");

// Names one action for make() to carry out; the data functions hand it over as a test column. All
// but the last three must leave rows in the record. The last three, a new sale and two changed
// names, must leave none.
enum class Change {
    BookingCorrected,
    BookingDeleted,
    PaymentDeleted,
    SupplierPaymentDeleted,
    CustomerDeleted,
    Renumbered,
    TotalsCorrected,
    PurchaseDeleted,
    PurchaseCorrected,
    CashEntryDeleted,
    CashEntryCorrected,
    CashPeriodDeleted,
    PriceCorrected,
    StockCorrected,
    OperatorAdded,
    OperatorChanged,
    OperatorDeleted,
    NewSale,
    CustomerNameChanged,
    ProductNameChanged,
};

// Customer 00012 with one sale; product 1; supplier 1 with one purchase; two cash book entries; the
// master and one restricted operator.
void stockTheShop() {
    // These figures come back as the values before a correction: the price as OutPay=10000 and the
    // stock as Jaego=5.
    SalesFixture::addProduct(1, QStringLiteral("881"), QStringLiteral("사료"), 10000, 5);
    // Becomes SangpumOut No=1. Fields not given here, such as GMonth or Danga, show up with
    // nothing after the equals sign when the deleted row is written out in full.
    ShopFixture::insert(QStringLiteral("SangpumOut"), {{"Gono", SalesFixture::Gono},
                                                       {"Name", "김철수"},
                                                       {"Ggubun", "판매"},
                                                       {"GDate", "2024-05-10"},
                                                       {"SangpumCode", 1},
                                                       {"Su", 2},
                                                       {"OutPay", 20000.0},
                                                       {"InPay", 20000.0},
                                                       {"PayGubun", "현금"}});
    ShopFixture::insert(QStringLiteral("Company"),
                        {{"Code", 1}, {"Sangho", "한빛사료"}, {"InPay", 20000.0}, {"JanPay", 20000.0}});
    // Becomes SangpumIn No=1, the purchase that the ledger cases delete or correct; its Su=4 is
    // the value before in the corrected case.
    ShopFixture::insert(QStringLiteral("SangpumIn"), {{"Ggubun", "매입"},
                                                      {"GDate", "2024-05-02"},
                                                      {"Companycode", 1},
                                                      {"CompanyName", "한빛사료"},
                                                      {"SangpumCode", 1},
                                                      {"Su", 4},
                                                      {"Danga", 5000.0},
                                                      {"SumPay", 20000.0}});
    // The entry of 9 May becomes Account No=2 and is the one deleted or corrected alone. Both
    // together give the 30000 + 7000 = 37000 that the period case expects.
    for (const auto& [date, income] : {std::pair{"2024-05-03", 30000.0}, std::pair{"2024-05-09", 7000.0}})
        ShopFixture::insert(QStringLiteral("Account"), {{"GDate", date},
                                                        {"GaejungCode", "0001"},
                                                        {"GaejungName", "매출"},
                                                        {"InOutText", "판매"},
                                                        {"Inpay", income},
                                                        {"Outpay", 0.0}});
    // CashBook::deleteEntry is called with No2, so the inserted entries need one; taking it from
    // No gives the second entry No2=2, as the expected row shows.
    ShopFixture::sql(QStringLiteral("UPDATE Account SET No2 = No"));
    // This operator is Num=2 in eachChangeIsRecorded because the master is inserted before
    // stockTheShop runs. The Passwd text must not turn up in any expected row.
    ShopFixture::insert(QStringLiteral("UserList"),
                        {{"dName", "직원"}, {"Passwd", "$argon2id$secret"}, {"Level", "기능제한"}});
    // The rows above were inserted past the tables of Dm, so these are read again before anything
    // is positioned on them.
    ShopFixture::refreshAll();
    // Several cases in make() edit or delete whatever row a table stands on without locating it
    // first. They rely on the customer and the supplier being chosen here.
    SalesFixture::select(QLatin1String(SalesFixture::Gono));
    QVERIFY(Dm->DbCompany->Locate(QStringLiteral("Code"), {1}));
}

// Changes one field of the row the table stands on, so the caller positions it first. Nothing here
// calls ChangeRecord: a row that appears in the record afterwards comes out of the post itself.
void edit(TTable& table, const QString& field, const QVariant& value) {
    table.Edit();
    table[field].SetValue(value);
    table.Post();
}

// Carries out one change on the shop that stockTheShop built, and leaves the recording to the code
// it calls. A StoreError passes through to the caller, which aRolledBackChangeLeavesNoRow depends
// on. The cases expect a freshly stocked shop, since they count on its row numbers and positions.
void make(Change change) {
    TDm& dm = *Dm;
    switch (change) {
    case Change::BookingCorrected:
        // The sale stood at 20000, so the record must read OutPay=20000 before and OutPay=15000
        // after, without the fields that stayed the same.
        edit(*dm.DbSangpumOut, QStringLiteral("OutPay"), 15000.0);
        break;
    case Change::BookingDeleted:
        CustomerDeletion::run(CustomerDeletion::Target::Sale);
        break;
    // Goes through the same Target::Sale as a booking, yet is expected under another kind, 입금 삭제,
    // because the row's Ggubun is 입금.
    case Change::PaymentDeleted:
        ShopFixture::insert(QStringLiteral("SangpumOut"), {{"Gono", SalesFixture::Gono},
                                                           {"Name", "김철수"},
                                                           {"Ggubun", "입금"},
                                                           {"GDate", "2024-05-12"},
                                                           {"InPay", 5000.0}});
        ShopFixture::refreshAll();
        // The payment has to be the current row; on the sale, the deletion would take No=1 instead
        // of No=2.
        QVERIFY(dm.DbSangpumOut->Locate(QStringLiteral("Ggubun"), {QStringLiteral("입금")}));
        CustomerDeletion::run(CustomerDeletion::Target::Sale);
        break;
    case Change::SupplierPaymentDeleted:
        ShopFixture::insert(QStringLiteral("SangpumIn"), {{"Ggubun", "결재"},
                                                          {"GDate", "2024-05-12"},
                                                          {"Companycode", 1},
                                                          {"CompanyName", "한빛사료"},
                                                          {"SumPay", 3000.0}});
        ShopFixture::refreshAll();
        // After the refresh the supplier and then the payment are located again, so that
        // deleteLedgerRow takes SangpumIn No=2 and not the purchase No=1.
        QVERIFY(dm.DbCompany->Locate(QStringLiteral("Code"), {1}));
        QVERIFY(dm.DbSangpumIn->Locate(QStringLiteral("Ggubun"), {QStringLiteral("결재")}));
        QVERIFY(SupplierAccounts::deleteLedgerRow());
        break;
    // One call that must give two rows, the customer's sale first and the customer himself second.
    case Change::CustomerDeleted:
        CustomerDeletion::run(CustomerDeletion::Target::Customer);
        break;
    case Change::Renumbered:
        // The row expected for this keeps the key No=1 and shows the number itself as the change,
        // from Gono=00012 to Gono=00099.
        QCOMPARE(CustomerRenumber::change(QLatin1String(SalesFixture::Gono), QStringLiteral("00099")),
                 CustomerRenumber::Result::Changed);
        break;
    case Change::TotalsCorrected:
        edit(*dm.DbGomast, QStringLiteral("MiPay"), 0.0);
        break;
    // Uses the position stockTheShop left: with supplier 1 chosen, his only ledger row is the
    // purchase.
    case Change::PurchaseDeleted:
        QVERIFY(SupplierAccounts::deleteLedgerRow());
        break;
    case Change::PurchaseCorrected:
        // Su goes from 4 to 3 and SumPay is left alone, so the record names Su and nothing else.
        edit(*dm.DbSangpumIn, QStringLiteral("Su"), 3);
        break;
    case Change::CashEntryDeleted:
        // The entry is found by its date and handed over by its No2, not by the position of
        // DbAccount.
        QVERIFY(CashBook::deleteEntry(
            ShopFixture::scalar(QStringLiteral("SELECT No2 FROM Account WHERE GDate = '2024-05-09'"))
                .toLongLong()));
        break;
    case Change::CashEntryCorrected:
        dm.DbAccount->Refresh();
        QVERIFY(dm.DbAccount->Locate(QStringLiteral("GDate"), {QStringLiteral("2024-05-09")}));
        // The row is left in edit and postEntry finishes it, so this case covers the cash book's
        // own way of posting instead of a plain Post. Inpay falls from 7000 to 700.
        dm.DbAccount->Edit();
        (*dm.DbAccount)[QStringLiteral("Inpay")].SetAsFloat(700);
        CashBook::postEntry(*dm.DbAccount, QStringLiteral("2024-05-09"));
        break;
    case Change::CashPeriodDeleted:
        // Both entries lie within May. They are recorded as one row for the whole period, not one
        // row per entry.
        CashBook::deletePeriod(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"));
        break;
    case Change::PriceCorrected:
        QVERIFY(dm.DbSangpum->Locate(QStringLiteral("SangpumCode"), {1}));
        edit(*dm.DbSangpum, QStringLiteral("OutPay"), 9000.0);
        break;
    case Change::StockCorrected:
        QVERIFY(dm.DbSangpum->Locate(QStringLiteral("SangpumCode"), {1}));
        // Stock set by hand is a correction and is recorded as Jaego=5 to Jaego=2; stock lowered
        // by a booking, as in the NewSale case, is not.
        edit(*dm.DbSangpum, QStringLiteral("Jaego"), 2.0);
        break;
    case Change::OperatorAdded:
        // The new operator is Num=3 after the master and 직원. Passwd is set here too, but the row
        // expected in the record holds dName and Level alone.
        dm.DbUserList->Append();
        (*dm.DbUserList)[QStringLiteral("dName")].SetAsString(QStringLiteral("알바"));
        (*dm.DbUserList)[QStringLiteral("Passwd")].SetAsString(QStringLiteral("$argon2id$other"));
        (*dm.DbUserList)[QStringLiteral("Level")].SetAsString(QStringLiteral("기능제한"));
        dm.DbUserList->Post();
        break;
    case Change::OperatorChanged:
        QVERIFY(dm.DbUserList->Locate(QStringLiteral("dName"), {QStringLiteral("직원")}));
        // Two fields change in one post and must give one row. Level shows its old and new value;
        // Passwd is merely marked as changed, and on the after side only.
        dm.DbUserList->Edit();
        (*dm.DbUserList)[QStringLiteral("Level")].SetAsString(QStringLiteral("제한없음"));
        (*dm.DbUserList)[QStringLiteral("Passwd")].SetAsString(QStringLiteral("$argon2id$changed"));
        dm.DbUserList->Post();
        break;
    case Change::OperatorDeleted:
        QVERIFY(dm.DbUserList->Locate(QStringLiteral("dName"), {QStringLiteral("직원")}));
        dm.DbUserList->Delete();
        break;
    // The braces give booking a scope of its own; without them the later case labels would jump
    // past its initialization, which C++ does not allow.
    case Change::NewSale: {
        Booking booking(PostingRules::Screen::ProductSale, PayKind::Cash, Today);
        booking.appendRow(*dm.DbSangpumOut, {.price = 1000, .received = 1000},
                          {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                           {QStringLiteral("SangpumCode"), 1},
                           {QStringLiteral("Su"), 1}});
        // The sale also touches the stock, a field that is recorded when corrected by hand. The
        // empty list expected for this case shows that a booking does not count as such a
        // correction.
        booking.lowerStock(1, 1);
        booking.post();
        break;
    }
    case Change::CustomerNameChanged:
        // Same table and same way of posting as TotalsCorrected, but a field the record takes no
        // notice of.
        edit(*dm.DbGomast, QStringLiteral("Name"), QStringLiteral("김영수"));
        break;
    case Change::ProductNameChanged:
        QVERIFY(dm.DbSangpum->Locate(QStringLiteral("SangpumCode"), {1}));
        // The counterpart of PriceCorrected and StockCorrected: a post to the same product row
        // that must leave the record empty.
        edit(*dm.DbSangpum, QStringLiteral("SangPumName"), QStringLiteral("사료 2kg"));
        break;
    }
}

// Every row as "kind|table|key|before|after".
QStringList recorded() {
    QStringList rows;
    for (const ChangeRecord::Entry& e : ChangeRecord::rows({}))
        rows << QStringList{e.kind, e.table, e.key, e.before, e.after}.join(u'|');
    return rows;
}

// Shared by both programs, so the test can expect this same number of rows from either counter.
constexpr int WritesPerProgram = 60;

// One price correction, as the product screen posts it: the change and its record in one transaction.
void correctPrice(double price) {
    // Works on the product the table stands on; the caller has to choose it beforehand.
    TTable& products = *TDm::current().DbSangpum;
    // Takes in the post and the record row it causes. A guard that goes out of scope without
    // commit() takes both back.
    TransactionGuard guard;
    edit(products, QStringLiteral("OutPay"), price);
    guard.commit();
}

// This test program started again as another counter of the shop: corrects prices as fast as it can.
int correctAsSecondProgram(const QString& home) {
    // The first function names the counter, under which the test later counts these rows; the
    // second does the writing. The result becomes the exit code of this process, see main.
    return SecondProgram::run(
        home, [] { ChangeRecord::setCounter(QStringLiteral("카운터2")); },
        [] {
            // Posts prices 2000 to 2059, while the first program posts 5000 to 5059 and both
            // products start at 1000, so no post repeats the price before it.
            for (int i = 0; i < WritesPerProgram; ++i)
                correctPrice(2000 + i);
        });
}
} // namespace

// Lets QTest keep a Change in a data column and QFETCH take it out again. The macro has to stand
// at global scope, hence after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Change)

class TestChangeRecord : public QObject {
    Q_OBJECT
private slots:
    void eachChangeIsRecorded_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("rows");
        // The sale from stockTheShop written out in full, as a deletion records it. Two cases
        // share it: deleting the booking alone and deleting the customer with his bookings.
        const QString sale = QStringLiteral(
            "No=1; Gono=00012; Name=김철수; Ggubun=판매; GDate=2024-05-10; GMonth=; SangpumCode=1; Barcode=; "
            "SangpumName=; Su=2; Danga=; PayGubun=현금; OutPay=20000; InPay=20000; MiPay=; BonusPoint=; "
            "Damdang=; Bigo=");
        QTest::newRow("booking corrected")
            << Change::BookingCorrected << QStringList{"거래 수정|SangpumOut|No=1|OutPay=20000|OutPay=15000"};
        // The closing bar belongs to the empty after part: a deleted row has nothing after it.
        QTest::newRow("booking deleted")
            << Change::BookingDeleted << QStringList{"거래 삭제|SangpumOut|No=1|" + sale + "|"};
        QTest::newRow("customer's payment deleted")
            << Change::PaymentDeleted
            << QStringList{
                   "입금 삭제|SangpumOut|No=2|No=2; Gono=00012; Name=김철수; Ggubun=입금; GDate=2024-05-12; "
                   "GMonth=; SangpumCode=; Barcode=; SangpumName=; Su=; Danga=; PayGubun=; OutPay=; "
                   "InPay=5000; MiPay=; BonusPoint=; Damdang=; Bigo=|"};
        QTest::newRow("payment to the supplier deleted")
            << Change::SupplierPaymentDeleted
            << QStringList{
                   "지급 삭제|SangpumIn|No=2|No=2; Ggubun=결재; GDate=2024-05-12; GMonth=; Companycode=1; "
                   "CompanyName=한빛사료; SangpumCode=; BarCode=; SangpumName=; Su=; Danga=; "
                   "SumPay=3000; Bigo=|"};
        // The customer's bookings go with him, each recorded, then the customer.
        QTest::newRow("customer deleted")
            << Change::CustomerDeleted
            << QStringList{"거래 삭제|SangpumOut|No=1|" + sale + "|",
                           "고객 삭제|Gomast|No=1|Gono=00012; Name=김철수; Incount=3; Outpay=100000; "
                           "MiPay=50000; BonusJanPay=8000|"};
        // The key is the row's No, which stays the same through the change; the customer's number
        // is the value that changes.
        QTest::newRow("renumbered") << Change::Renumbered
                                    << QStringList{"고객번호 변경|Gomast|No=1|Gono=00012|Gono=00099"};
        QTest::newRow("totals corrected by hand")
            << Change::TotalsCorrected << QStringList{"고객 합계 수정|Gomast|No=1|MiPay=50000|MiPay=0"};
        QTest::newRow("purchase deleted")
            << Change::PurchaseDeleted
            << QStringList{
                   "매입 삭제|SangpumIn|No=1|No=1; Ggubun=매입; GDate=2024-05-02; GMonth=; "
                   "Companycode=1; CompanyName=한빛사료; SangpumCode=1; BarCode=; SangpumName=; Su=4; "
                   "Danga=5000; SumPay=20000; Bigo=|"};
        QTest::newRow("purchase corrected")
            << Change::PurchaseCorrected << QStringList{"매입 수정|SangpumIn|No=1|Su=4|Su=3"};
        QTest::newRow("cash entry deleted")
            << Change::CashEntryDeleted
            << QStringList{"출납 삭제|Account|No=2|No=2; No2=2; GDate=2024-05-09; GaejungCode=0001; "
                           "GaejungName=매출; InOutText=판매; Inpay=7000; Outpay=0; Janpay=|"};
        QTest::newRow("cash entry corrected")
            << Change::CashEntryCorrected << QStringList{"출납 수정|Account|No=2|Inpay=7000|Inpay=700"};
        // The key is the period instead of a row number. Before holds the number of entries and
        // their sums, 30000 + 7000 = 37000; after holds the amount carried over in their place.
        QTest::newRow("cash book period deleted")
            << Change::CashPeriodDeleted
            << QStringList{"출납 기간 삭제|Account|2024-05-01~2024-05-31|행=2; Inpay=37000; Outpay=0|"
                           "이월 Inpay=37000; Outpay=0"};
        // Products are keyed by SangpumCode, whereas the bookings, purchases and cash entries
        // above use No.
        QTest::newRow("price corrected")
            << Change::PriceCorrected
            << QStringList{"상품 수정|Sangpum|SangpumCode=1|OutPay=10000|OutPay=9000"};
        QTest::newRow("stock corrected")
            << Change::StockCorrected << QStringList{"상품 수정|Sangpum|SangpumCode=1|Jaego=5|Jaego=2"};
        // Two bars in a row: an added operator has no values before.
        QTest::newRow("operator added")
            << Change::OperatorAdded << QStringList{"작업자 추가|UserList|Num=3||dName=알바; Level=기능제한"};
        // The password hash itself never goes into the record, only that it changed.
        QTest::newRow("operator changed")
            << Change::OperatorChanged
            << QStringList{"작업자 수정|UserList|Num=2|Level=기능제한|Level=제한없음; Passwd=(바뀜)"};
        QTest::newRow("operator deleted")
            << Change::OperatorDeleted
            << QStringList{"작업자 삭제|UserList|Num=2|Num=2; dName=직원; Level=기능제한|"};
        // An empty list demands that the record stay empty, not merely that some kind be absent
        // from it.
        QTest::newRow("new sale: nothing") << Change::NewSale << QStringList{};
        QTest::newRow("customer's name: nothing") << Change::CustomerNameChanged << QStringList{};
        QTest::newRow("product's name: nothing") << Change::ProductNameChanged << QStringList{};
    }
    // Stocks a shop, makes one change and compares the whole record, so a row too many fails as
    // surely as a missing one. Afterwards the stamp, operator, counter and kind of the rows are
    // checked, then the chain.
    void eachChangeIsRecorded() {
        QFETCH(Change, change);
        QFETCH(QStringList, rows);
        SalesFixture shop;
        // Inserted before stockTheShop so that the master gets Num=1 and the operators after him
        // the numbers 2 and 3 that the expected rows name.
        ShopFixture::insert(QStringLiteral("UserList"),
                            {{"dName", "마스터"}, {"Passwd", "$argon2id$m"}, {"Level", "제한없음"}});
        stockTheShop();
        // Stocking the shop must not record anything, or the comparison after make() would count
        // rows the change did not cause.
        QCOMPARE(recorded(), QStringList{});
        ChangeRecord::setOperator(QStringLiteral("마스터"));
        ChangeRecord::setCounter(QStringLiteral("카운터1"));
        make(change);
        QCOMPARE(recorded(), rows);
        // For the three cases that record nothing this loop has no rows to go through; the
        // comparison above has already settled them.
        for (const ChangeRecord::Entry& e : ChangeRecord::rows({})) {
            QCOMPARE(e.stamp, QStringLiteral("2024-05-17 10:30:00"));
            QCOMPARE(e.operatorName, QStringLiteral("마스터"));
            QCOMPARE(e.counter, QStringLiteral("카운터1"));
            QVERIFY2(ChangeRecord::kinds().contains(e.kind),
                     qPrintable(e.kind)); // the screen's filter offers it
        }
        // Zero means that no row breaks the chain; any other result is the No of the first row
        // that does.
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
    }

    void aRolledBackChangeLeavesNoRow_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("rows"); // what the same change records once it goes through
        // Refusing the customer's own delete strikes late: his sale goes first and is recorded
        // first, so that row has to vanish as well. Once allowed, the same call records two rows,
        // sale and customer.
        QTest::newRow("customer delete, its totals row refused") << Change::CustomerDeleted << "Gomast"
                                                                 << "DELETE" << 2;
        QTest::newRow("cash entry delete, the delete refused") << Change::CashEntryDeleted << "Account"
                                                               << "DELETE" << 1;
        // The refused write is not the ledger row's own delete but the update of the supplier that
        // goes with it, so a failure beside the deleted row must undo its record too.
        QTest::newRow("ledger delete, the supplier's balance refused") << Change::PurchaseDeleted << "Company"
                                                                       << "UPDATE" << 1;
    }
    // Makes the change twice on one shop, first with a write refused and then with writes allowed.
    // The first try must throw and leave the record empty, the second must record its usual number
    // of rows.
    void aRolledBackChangeLeavesNoRow() {
        QFETCH(Change, change);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(int, rows);
        SalesFixture shop;
        stockTheShop();
        ShopFixture::failWritesTo(table, event);
        QVERIFY_THROWS_EXCEPTION(StoreError, make(change));
        ShopFixture::allowWrites();
        QCOMPARE(recorded(), QStringList{});
        // Works without stocking the shop again only if the failed try left the data and the table
        // positions usable.
        make(change);
        QCOMPARE(recorded().size(), rows);
    }

    // Each case holds SQL run on a record of five rows, and the No that firstMismatch must then
    // return, with 0 for an unbroken chain.
    void theChainNamesTheFirstRowThatDoesNotFit_data() {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<int>("first");
        QTest::newRow("untouched") << QString() << 0;
        // Row 3 was written with OutPay=3000. Its stored hash no longer fits the new text, so the
        // row itself is named.
        QTest::newRow("amount lowered") << "UPDATE ChangeLog SET Before = 'OutPay=1' WHERE No = 3" << 3;
        QTest::newRow("operator changed") << "UPDATE ChangeLog SET Operator = '마스터' WHERE No = 2" << 2;
        // The removed row cannot be named any more. Row 3 was hashed onto row 2 and now follows
        // row 1, so 3 is the first that does not fit.
        QTest::newRow("row removed") << "DELETE FROM ChangeLog WHERE No = 2" << 3;
        // Row 2 now comes first, but its hash was made with that of row 1, so the chain does not
        // pass for one that starts there.
        QTest::newRow("first row removed") << "DELETE FROM ChangeLog WHERE No = 1" << 2;
        // Number 102 is a parking place, so that no two rows hold the same No on the way.
        // Afterwards the former row 3 stands at No 2, and that is where the chain first breaks.
        QTest::newRow("rows swapped") << "UPDATE ChangeLog SET No = 102 WHERE No = 2; "
                                         "UPDATE ChangeLog SET No = 2 WHERE No = 3; "
                                         "UPDATE ChangeLog SET No = 3 WHERE No = 102"
                                      << 2;
    }
    void theChainNamesTheFirstRowThatDoesNotFit() {
        QFETCH(QString, tampering);
        QFETCH(int, first);
        ShopFixture shop;
        ChangeRecord::setOperator(QStringLiteral("직원"));
        for (int i = 1; i <= 5; ++i)
            ChangeRecord::write(QStringLiteral("거래 수정"), QStringLiteral("SangpumOut"),
                                QStringLiteral("No=%1").arg(i), QStringLiteral("OutPay=%1").arg(i * 1000),
                                QStringLiteral("OutPay=0"));
        // The statements run one by one, split at semicolon and blank, so a value inside them must
        // not contain that pair. The untouched case has an empty string and runs nothing.
        for (const QString& statement : tampering.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            ShopFixture::sql(statement);
        QCOMPARE(ChangeRecord::firstMismatch(), qint64(first));
    }

    // Whoever changes a row and gives it the hash its new values make still breaks the chain at the row
    // after it.
    void aRowHashedAnewBreaksTheNext() {
        ShopFixture shop;
        for (int i = 1; i <= 3; ++i)
            ChangeRecord::write(QStringLiteral("출납 삭제"), QStringLiteral("Account"),
                                QStringLiteral("No=%1").arg(i), QStringLiteral("Inpay=%1").arg(i * 1000));
        QList<ChangeRecord::Entry> rows = ChangeRecord::rows({});
        rows[1].before = QStringLiteral("Inpay=10");
        // rows[1] is No 2. Its new hash is made from the hash of row 1 and fits, but row 3 was
        // hashed onto the old hash of row 2, so 3 is reported.
        ShopFixture::sql(QStringLiteral("UPDATE ChangeLog SET Before = ?, Hash = ? WHERE No = 2"),
                         {rows[1].before, ChangeRecord::hashOf(rows[0].hash, rows[1])});
        QCOMPARE(ChangeRecord::firstMismatch(), 3);
    }

    // Writes four rows over three days and asks for them by No. The filter's parts are first day,
    // last day, operator and kind in that order; an empty part sets no limit.
    void filterByPeriodOperatorAndKind() {
        ShopFixture shop;
        // Sets the clock and the operator before writing, since write() takes neither as an
        // argument.
        const auto at = [](int day, const char* who, const char* kind) {
            Clock::setNow(QDateTime(QDate(2024, 5, day), QTime(9, 0)));
            ChangeRecord::setOperator(QString::fromUtf8(who));
            ChangeRecord::write(QString::fromUtf8(kind));
        };
        at(1, "마스터", "로그인");
        at(2, "직원", "로그인");
        at(2, "직원", "거래 삭제");
        at(3, "직원", "로그오프");
        const auto nos = [](const ChangeRecord::Filter& f) {
            QList<qint64> result;
            for (const ChangeRecord::Entry& e : ChangeRecord::rows(f))
                result << e.no;
            return result;
        };
        QCOMPARE(nos({}), (QList<qint64>{1, 2, 3, 4}));
        // Both days are included: first and last day alike still find the two rows stamped at 9:00
        // that day.
        QCOMPARE(nos({"2024-05-02", "2024-05-02", {}, {}}), (QList<qint64>{2, 3}));
        QCOMPARE(nos({{}, {}, "직원", {}}), (QList<qint64>{2, 3, 4}));
        QCOMPARE(nos({{}, {}, {}, "로그인"}), (QList<qint64>{1, 2}));
        // The parts must all hold at once: the first day and the operator leave rows 2, 3 and 4,
        // and the kind leaves 4 alone.
        QCOMPARE(nos({"2024-05-02", {}, "직원", "로그오프"}), (QList<qint64>{4}));
        // 직원 wrote three of the rows but is listed once.
        QCOMPARE(ChangeRecord::operators(), (QStringList{"마스터", "직원"}));
    }

    // A shop that was made before the record had it: the next start makes it, and it records.
    void anOlderShopGetsTheRecordAtStart() {
        ShopFixture shop;
        ShopFixture::sql(QStringLiteral("DROP TABLE ChangeLog"));
        DatabaseSetup setup;
        // Both steps run on a shop that already has its other tables, with just ChangeLog gone.
        // The write after them fails if neither brings the table back.
        setup.create();
        setup.upgrade();
        ChangeRecord::write(QStringLiteral("로그인"));
        QCOMPARE(recorded(), QStringList{"로그인||||"});
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
    }

    // Two counters correct prices at the same time: every row is there once and the chain holds, rows of
    // both interleaved.
    void twoProgramsRecordAtOnce() {
        SalesFixture shop;
        SalesFixture::addProduct(1, QStringLiteral("881"), QStringLiteral("사료"), 1000, 500);
        SalesFixture::addProduct(2, QStringLiteral("882"), QStringLiteral("간식"), 1000, 500);
        // correctPrice edits the current product, so this program is put on product 2 before its
        // loop.
        QVERIFY(Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {2}));
        ChangeRecord::setCounter(QStringLiteral("카운터1"));
        SecondProgram second;
        // The second program gets the fixture's home directory and so works on the same shop. It
        // is started before the loop below so that the two can write side by side.
        QVERIFY(second.start(shop.home.path()));
        for (int i = 0; i < WritesPerProgram; ++i)
            correctPrice(5000 + i);
        QByteArray errors;
        // Waits for the second program, so that the counts below take in what it wrote; its error
        // output becomes the failure message.
        QVERIFY2(second.finish(&errors), errors.constData());
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM ChangeLog WHERE Counter = '카운터1'"))
                .toInt(),
            WritesPerProgram);
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM ChangeLog WHERE Counter = '카운터2'"))
                .toInt(),
            WritesPerProgram);
        // Two rows linked to the same predecessor would break the chain. That it holds shows that
        // reading the last hash and adding the next row were not split by the other program.
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A home is given only to the process that twoProgramsRecordAtOnce starts. That process must
    // turn off here and not run the tests, or it would start further programs in its turn.
    const QString home = SecondProgram::home();
    if (!home.isEmpty())
        return correctAsSecondProgram(home);
    return runOnBothEngines<TestChangeRecord>(argc, argv);
}
#include "tst_ChangeRecord.moc"
