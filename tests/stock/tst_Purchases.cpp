/*
 * Checks how the purchase basket and the supplier accounts move balances, stock and ledger rows,
 * and that deleting a row moves them back. A test fills the basket from the current product, books
 * it for the current supplier, then compares the stored tables and the open datasets in Dm with
 * worked-out figures. Current records are shared state: adding a supplier makes it current, and
 * bookings, payments and deletions act on it. Failing and refused bookings are covered as well,
 * with the demand that they leave no trace.
 */
#include "stock/ItemCatalogue.h"
#include "stock/PurchaseBasket.h"
#include "stock/SupplierAccounts.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/StockFixture.h"

#include <QtTest>

namespace {
// A basket line for the product with this code and quantity, as the purchase screen adds it.
void putInBasket(int product, int quantity) {
    QVERIFY(StockFixture::goToProduct(product));
    QVERIFY(PurchaseBasket::addCurrentProduct());
    // A new basket line starts with quantity 1. setQuantity() changes the current line, which is
    // the one just added.
    if (quantity != 1)
        QVERIFY(PurchaseBasket::setQuantity(quantity));
}

// The four running sums of a supplier: purchases, returns, payments and what is still owed. A
// purchase raises janPay, a return or payment lowers it: 20,000 opening less 4,100 returned leaves
// 15,900.
struct Balances {
    double inPay, banPay, outPay, janPay;
};
// Looks the supplier up by code, so a test can ask about one without making it current first.
Balances balancesOf(int supplier) {
    return {StockFixture::supplierField(supplier, QStringLiteral("InPay")),
            StockFixture::supplierField(supplier, QStringLiteral("BanPay")),
            StockFixture::supplierField(supplier, QStringLiteral("OutPay")),
            StockFixture::supplierField(supplier, QStringLiteral("JanPay"))};
}
// A macro and not a function, because a failing QCOMPARE returns from the function it stands in:
// this way it ends the test itself and reports the test's own line. The double() casts are there
// because QCOMPARE wants both sides of one type.
#define COMPARE_BALANCES(supplier, in, ban, out, jan)                                                        \
    do {                                                                                                     \
        const Balances b = balancesOf(supplier);                                                             \
        QCOMPARE(b.inPay, double(in));                                                                       \
        QCOMPARE(b.banPay, double(ban));                                                                     \
        QCOMPARE(b.outPay, double(out));                                                                     \
        QCOMPARE(b.janPay, double(jan));                                                                     \
    } while (false)

// The ledger row of the current supplier with this kind, made current; false when there is none.
bool goToLedgerRow(const char* kind) {
    // Stops at one matching row, so a test with several rows of a kind has to check which one it
    // got. The kind is a UTF-8 char constant and needs converting before it can match the Korean
    // text.
    return Dm->DbSangpumIn->Locate(QStringLiteral("Ggubun"), {QString::fromUtf8(kind)});
}
} // namespace

