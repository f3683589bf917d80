/*
 * Checks that the running balance stored with cash book entries stays right through adding,
 * editing, deleting and failed writes. Entries go in through the shared Dm->DbAccount table and
 * CashBook::postEntry, then come back by SQL as lines of text. Those lines are compared with fixed
 * values or with balances summed afresh. Each test creates its ShopFixture before touching Dm or
 * the table. Write failures are provoked in the database, to show that a failed operation leaves
 * the stored book unchanged.
 */
#include "cashbook/CashBook.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "support/ShopFixture.h"

#include <QtTest>

namespace {

// Amounts default to zero. Dates are year-month-day text, so sorting them as text also sorts them
// by time.
struct Entry {
    QString date;
    QString code;
    double income = 0;
    double expense = 0;
};

// Adds an entry the way the entry dialog does: through the shared table object and the cash book rule.
void add(const Entry& e) {
    // The date isn't set as a field here but handed to postEntry, which also stores the record:
    // there is no separate Post().
    TTable& account = *Dm->DbAccount;
    account.Append();
    account[QStringLiteral("GaejungCode")].SetAsString(e.code);
    account[QStringLiteral("GaejungName")].SetAsString(e.code == u"0001" ? QStringLiteral("매출")
                                                                         : QStringLiteral("경비"));
    account[QStringLiteral("InOutText")].SetAsString(QStringLiteral("내역 ") + e.date);
    account[QStringLiteral("Inpay")].SetAsFloat(e.income);
    account[QStringLiteral("Outpay")].SetAsFloat(e.expense);
    CashBook::postEntry(account, e.date);
}

// Every entry in book order as "date income expense balance".
QStringList book() {
    // No decides the order within one day. The casts give amounts without decimals, and the single
    // spaces let balancesRecomputed() split a line back into its four parts.
    return ShopFixture::column(QStringLiteral(
        "SELECT GDate || ' ' || CAST(Inpay AS INTEGER) || ' ' || CAST(Outpay AS INTEGER) || ' ' || "
        "CAST(Janpay AS INTEGER) FROM Account ORDER BY GDate, No"));
}

// The balances each entry must carry: the running sum in book order.
QStringList balancesRecomputed() {
    QStringList rows;
    double balance = 0;
    for (const QString& row : book()) {
        const QStringList f = row.split(u' ');
        // Uses income and expense and ignores the stored balance in f[3], so a wrong stored
        // balance can't hide itself. A first line "2024-05-01 0 3000 -3000" gives 0 - 3000 =
        // -3000, and an income of 50000 after it gives 47000.
        balance += f[1].toDouble() - f[2].toDouble();
        // The conversion to qint64 prints plain digits, as the SQL cast does, so the lines can be
        // compared as text.
        rows << QStringLiteral("%1 %2 %3 %4").arg(f[0], f[1], f[2]).arg(qint64(balance));
    }
    return rows;
}

} // namespace

class TestCashBook : public QObject {
    Q_OBJECT
private slots:
    void entriesOfOneDayKeepTheirOrder() {
        ShopFixture shop;
        add({"2024-05-01", "0001", 20000, 0});
        add({"2024-05-01", "0002", 0, 5000});
        add({"2024-05-01", "0002", 0, 1000});
        QCOMPARE(book(), (QStringList{"2024-05-01 20000 0 20000", "2024-05-01 0 5000 15000",
                                      "2024-05-01 0 1000 14000"}));
        // CASE has no ELSE, so an entry whose No2 differs from No gives NULL instead of 1 and
        // breaks the comparison.
        QCOMPARE(ShopFixture::column(
                     QStringLiteral("SELECT CASE WHEN CAST(No2 AS INTEGER) = No THEN 1 END FROM Account")),
                 (QStringList{"1", "1", "1"}));
    }

