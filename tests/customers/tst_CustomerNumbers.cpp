/*
 * Checks how customer numbers are made, looked up, read from card keys and stored. A number's
 * width comes from the settings, and next() pads the following free number to it.
 * CustomerFile::appendCustomer then opens a new record with that number, which stays unsaved until
 * it is posted. In between, another counter may store the same number, so CustomerNumbers::post
 * has to settle the clash. Where a test has a _data slot, Qt Test runs it once for each row given
 * there.
 */
#include "customers/CardBuffer.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerNumbers.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/ShopFixture.h"

#include <QtTest>

class TestCustomerNumbers : public QObject {
    Q_OBJECT
private slots:
    void widthFromSettings_data() {
        QTest::addColumn<QVariant>("readEnd");
        QTest::addColumn<int>("width");
        // Whole numbers from 1 up are taken, also when stored as text. Empty, non-numeric,
        // fractional, zero and negative values fall back to 8, and a value above 16 is cut to 16.
        QTest::newRow("initial 5") << QVariant(5.0) << 5;
        QTest::newRow("8") << QVariant(8.0) << 8;
        QTest::newRow("empty") << QVariant() << 8;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << 8;
        QTest::newRow("digits as text") << QVariant(QStringLiteral("6")) << 6;
        QTest::newRow("fraction") << QVariant(5.5) << 8;
        QTest::newRow("zero") << QVariant(0.0) << 8;
        QTest::newRow("negative") << QVariant(-3.0) << 8;
        QTest::newRow("wider than Gono") << QVariant(20.0) << 16;
    }
    void widthFromSettings() {
        QFETCH(QVariant, readEnd);
        QFETCH(int, width);
        ShopFixture shop;
        // Written by SQL: the settings screen only stores numbers, an older database may hold anything.
        ShopFixture::sql(QStringLiteral("UPDATE Setup SET ReadEnd = ?"), {readEnd});
        // The SQL above does not go through DbSetup, so the table has to be read again before
        // width() can see the new value.
        Dm->DbSetup->Refresh();
        QCOMPARE(CustomerNumbers::width(), width);
    }

