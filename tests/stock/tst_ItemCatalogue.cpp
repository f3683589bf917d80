/*
 * Checks how catalogue items get codes, barcodes and starting values, how staff numbers are kept
 * unique, and how a product is found by name. The helpers take the path of the dialogs: appendItem
 * opens a row in a shared table, fields are set on it, and ItemCatalogue::post stores it.
 * Automatic codes rest on CodeCounter, whose record in the database outlives deleted items and
 * restarts, while staff codes are typed in. Each test that stores something builds its own
 * StockFixture, so numbering begins again at 1.
 */
#include "stock/CodeCounter.h"
#include "stock/ItemCatalogue.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/StockFixture.h"

#include <QtTest>

using Kind = ItemCatalogue::Kind;
// Lets a Kind be stored in a QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(ItemCatalogue::Kind)

namespace {
// Adds an item of an automatically numbered catalogue with a name, as its dialog would.
int addItem(Kind kind, const QString& name) {
    ItemCatalogue::appendItem(kind);
    TTable& t = *ItemCatalogue::table(kind);
    // The code is there as soon as the row is appended. It is read before post, so the result is
    // the code offered at that time, even if post has to move the item to another one.
    const int code = t[ItemCatalogue::codeField(kind)].AsInteger();
    // Whatever is not one of the first three kinds is taken as a care fee, so this helper must not
    // be used for staff, who have addStaff.
    const char* nameField = kind == Kind::Sangpum       ? "SangPumName"
                            : kind == Kind::Style       ? "StyleName"
                            : kind == Kind::ClinicStyle ? "ClinicName"
                                                        : "CareName";
    t[QLatin1String(nameField)].SetAsString(name);
    ItemCatalogue::post(kind);
    return code;
}

// Staff rows get no automatic code, so the caller supplies one. If it is taken, post throws a
// StoreError and the row stays open until the caller cancels it.
void addStaff(const QString& code, const QString& name) {
    ItemCatalogue::appendItem(Kind::Damdang);
    TTable& t = *Dm->DbDamdang;
    t[QStringLiteral("code")].SetAsString(code);
    t[QStringLiteral("Name")].SetAsString(name);
    ItemCatalogue::post(Kind::Damdang);
}
} // namespace

