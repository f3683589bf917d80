// Running totals changed in the database itself: relative to what is stored when the update runs, with
// missing values taken as 0 or as an empty date, and the table object showing the stored row afterwards.
#include "store/Dm.h"
#include "store/RunningTotals.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QVariant stored(const char* field, const char* gono = "00002") {
    return DatabaseFixture::scalar(
        QStringLiteral("SELECT \"%1\" FROM Gomast WHERE Gono = ?").arg(QLatin1String(field)),
        {QLatin1String(gono)});
}
} // namespace

class TestRunningTotals : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    std::unique_ptr<TTable> m_gomast;

private slots:
    void initTestCase() { m_store = std::make_unique<DatabaseFixture>(); }
    void cleanupTestCase() { m_store.reset(); }
    void init() {
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Sangpum"));
        // Rows written by plain SQL: customer 00002 has no totals at all (NULL), 00001 and 00003 have some.
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, Incount, LastDate) VALUES "
                           "('00001', 'A', 100, 2, '2024-05-10'), ('00002', 'B', NULL, NULL, NULL), "
                           "('00003', 'C', 300, 1, '2024-05-17')"));
        m_gomast = std::make_unique<TTable>(QStringLiteral("Gomast"));
        m_gomast->SetIndexFieldNames(QStringLiteral("Gono"));
        m_gomast->Open();
        QVERIFY(m_gomast->FindKey({QStringLiteral("00002")}));
    }
    void cleanup() { m_gomast.reset(); }

    // The visit rule's two parts on stored dates: an empty, missing or blank date is before every date.
    void dateRule_data() {
        QTest::addColumn<QVariant>("lastDate");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("incount");
        QTest::addColumn<QString>("lastAfter");
        QTest::newRow("missing") << QVariant() << "2024-05-17" << 1.0 << "2024-05-17";
        QTest::newRow("empty") << QVariant(QString()) << "2024-05-17" << 1.0 << "2024-05-17";
        QTest::newRow("blank") << QVariant(QStringLiteral("    ")) << "2024-05-17" << 1.0 << "2024-05-17";
        QTest::newRow("earlier") << QVariant(QStringLiteral("2024-05-10")) << "2024-05-17" << 1.0
                                 << "2024-05-17";
        QTest::newRow("same day") << QVariant(QStringLiteral("2024-05-17")) << "2024-05-17" << 0.0
                                  << "2024-05-17";
        QTest::newRow("later") << QVariant(QStringLiteral("2024-05-20")) << "2024-05-17" << 0.0
                               << "2024-05-20";
    }
    void dateRule() {
        QFETCH(QVariant, lastDate);
        QFETCH(QString, date);
        QFETCH(double, incount);
        QFETCH(QString, lastAfter);
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET LastDate = ? WHERE Gono = '00002'"),
                             {lastDate});
        m_gomast->Refresh();
        RunningTotals(*m_gomast)
            .addIfBefore(QStringLiteral("Incount"), 1, QStringLiteral("LastDate"), date)
            .raiseDate(QStringLiteral("LastDate"), date)
            .apply();
        QCOMPARE(stored("Incount").toDouble(), incount);
        QCOMPARE(stored("LastDate").toString().trimmed(), lastAfter);
    }

    // What another program wrote after the table object read the row stays; the object then shows it.
    void changesTheStoredValueAndReReadsTheRow() {
        QCOMPARE(m_gomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), 0.0);
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Outpay = 500 WHERE Gono = '00002'"));
        QSignalSpy scrolled(m_gomast.get(), &TDataSet::afterScroll);
        const int changed = RunningTotals(*m_gomast)
                                .add(QStringLiteral("Outpay"), 250)
                                .add(QStringLiteral("MiPay"), -40) // NULL counts as 0
                                .apply();
        QCOMPARE(changed, 1);
        QCOMPARE(stored("Outpay").toDouble(), 750.0);
        QCOMPARE(stored("MiPay").toDouble(), -40.0);
        QCOMPARE(m_gomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), 750.0);
        QCOMPARE(m_gomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00002"));
        QCOMPARE(m_gomast->State(), DataSetState::Browse);
        QVERIFY(scrolled.count() >= 1);
        // The other rows are untouched, and the position and count are still right.
        QCOMPARE(stored("Outpay", "00001").toDouble(), 100.0);
        QCOMPARE(stored("Outpay", "00003").toDouble(), 300.0);
        QCOMPARE(m_gomast->RecNo(), 2);
        QCOMPARE(m_gomast->RecordCount(), 3);
    }

    // A row being edited is stored first, as posting it would; the totals are added to what it stored.
    void rowBeingEditedIsPostedFirst() {
        m_gomast->Edit();
        m_gomast->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("B2"));
        m_gomast->FieldByName(QStringLiteral("Outpay")).SetAsFloat(10);
        RunningTotals(*m_gomast).add(QStringLiteral("Outpay"), 5).apply();
        QCOMPARE(stored("Name").toString(), QStringLiteral("B2"));
        QCOMPARE(stored("Outpay").toDouble(), 15.0);
        QCOMPARE(m_gomast->State(), DataSetState::Browse);
    }

    // By key: a product by its code, the stock read as a whole number first; a missing product changes
    // nothing and the table object stays on its row.
    void byKeyWithWholeNumbers() {
        TTable products(QStringLiteral("Sangpum"));
        products.Open();
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Sangpum (SangpumCode, SangPumName, Jaego) VALUES "
                                            "(1, 'a', 4.4), (2, 'b', 7)"));
        products.Refresh();
        products.First();
        QCOMPARE(RunningTotals(products, QStringLiteral("SangpumCode"), 1)
                     .addToWhole(QStringLiteral("Jaego"), 3)
                     .apply(),
                 1);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Jaego FROM Sangpum WHERE SangpumCode = 1"))
                     .toDouble(),
                 7.0);
        QCOMPARE(products.FieldByName(QStringLiteral("Jaego")).AsFloat(), 7.0);
        QCOMPARE(
            RunningTotals(products, QStringLiteral("SangpumCode"), 9).add(QStringLiteral("Jaego"), 3).apply(),
            0);
        QCOMPARE(products.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 1);
    }

    void refusesWhatItCannotDo() {
        // A field the table does not have never reaches the SQL.
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 RunningTotals(*m_gomast).add(QStringLiteral("Outpay\" = 0 --"), 1));
        QVERIFY_THROWS_EXCEPTION(
            StoreError,
            RunningTotals(*m_gomast).add(QStringLiteral("Outpay"), 1).add(QStringLiteral("outpay"), 2));
        // Nothing to change: no write at all.
        const qint64 before = SqlStatement::totalChanges();
        QCOMPARE(RunningTotals(*m_gomast).add(QStringLiteral("Outpay"), 0).apply(), 0);
        QCOMPARE(SqlStatement::totalChanges(), before);
        // No current row.
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        m_gomast->Refresh();
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 RunningTotals(*m_gomast).add(QStringLiteral("Outpay"), 1).apply());
    }

    // Inside a group the change is rolled back with it, and the table object shows the stored value again.
    void rolledBackWithItsGroup() {
        {
            TransactionGuard guard;
            RunningTotals(*m_gomast).add(QStringLiteral("Outpay"), 99).apply();
            QCOMPARE(m_gomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), 99.0);
        }
        QVERIFY(stored("Outpay").isNull());
        QCOMPARE(m_gomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), 0.0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestRunningTotals)
#include "tst_RunningTotals.moc"