    // The number a new customer gets, from the numbers already given.
    void nextNumber_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("next");
        QTest::newRow("first, width 5") << QStringList() << 5 << "00001";
        QTest::newRow("first, width 8") << QStringList() << 8 << "00000001";
        // The highest number counts, whatever the order of the rows: 123 + 1 = 124, padded to
        // eight digits.
        QTest::newRow("after 00000123, width 8") << QStringList{"00000123", "00000007"} << 8 << "00000124";
        // The whole number counts, not its first five characters (which would give 00001, maybe in use).
        QTest::newRow("after 00000123, width 5") << QStringList{"00000123"} << 5 << "00124";
        // The width is a minimum and not a limit, so 99999 + 1 becomes the six-digit 100000.
        QTest::newRow("past the width") << QStringList{"99998", "99999"} << 5 << "100000";
        // Text order puts "99999" after "100000": the next number must still be new.
        QTest::newRow("past the width, again") << QStringList{"99999", "100000"} << 5 << "100001";
        // Numbers that are empty or contain anything but digits are skipped: the highest of 12 and
        // 9 is 12, so 00013 follows.
        QTest::newRow("hand-typed numbers ignored")
            << QStringList{"00012", "A-77", "00009", ""} << 5 << "00013";
        QTest::newRow("only hand-typed numbers") << QStringList{"ABC"} << 5 << "00001";
    }
    void nextNumber() {
        QFETCH(QStringList, existing);
        QFETCH(int, width);
        QFETCH(QString, next);
        ShopFixture shop;
        for (const QString& gono : existing)
            ShopFixture::insert(QStringLiteral("Gomast"), {{QStringLiteral("Gono"), gono}});
        QCOMPARE(CustomerNumbers::next(width), next);
        QVERIFY(!CustomerNumbers::isUsed(next));
    }

    // A run of new customers past 99999 never repeats a number.
    void numbersStayUniquePastTheWidth() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"), {{QStringLiteral("Gono"), QStringLiteral("99998")}});
        // Each customer is posted before the next number is asked for, so every call has to take
        // the previous one into account.
        for (int i = 0; i < 4; ++i) {
            CustomerFile::appendCustomer(CustomerNumbers::next(5), QStringLiteral("고객%1").arg(i));
            Dm->DbGomast->Post();
        }
        // Sorted by No, the order of entry. Sorted by Gono as text, 100000 would come before
        // 99998.
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono FROM Gomast ORDER BY No")),
                 QStringList({"99998", "99999", "100000", "100001", "100002"}));
    }

    void numberTooLongForGono() {
        ShopFixture shop;
        // The highest number that 16 digits can hold. One more would need 17, so next() must throw
        // instead of giving a number that is cut short or already used.
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{QStringLiteral("Gono"), QStringLiteral("9999999999999999")}});
        QVERIFY_THROWS_EXCEPTION(StoreError, CustomerNumbers::next(5));
    }

    void newCustomerInitialValues() {
        ShopFixture shop;
        // Without an argument next() takes the width from the settings. The result 00001 below
        // relies on their initial width of 5.
        CustomerFile::appendCustomer(CustomerNumbers::next(), QStringLiteral("홍길동"));
        Dm->DbGomast->Post();
        TTable& g = *Dm->DbGomast;
        QCOMPARE(g[QStringLiteral("Gono")].AsString(), QStringLiteral("00001"));
        QCOMPARE(g[QStringLiteral("Name")].AsString(), QStringLiteral("홍길동"));
        // A new customer starts with one visit, and today's date is both the first and the last
        // visit.
        QCOMPARE(g[QStringLiteral("Incount")].AsFloat(), 1.0);
        QCOMPARE(g[QStringLiteral("IssueCnt")].AsInteger(), 0);
        QCOMPARE(g[QStringLiteral("Outpay")].AsFloat(), 0.0);
        QCOMPARE(g[QStringLiteral("FirstDate")].AsString(), QStringLiteral("2024-05-17"));
        QCOMPARE(g[QStringLiteral("LastDate")].AsString(), QStringLiteral("2024-05-17"));
        QCOMPARE(g[QStringLiteral("Dmto")].AsString(), QStringLiteral("자택"));
        QCOMPARE(g[QStringLiteral("Dmyn")].AsString(), QStringLiteral("발송함"));
    }

    // The number shown when the entry began was stored meanwhile by another counter: a number the
    // program gave moves on to the next free one; a number typed or read from a card is refused, and the
    // entry stays open to be corrected.
    void aNumberTakenMeanwhileByAnotherCounter_data() {
        QTest::addColumn<bool>("given");
        QTest::newRow("given by the program") << true;
        QTest::newRow("read from a card") << false;
    }
    void aNumberTakenMeanwhileByAnotherCounter() {
        QFETCH(bool, given);
        ShopFixture shop;
        // The number is 00001 in both cases. They differ only in whether next() was called, so the
        // number itself cannot tell post() which rule applies.
        const QString number = given ? CustomerNumbers::next() : QStringLiteral("00001");
        QCOMPARE(number, QStringLiteral("00001"));
        CustomerFile::appendCustomer(number, QStringLiteral("홍길동"));
        // Written behind the data module's back, as another counter's program writes.
        ShopFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '다른 계산대의 고객')"));
        TTable& g = *Dm->DbGomast;
        if (given) {
            // 00001 is taken by now, so post() has to store the record under 00002 without asking.
            CustomerNumbers::post(g);
            QCOMPARE(g[QStringLiteral("Gono")].AsString(), QStringLiteral("00002"));
        } else {
            try {
                CustomerNumbers::post(g);
                QFAIL("a taken card number was stored");
            } catch (const StoreError& e) {
                QCOMPARE(e.message(),
                         QStringLiteral("고객번호 [00001]은(는) 다른 고객이 이미 쓰고 있어 저장하지 "
                                        "못했습니다.\r번호를 확인하세요."));
            }
            // After the refusal the record is still being inserted with its name kept, so only the
            // number has to be corrected.
            QCOMPARE(g.State(), DataSetState::Insert);
            QCOMPARE(g[QStringLiteral("Name")].AsString(), QStringLiteral("홍길동"));
            // Drops the open entry, so that the count below finds only the other counter's
            // customer.
            g.Cancel();
        }
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Gomast WHERE Gono = '00001'")).toInt(),
            1);
        // With a given number both customers are stored; with a card number only the other
        // counter's is.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Gomast")).toInt(), given ? 2 : 1);
    }

    void searchKey_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("key");
        // Blanks around the digits are dropped and the rest is padded with zeros to the width.
        // Longer input is kept whole, and anything that is not a number gives an empty key.
        QTest::newRow("12 at width 5") << "12" << 5 << true << "00012";
        QTest::newRow("blanks around") << " 7 " << 8 << true << "00000007";
        QTest::newRow("longer than the width") << "123456" << 5 << true << "123456";
        QTest::newRow("leading zeros typed") << "0012" << 5 << true << "00012";
        QTest::newRow("not a number") << "12a" << 5 << false << "";
        QTest::newRow("blanks only") << "   " << 5 << false << "";
    }
    void searchKey() {
        QFETCH(QString, typed);
        QFETCH(int, width);
        QFETCH(bool, ok);
        QFETCH(QString, key);
        // Starts as the opposite of the expected value, so the test fails if searchKey never sets
        // it.
        bool valid = !ok;
        QCOMPARE(CustomerNumbers::searchKey(typed, width, &valid), key);
        QCOMPARE(valid, ok);
    }

    void cardNumber_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("readStart");
        QTest::addColumn<int>("readEnd");
        QTest::addColumn<QString>("number");
        const QStringList card{"9", "9", "7", "0", "5", "3", "1", "8", "6", "2"};
        // readStart is a position counted from 1, while readEnd is a number of digits and not an
        // end position: from the third digit of 9970531862, eight digits are 70531862.
        QTest::newRow("from 3, 8 digits") << card << 3 << 8 << "70531862";
        QTest::newRow("from 1, 5 digits") << card << 1 << 5 << "99705";
        // A start below 1 is treated as 1, so four digits give 9970.
        QTest::newRow("start below 1") << card << 0 << 4 << "9970";
        // Asking for more than there is gives what is left: 1234 from position 2 is 234. A start
        // past the last digit gives an empty number.
        QTest::newRow("fewer digits than asked") << QStringList{"1", "2", "3", "4"} << 2 << 8 << "234";
        QTest::newRow("digits end before the start") << QStringList{"1", "2"} << 3 << 8 << "";
        // Other keys are dropped and take up no position, so 1, a, 2, -, 3 reads as 123.
        QTest::newRow("letters are not kept") << QStringList{"1", "a", "2", "-", "3"} << 1 << 5 << "123";
    }
    void cardNumber() {
        QFETCH(QStringList, keys);
        QFETCH(int, readStart);
        QFETCH(int, readEnd);
        QFETCH(QString, number);
        CardBuffer buffer;
        for (const QString& k : keys)
            buffer.add(k);
        QCOMPARE(buffer.take(readStart, readEnd), number);
        QVERIFY(buffer.isEmpty()); // every Enter empties it, whatever was read
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCustomerNumbers)
#include "tst_CustomerNumbers.moc"