class TestPurchases : public QObject {
    Q_OBJECT
private slots:
    void basketLinesTotalAndRemoval() {
        // Each test builds its own fixture first and so starts from empty tables; exact row counts
        // and codes that begin at 1 depend on it.
        StockFixture f;
        // After the name come purchase price, selling price, stock and the flag that ends up in
        // prnstatus.
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 0, true);
        const int toy = StockFixture::addProduct(QStringLiteral("장난감"), 2500, 4000, 0, false);
        putInBasket(feed, 1);
        putInBasket(feed, 1); // the same product twice gives two lines
        putInBasket(toy, 1);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 3);
        // The total uses purchase prices: 1,000 + 1,000 + 2,500 = 4,500.
        QCOMPARE(PurchaseBasket::total(), 4500.0);
        TTable& basket = *Dm->DbSangpumIntmp;
        // The selling price travels with the line although the total does not use it. The basket
        // still stands on the toy, the line added last.
        QCOMPARE(basket[QStringLiteral("SalePay")].AsFloat(), 4000.0);
        QCOMPARE(basket[QStringLiteral("prnstatus")].AsBoolean(), false);
        QCOMPARE(basket[QStringLiteral("BarCode")].AsString(), ItemCatalogue::productBarcode(toy));

        QVERIFY(PurchaseBasket::setQuantity(4)); // the toy line: 4 x 2500
        QCOMPARE(basket[QStringLiteral("SumPay")].AsFloat(), 10000.0);
        // Two feed lines at 1,000 plus the toy line at 10,000.
        QCOMPARE(PurchaseBasket::total(), 12000.0);
        // Removes the current line, still the toy, which leaves the two feed lines.
        QVERIFY(PurchaseBasket::removeLine());
        QCOMPARE(PurchaseBasket::total(), 2000.0);
        PurchaseBasket::empty();
        QVERIFY(PurchaseBasket::isEmpty());
        // With no line to act on, both calls answer false instead of throwing.
        QVERIFY(!PurchaseBasket::removeLine());
        QVERIFY(!PurchaseBasket::setQuantity(3));
        QCOMPARE(PurchaseBasket::total(), 0.0);
    }

    void barcodeLookUp() {
        StockFixture f;
        StockFixture::addProduct(QStringLiteral("사료"));
        const int toy = StockFixture::addProduct(QStringLiteral("장난감"));
        // The empty last argument gives a product without a barcode, the one an empty search text
        // could match by mistake.
        StockFixture::addProduct(QStringLiteral("바코드 없는 상품"), 1000, 1500, 0, false, QString());
        // Starts on another product, so the search has to move the record to succeed.
        QVERIFY(StockFixture::goToProduct(1));
        QVERIFY(PurchaseBasket::findBarcode(ItemCatalogue::productBarcode(toy)));
        QCOMPARE(Dm->DbSangpum->FieldByName(QStringLiteral("SangpumCode")).AsInteger(), toy);
        QVERIFY(!PurchaseBasket::findBarcode(QStringLiteral("8801234567890")));
        QVERIFY(!PurchaseBasket::findBarcode(QString())); // not the product without a barcode
        // Neither failed search moved the current product away from the last hit.
        QCOMPARE(Dm->DbSangpum->FieldByName(QStringLiteral("SangpumCode")).AsInteger(), toy);
    }

    void purchaseThenDeleteItsRow() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 5);
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        putInBasket(feed, 3);
        QVERIFY(PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17")));

        // 3 x 1,000 bought, nothing returned or paid, so the whole 3,000 is owed.
        COMPARE_BALANCES(supplier, 3000, 0, 0, 3000);
        QCOMPARE(StockFixture::stockOf(feed), 8.0);
        QVERIFY(PurchaseBasket::isEmpty());
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 1);
        TTable& ledger = *Dm->DbSangpumIn;
        // The count above reads the table; this one reads the open dataset, which has to show the
        // new row without the test refreshing it.
        QCOMPARE(ledger.RecordCount(), 1);
        QCOMPARE(ledger[QStringLiteral("Ggubun")].AsString(), QStringLiteral("매입"));
        QCOMPARE(ledger[QStringLiteral("GDate")].AsString(), QStringLiteral("2024-05-17"));
        // The month is stored beside the date, as its first seven characters.
        QCOMPARE(ledger[QStringLiteral("GMonth")].AsString(), QStringLiteral("2024-05"));
        QCOMPARE(ledger[QStringLiteral("CompanyName")].AsString(), QStringLiteral("멍멍상사"));
        QCOMPARE(ledger[QStringLiteral("Companycode")].AsInteger(), supplier);
        QCOMPARE(ledger[QStringLiteral("Su")].AsInteger(), 3);
        QCOMPARE(ledger[QStringLiteral("Danga")].AsFloat(), 1000.0);
        QCOMPARE(ledger[QStringLiteral("SumPay")].AsFloat(), 3000.0);
        // The purchase price of the product stays what it was.
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT LastInPay FROM Sangpum")).toDouble(), 1000.0);

        // The booking leaves its new row current, so it can be deleted straight away. Deletion
        // undoes its effect: stock 8 - 3 = 5 and balances back to zero.
        QVERIFY(SupplierAccounts::deleteLedgerRow());
        COMPARE_BALANCES(supplier, 0, 0, 0, 0);
        QCOMPARE(StockFixture::stockOf(feed), 5.0);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 0);
        // The ledger is empty now, and deleting from it answers false.
        QVERIFY(!SupplierAccounts::deleteLedgerRow());
    }

    void returnThenDeleteItsRow() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 10);
        const int shampoo = StockFixture::addProduct(QStringLiteral("샴푸"), 700, 1200, 1);
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"), 20000);
        putInBasket(feed, 2);
        putInBasket(shampoo, 3); // more than the stock: nothing stops it
        QVERIFY(PurchaseBasket::book(PurchaseBasket::Booking::Return, QStringLiteral("2024-05-17")));
        // 2 x 1,000 + 3 x 700 = 4,100 returned, taken off the opening 20,000.
        COMPARE_BALANCES(supplier, 0, 4100, 0, 15900);
        QCOMPARE(StockFixture::stockOf(feed), 8.0);
        // 1 - 3 = -2: stock may go below zero.
        QCOMPARE(StockFixture::stockOf(shampoo), -2.0);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn"), QStringLiteral("Ggubun = '반품'")), 2);

        QVERIFY(goToLedgerRow(SupplierAccounts::Return));
        // Both rows are returns, so the name confirms that the feed row is the one about to go.
        QCOMPARE(Dm->DbSangpumIn->FieldByName(QStringLiteral("SangpumName")).AsString(),
                 QStringLiteral("사료"));
        QVERIFY(SupplierAccounts::deleteLedgerRow());
        // Only the feed's 2,000 is undone: 4,100 - 2,000 = 2,100 returned and 15,900 + 2,000 =
        // 17,900 owed. The shampoo stock stays at -2.
        COMPARE_BALANCES(supplier, 0, 2100, 0, 17900);
        QCOMPARE(StockFixture::stockOf(feed), 10.0);
        QCOMPARE(StockFixture::stockOf(shampoo), -2.0);
    }

    // The stock is taken as a whole number before the quantity moves it.
    void stockIsCountedInWholeUnits() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 2);
        StockFixture::sql(QStringLiteral("UPDATE Sangpum SET Jaego = 2.25"));
        // The SQL above changed the table behind the open dataset, which would otherwise still
        // hold the old stock.
        Dm->DbSangpum->Refresh();
        StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        putInBasket(feed, 1);
        PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17"));
        // 2.25 counts as 2, and 2 + 1 = 3; adding to the fraction would give 3.25.
        QCOMPARE(StockFixture::stockOf(feed), 3.0);
    }

    void paymentThenDeleteItsRow() {
        StockFixture f;
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"), 12000);
        QVERIFY(SupplierAccounts::beginPayment());
        // The ledger stays in insert state between beginPayment() and applyPayment() or
        // cancelPayment(), which is why the calls come in pairs.
        QCOMPARE(Dm->DbSangpumIn->State(), DataSetState::Insert);
        SupplierAccounts::applyPayment(QStringLiteral("2024-05-20"), 5000);
        COMPARE_BALANCES(supplier, 0, 0, 5000, 7000);
        TTable& ledger = *Dm->DbSangpumIn;
        QCOMPARE(ledger.RecordCount(), 1);
        QCOMPARE(ledger[QStringLiteral("Ggubun")].AsString(), QStringLiteral("결재"));
        // A payment has no product: quantity and unit price are 0 and the amount stands in SumPay
        // alone, so it cannot be worked out as quantity times price.
        QCOMPARE(ledger[QStringLiteral("Su")].AsInteger(), 0);
        QCOMPARE(ledger[QStringLiteral("Danga")].AsFloat(), 0.0);
        QCOMPARE(ledger[QStringLiteral("SumPay")].AsFloat(), 5000.0);
        QCOMPARE(ledger[QStringLiteral("GMonth")].AsString(), QStringLiteral("2024-05"));
        QCOMPARE(ledger[QStringLiteral("CompanyName")].AsString(), QStringLiteral("멍멍상사"));

        QVERIFY(SupplierAccounts::deleteLedgerRow());
        // Deleting the payment takes 5,000 off the paid sum and puts it back on the debt: 7,000 +
        // 5,000.
        COMPARE_BALANCES(supplier, 0, 0, 0, 12000);
    }

    void paymentWithABadDateStoresNothing() {
        StockFixture f;
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"), 12000);
        SupplierAccounts::beginPayment();
        // 30 February is well formed but no real day, so a check of the pattern alone would let it
        // through.
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 SupplierAccounts::applyPayment(QStringLiteral("2024-02-30"), 5000));
        // Drops the row that beginPayment() opened, after which neither the balances nor the
        // ledger show the attempt.
        SupplierAccounts::cancelPayment();
        COMPARE_BALANCES(supplier, 0, 0, 0, 12000);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 0);
    }

    void deletingASupplierKeepsTheStock() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 0);
        const int first = StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        putInBasket(feed, 4);
        PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17"));
        // Adding the second supplier makes it current, so the next booking goes to it and not to
        // the first.
        const int second = StockFixture::addSupplier(QStringLiteral("야옹유통"));
        putInBasket(feed, 1);
        PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-18"));
        QCOMPARE(StockFixture::stockOf(feed), 5.0);

        QVERIFY(StockFixture::goToSupplier(first));
        // The ledger dataset follows the current supplier: one row of the two in the table.
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 1);
        QVERIFY(SupplierAccounts::deleteSupplier());
        QCOMPARE(StockFixture::count(QStringLiteral("Company")), 1);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn"), QStringLiteral("Companycode = ?"), {first}),
                 0);
        QCOMPARE(
            StockFixture::count(QStringLiteral("SangpumIn"), QStringLiteral("Companycode = ?"), {second}), 1);
        // 4 + 1 = 5 as before. Deleting a supplier removes its rows without giving their
        // quantities back, unlike deleteLedgerRow().
        QCOMPARE(StockFixture::stockOf(feed), 5.0);
        // The next supplier does not take the deleted one's code (its old report rows would join it).
        QCOMPARE(StockFixture::addSupplier(QStringLiteral("새 거래처")), 3);
    }

    // A booking that fails half-way leaves balances, stock, ledger and basket exactly as they were.
    void bookingIsAllOrNothing() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 5);
        const int bad = StockFixture::addProduct(QStringLiteral("불량"), 500, 900, 5);
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"), 100);
        putInBasket(feed, 2);
        putInBasket(bad, 1);
        // Lets the insert of one product's ledger row fail. The feed line was put in the basket
        // first, so there is a good line that must not survive the failure either.
        StockFixture::failWritesTo(QStringLiteral("SangpumIn"), QStringLiteral("INSERT"),
                                   QStringLiteral("NEW.SangpumName = '불량'"));
        QVERIFY_THROWS_EXCEPTION(StoreError, PurchaseBasket::book(PurchaseBasket::Booking::Purchase,
                                                                  QStringLiteral("2024-05-17")));
        COMPARE_BALANCES(supplier, 0, 0, 0, 100);
        QCOMPARE(StockFixture::stockOf(feed), 5.0);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 0);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 2);
        // From here on the open datasets are checked, not the tables: after the rollback they have
        // to show the old values and must not be left in an edit.
        QCOMPARE(Dm->DbSangpumIntmp->RecordCount(), 2);
        QCOMPARE(Dm->DbCompany->FieldByName(QStringLiteral("JanPay")).AsFloat(), 100.0);
        QCOMPARE(Dm->DbCompany->State(), DataSetState::Browse);
    }

    void emptyBasketOrNoSupplierBooksNothing() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"));
        // The first call has neither a basket line nor a supplier; the second has a line but still
        // no supplier. Both answer false without an exception.
        QVERIFY(!PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17")));
        putInBasket(feed, 1);
        QVERIFY(!PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17")));
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 0);
        QCOMPARE(StockFixture::stockOf(feed), 0.0);
    }

    // A ledger row whose product was deleted is booked and deleted without any stock change.
    void rowsOfADeletedProduct() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 0);
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        putInBasket(feed, 2);
        QVERIFY(StockFixture::goToProduct(feed));
        // The basket line was made before this and carries its own copy of the product's data, so
        // it can still be booked.
        ItemCatalogue::deleteCurrent(ItemCatalogue::Kind::Sangpum);
        QVERIFY(PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17")));
        const int next = StockFixture::addProduct(QStringLiteral("새 상품"), 1000, 1500, 7);
        // If the new product took over the deleted one's code, deleting the ledger row would pull
        // 2 from its stock and leave 5 instead of 7.
        QVERIFY(next != feed);
        QVERIFY(SupplierAccounts::deleteLedgerRow());
        COMPARE_BALANCES(supplier, 0, 0, 0, 0);
        QCOMPARE(StockFixture::stockOf(next), 7.0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestPurchases)
#include "tst_Purchases.moc"