    void everyWriteKeepsEveryBalanceRight() {
        ShopFixture shop;
        add({"2024-05-03", "0001", 50000, 0});
        add({"2024-05-10", "0002", 0, 7000});
        add({"2024-05-20", "0001", 12000, 0});
        // An entry dated before the others changes every balance after it.
        add({"2024-05-01", "0002", 0, 3000});
        // In date order the balances run -3000, 47000, 40000, 52000. The entry of 1 May was added
        // last but counts first.
        QCOMPARE(book(), balancesRecomputed());
        QCOMPARE(book().last(), QStringLiteral("2024-05-20 12000 0 52000"));

        // Editing moves the entry of 10 May to 25 May with another amount.
        TTable& account = *Dm->DbAccount;
        // Edit() works on the current record, so Locate must have found the entry first.
        QVERIFY(account.Locate(QStringLiteral("GDate"), {QStringLiteral("2024-05-10")}));
        account.Edit();
        account[QStringLiteral("Outpay")].SetAsFloat(9000);
        CashBook::postEntry(account, QStringLiteral("2024-05-25"));
        // With the entry moved, the sums run -3000, 47000, 59000 and, after the 9000 of 25 May,
        // 50000. Balances between the old and the new place must change too.
        QCOMPARE(book(), balancesRecomputed());
        QCOMPARE(book().last(), QStringLiteral("2024-05-25 0 9000 50000"));

        // deleteEntry takes the No2 value, read here from the database because postEntry's caller
        // isn't given it.
        const qint64 first =
            ShopFixture::scalar(QStringLiteral("SELECT No2 FROM Account WHERE GDate = '2024-05-01'"))
                .toLongLong();
        QVERIFY(CashBook::deleteEntry(first));
        // Deleting an entry that is already gone returns false and doesn't throw. The balances
        // after it rise by the removed 3000 just once, from 50000 to 53000.
        QVERIFY(!CashBook::deleteEntry(first));
        QCOMPARE(book(), balancesRecomputed());
        QCOMPARE(book().last(), QStringLiteral("2024-05-25 0 9000 53000"));

        const CashBook::Totals totals =
            CashBook::totals(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-20"));
        // 50000 + 12000. The expense is zero because the 3000 was deleted and the 9000 now lies on
        // 25 May, outside the period.
        QCOMPARE(totals.income, 62000.0);
        QCOMPARE(totals.expense, 0.0);
    }

    void recalculationRepairsBalancesWrittenBehindItsBack() {
        ShopFixture shop;
        add({"2024-05-01", "0001", 1000, 0});
        add({"2024-05-02", "0001", 2000, 0});
        // Plain SQL bypasses CashBook, so the balances stay wrong until recalculate() rebuilds
        // them from the amounts.
        ShopFixture::sql(QStringLiteral("UPDATE Account SET Janpay = 0"));
        CashBook::recalculate();
        QCOMPARE(book(), (QStringList{"2024-05-01 1000 0 1000", "2024-05-02 2000 0 3000"}));
    }

    void periodDeletionCarriesTheSums() {
        ShopFixture shop;
        add({"2024-01-10", "0001", 60000, 0});
        add({"2024-02-10", "0002", 0, 30000});
        add({"2024-03-31", "0001", 40000, 0});
        add({"2024-04-02", "0002", 0, 5000});
        add({"2024-04-20", "0001", 8000, 0});
        // Taken before the deletion: the two April lines with their balances 65000 and 73000.
        const QStringList april = book().mid(3);
        CashBook::deletePeriod(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
        // The three entries are replaced by one of code 0000, dated on the last day of the period:
        // 60000 + 40000 income, 30000 expense, balance 70000. The entry of 31 March is in the sum,
        // so the end date is inclusive.
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT GDate || '|' || GaejungCode || '|' || "
                                                    "GaejungName || '|' || CAST(Inpay AS INTEGER) || '|' "
                                                    "|| CAST(Outpay AS INTEGER) || '|' || InOutText || '|' "
                                                    "|| CAST(Janpay AS INTEGER) FROM Account "
                                                    "WHERE GDate <= '2024-03-31'")),
                 QStringList{"2024-03-31|0000|자료삭제|100000|30000|2024-01-01~2024-03-31|70000"});
        // Because the replacement carries 70000 forward, later balances don't move.
        QCOMPARE(book().mid(1), april);
        QCOMPARE(ShopFixture::scalar(
                     QStringLiteral("SELECT COUNT(*) FROM Account WHERE CAST(No2 AS INTEGER) <> No")),
                 QVariant(0));
    }

    void failedPeriodDeletionLeavesTheBookAsItWas() {
        ShopFixture shop;
        add({"2024-01-10", "0001", 60000, 0});
        add({"2024-02-10", "0002", 0, 30000});
        add({"2024-04-02", "0002", 0, 5000});
        const QStringList before = book();
        // Blocks just the insertion of the summing entry. The deletion of the period's entries
        // must then be undone as well, or their amounts would be lost.
        ShopFixture::failWritesTo(QStringLiteral("Account"), QStringLiteral("INSERT"),
                                  QStringLiteral("NEW.GaejungCode = '0000'"));
        QVERIFY_THROWS_EXCEPTION(
            StoreError, CashBook::deletePeriod(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31")));
        QCOMPARE(book(), before);
        // The shared table must not stay in an insert or edit state after the failure, since later
        // operations use the same object.
        QCOMPARE(Dm->DbAccount->State(), DataSetState::Browse);
    }

    void failedEntryIsStoredOnceOnRetry() {
        ShopFixture shop;
        add({"2024-05-01", "0001", 1000, 0});
        // The new entry is dated before the existing one, whose balance must then be rewritten.
        // Blocking updates of Janpay makes the operation fail although inserting is allowed.
        ShopFixture::failWritesTo(QStringLiteral("Account"), QStringLiteral("UPDATE OF Janpay"));
        QVERIFY_THROWS_EXCEPTION(StoreError, add({"2024-04-01", "0002", 0, 300}));
        QCOMPARE(book(), QStringList{"2024-05-01 1000 0 1000"});
        ShopFixture::allowWrites();
        // Discards whatever record the failed attempt left open in the shared table, so the retry
        // starts from a fresh Append().
        Dm->DbAccount->Cancel();
        add({"2024-04-01", "0002", 0, 300});
        QCOMPARE(book(), (QStringList{"2024-04-01 0 300 -300", "2024-05-01 1000 0 700"}));
    }

    void nextAccountCode_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("none yet") << QStringList{} << "0001";
        // The result follows the highest code, not the last one or the count, and the gap between
        // 0003 and 0009 isn't filled.
        QTest::newRow("after 0009") << QStringList{"0001", "0009", "0003"} << "0010";
        QTest::newRow("other codes ignored") << QStringList{"0004", "AB", ""} << "0005";
        // Codes have four digits, so nothing can follow 9999 and the result is empty.
        QTest::newRow("full") << QStringList{"9999"} << "";
    }

    void nextAccountCode() {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        ShopFixture shop;
        for (const QString& code : codes)
            ShopFixture::insert(QStringLiteral("GAEJUNG"), {{"GaejungCode", code}, {"GaejungName", "계정"}});
        QCOMPARE(CashBook::nextAccountCode(), next);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCashBook)
#include "tst_CashBook.moc"