class TestItemCatalogue : public QObject {
    Q_OBJECT
private slots:
    // A barcode is 880, the code filled up to nine digits, and an EAN check digit. For code 42 the
    // twelve digits 880000000042, weighted 1 and 3 in turn, add up to 42, so the check digit is 8.
    // A code of ten digits does not fit and gives an empty text.
    void productBarcode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("barcode");
        QTest::newRow("1") << 1 << "8800000000015";
        QTest::newRow("42") << 42 << "8800000000428";
        QTest::newRow("250") << 250 << "8800000002507";
        QTest::newRow("largest") << 999999999 << "8809999999997";
        QTest::newRow("too long") << 1000000000 << "";
    }
    void productBarcode() {
        QFETCH(int, code);
        QFETCH(QString, barcode);
        QCOMPARE(ItemCatalogue::productBarcode(code), barcode);
    }

    // The four catalogues that number themselves; staff are left out because their codes are
    // typed. The test of a code taken by another counter uses the same rows.
    void automaticCodes_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("products") << Kind::Sangpum;
        QTest::newRow("grooming") << Kind::Style;
        QTest::newRow("treatments") << Kind::ClinicStyle;
        QTest::newRow("care fees") << Kind::CarePay;
    }
    // 1, 2, 3 ... and after the newest item is deleted the next one does not take its code, also after
    // the program is started again.
    void automaticCodes() {
        QFETCH(Kind, kind);
        StockFixture f;
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(addItem(kind, QStringLiteral("품목%1").arg(i)), i);
        TTable& t = *ItemCatalogue::table(kind);
        QVERIFY(t.Locate(ItemCatalogue::codeField(kind), {5}));
        // Deleting the highest code is the hard case: counting on from the largest code still in
        // the table would hand out 5 again.
        QVERIFY(ItemCatalogue::deleteCurrent(kind));
        QCOMPARE(addItem(kind, QStringLiteral("새 품목")), 6);
        QVERIFY(t.Locate(ItemCatalogue::codeField(kind), {6}));
        QVERIFY(ItemCatalogue::deleteCurrent(kind));

        // Dropping the data module loses what it held in memory, so the 7 below has to come from
        // the database. The reference t belongs to the old module and must not be used from here
        // on.
        f.dm.reset();
        f.dm = TDm::create();
        QCOMPARE(addItem(kind, QStringLiteral("다시 시작한 뒤")), 7);
        // Seven items were added and two deleted, which leaves 5. The cast from Kind to Catalogue
        // works as long as both enumerations number the catalogues alike.
        QCOMPARE(StockFixture::count(CodeCounter::table(CodeCounter::Catalogue(int(kind)))), 5);
    }

    // The fault this guards against: the new product took the deleted one's code and barcode, and the
    // old product's sales then moved the new product's stock.
    void deletedProductsCodeAndBarcodeStayRetired() {
        StockFixture f;
        StockFixture::addProduct(QStringLiteral("사료"));
        const int treat = StockFixture::addProduct(QStringLiteral("간식"));
        QCOMPARE(treat, 2);
        QVERIFY(StockFixture::goToProduct(treat));
        ItemCatalogue::deleteCurrent(Kind::Sangpum);
        const int next = StockFixture::addProduct(QStringLiteral("장난감"));
        QCOMPARE(next, 3);
        // Code 3 also gives a barcode of its own, so neither code nor barcode of the deleted
        // product comes back.
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT BarCode FROM Sangpum WHERE SangpumCode = 3"))
                     .toString(),
                 QStringLiteral("8800000000039"));
        QCOMPARE(StockFixture::count(QStringLiteral("Sangpum"), QStringLiteral("SangpumCode = 2")), 0);
    }

    // A shop whose database has no counter yet (an older one, a restored archive) starts above every code
    // its rows still refer to.
    void olderDatabaseStartsAboveReferencedCodes() {
        StockFixture f;
        StockFixture::addProduct(QStringLiteral("사료"));
        StockFixture::sql(QStringLiteral("DROP TABLE CodeCounter"));
        // The sale names product 17, although the product table holds nothing but code 1.
        StockFixture::sql(
            QStringLiteral("INSERT INTO SangpumOut (Gono, Ggubun, GDate, SangpumCode, SangpumName, "
                           "Su) VALUES ('001', '판매', '2023-01-02', 17, '지운 상품', 1)"));
        // The missing counter is set up again on demand. It starts from the larger of 1 and 17, so
        // the next code is 18.
        QCOMPARE(CodeCounter::next(CodeCounter::Catalogue::Sangpum), 18);
        StockFixture::sql(QStringLiteral("INSERT INTO Inout (Gono, GDate, Code, SiSulName) "
                                         "VALUES ('001', '2023-01-02', 9, '지운 미용')"));
        // The grooming row was added after the counter table had come back and is still taken into
        // account: each catalogue finds its start when it is first asked, here 9 + 1.
        QCOMPARE(CodeCounter::next(CodeCounter::Catalogue::Style), 10);
    }

    // Another counter stored an item under the code this one showed when its entry began: the item entered
    // here is stored under the next free code, and no code is held by two items.
    void aCodeTakenMeanwhileByAnotherCounterGivesTheNextFree_data() { automaticCodes_data(); }
    void aCodeTakenMeanwhileByAnotherCounterGivesTheNextFree() {
        QFETCH(Kind, kind);
        StockFixture f;
        QCOMPARE(addItem(kind, QStringLiteral("첫 품목")), 1);
        ItemCatalogue::appendItem(kind);
        TTable& t = *ItemCatalogue::table(kind);
        const QString field = ItemCatalogue::codeField(kind);
        // Code 2 is shown but not yet taken, which leaves room for the other counter to store it
        // first.
        QCOMPARE(t[field].AsInteger(), 2);
        const QString table = CodeCounter::table(CodeCounter::Catalogue(int(kind)));
        // Plain SQL plays the other counter: it stores an item under code 2 and moves the record
        // on, past the row that is open here.
        StockFixture::sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (2)").arg(table, field));
        StockFixture::sql(QStringLiteral("UPDATE CodeCounter SET LastCode = 2 WHERE TableName = ?"), {table});
        // Storing finds code 2 in use and moves this row to 3, without an error and without
        // touching the other item.
        ItemCatalogue::post(kind);
        QCOMPARE(t[field].AsInteger(), 3);
        QCOMPARE(
            StockFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 2").arg(table, field))
                .toInt(),
            1);
        // The record follows the code really used, which is why the next item gets 4 and not 3.
        QCOMPARE(CodeCounter::recorded(CodeCounter::Catalogue(int(kind))), 3);
        QCOMPARE(addItem(kind, QStringLiteral("다음 품목")), 4);
    }

    // An add that is cancelled gives nothing away: the next add offers the same code.
    void cancelledAddKeepsTheCode() {
        StockFixture f;
        ItemCatalogue::appendItem(Kind::Style);
        QCOMPARE(Dm->DbStyle->FieldByName(QStringLiteral("Code")).AsInteger(), 1);
        // The record moves on when an item is stored, not when its entry begins, so cancelling
        // leaves code 1 free.
        Dm->DbStyle->Cancel();
        QCOMPARE(addItem(Kind::Style, QStringLiteral("목욕")), 1);
    }

    void newItemsStartingValues() {
        StockFixture f;
        ItemCatalogue::appendItem(Kind::Sangpum);
        TTable& p = *Dm->DbSangpum;
        QCOMPARE(p.State(), DataSetState::Insert);
        QCOMPARE(p[QStringLiteral("prnstatus")].AsBoolean(), false);
        // Comparing the raw value tells a stored 0 from a null, which AsFloat could hide.
        QCOMPARE(p[QStringLiteral("Jaego")].Value(), QVariant(0.0));
        QCOMPARE(p[QStringLiteral("Jukjung")].Value(), QVariant(0.0));
        // The open row is dropped, as this test is about starting values and stores nothing.
        p.Cancel();
        ItemCatalogue::appendItem(Kind::Style);
        QCOMPARE(Dm->DbStyle->FieldByName(QStringLiteral("OutPay")).Value(), QVariant(0.0));
        Dm->DbStyle->Cancel();
        ItemCatalogue::appendItem(Kind::Damdang);
        QCOMPARE(Dm->DbDamdang->FieldByName(QStringLiteral("Status")).Value(), QVariant(false));
        // The code stays empty, because the user has to type the staff number.
        QVERIFY(Dm->DbDamdang->FieldByName(QStringLiteral("code")).AsString().isEmpty());
        Dm->DbDamdang->Cancel();
    }

    void staffCodeMustBeFree() {
        StockFixture f;
        addStaff(QStringLiteral("100"), QStringLiteral("김미용"));
        addStaff(QStringLiteral("101"), QStringLiteral("이수의"));
        try {
            addStaff(QStringLiteral("100"), QStringLiteral("박중복"));
            // Reached when no exception came. A failure here is not a StoreError, so the handler
            // below cannot swallow it.
            QFAIL("a second staff member with code 100 was stored");
        } catch (const StoreError& error) {
            QCOMPARE(error.message(), QStringLiteral("사원번호가 중복되었습니다."));
        }
        // The row is still being entered, so the dialog can stay open with it.
        QCOMPARE(Dm->DbDamdang->State(), DataSetState::Insert);
        Dm->DbDamdang->Cancel();
        QCOMPARE(StockFixture::count(QStringLiteral("Damdang")), 2);
        QCOMPARE(StockFixture::count(QStringLiteral("Damdang"), QStringLiteral("code = '100'")), 1);

        // Changing a staff member keeps his own code; taking another's is refused.
        QVERIFY(Dm->DbDamdang->Locate(QStringLiteral("code"), {QStringLiteral("101")}));
        // Only the telephone number changes, so the check for duplicates must not count the row's
        // own code 101 against it.
        Dm->DbDamdang->Edit();
        Dm->DbDamdang->FieldByName(QStringLiteral("Tel")).SetAsString(QStringLiteral("02-123-4567"));
        ItemCatalogue::post(Kind::Damdang);
        Dm->DbDamdang->Edit();
        Dm->DbDamdang->FieldByName(QStringLiteral("code")).SetAsString(QStringLiteral("100"));
        // The second edit takes the colleague's code 100 and is refused. The row is cancelled
        // afterwards, and the query below reads the database to show that 101 is still stored.
        QVERIFY_THROWS_EXCEPTION(StoreError, ItemCatalogue::post(Kind::Damdang));
        Dm->DbDamdang->Cancel();
        QCOMPARE(
            StockFixture::scalar(QStringLiteral("SELECT code FROM Damdang WHERE Name = '이수의'")).toString(),
            QStringLiteral("101"));
    }

    // In name order the products are 간식, 사료, 샴푸. A text that matches no name leads to the next one
    // after it, so 나 lands on 사료; past the end the last name is taken.
    void findProductByName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "간식"
                               << "간식";
        QTest::newRow("prefix") << "샴"
                                << "샴푸";
        QTest::newRow("between") << "나"
                                 << "사료";
        QTest::newRow("after every name: the last") << "힣힣"
                                                    << "샴푸";
    }
    void findProductByName() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        StockFixture f;
        // The names are entered out of order, so a right answer depends on the sorting and not on
        // the order of entry.
        for (const char* name : {"샴푸", "간식", "사료"})
            StockFixture::addProduct(QString::fromUtf8(name));
        ItemCatalogue::findProduct(typed);
        QCOMPARE(Dm->DbSangpum->FieldByName(QStringLiteral("SangPumName")).AsString(), found);
        // The search leaves the table on its name index, so the list stays sorted by name
        // afterwards.
        QCOMPARE(Dm->DbSangpum->IndexName(), QStringLiteral("ISANGPUMNAME"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestItemCatalogue)
#include "tst_ItemCatalogue.moc"
