/*
 * Runs against PostgreSQL and checks how commits of other connections reach the open data sets of
 * this one. A case fills Gomast, opens a table or query with its grid model, writes through
 * sqlElsewhere or OtherCounter, and then lets the event loop run until ChangeFeed has signalled
 * and the data set has refreshed. The cases share one database, which init empties before each,
 * and a feed that is started afresh there. Spies are set up after the case's own opening and
 * moving, so that they count only what the other counter caused.
 */
#include "forms/GridBinding.h"
#include "store/ChangeFeed.h"
#include "store/DataSetModel.h"
#include "store/DatabaseSetup.h"
#include "store/Query.h"
#include "store/ServerSchema.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"
#include "support/OtherCounter.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <atomic>
#include <thread>

// Several counters on one server database: what another counter commits reaches this counter's open
// tables and grids, once per burst, without moving the user off his row or touching the row he edits.
class TestChangeFeed : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // The model is built on the raw pointer of the table, so it is declared after it and goes
    // first on destruction, with the database last of all.
    std::unique_ptr<TTable> m_customers;
    std::unique_ptr<DataSetModel> m_model;

    // Pads the number to five digits, so 42 becomes "00042" and text order equals number order up
    // to 99999.
    static QString gono(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

    // Customers 00001 .. n named 손님n, written on this counter.
    static void fill(int customers) {
        // One statement writes all rows, which keeps even the 20000 rows of the large case quick.
        // The name takes the number unpadded: row 3 is 00003 with the name 손님3.
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) SELECT lpad(g::text, 5, '0'), "
                           "'손님' || g, 0 FROM generate_series(1, ?) g"),
            {customers});
    }
    // Opens by the IGONO index, so rows stand in Gono order and, right after fill, record number n
    // is customer n.
    void openCustomers() {
        m_customers = std::make_unique<TTable>(QStringLiteral("Gomast"));
        m_customers->SetIndexName(QStringLiteral("IGONO"));
        m_customers->Open();
        m_model = std::make_unique<DataSetModel>(m_customers.get());
    }
    QString current() const { return m_customers->FieldByName(QStringLiteral("Gono")).AsString(); }
    // Asks the model as a view would, which may make it read a window; the counts of fetched
    // windows depend on when this is called.
    QString shown(int row, const char* field) const {
        return m_model->index(row, m_model->columnOf(QLatin1String(field))).data().toString();
    }
    // What the grid shows, as "Gono Name" per row.
    QStringList shownRows() const {
        QStringList rows;
        for (int r = 0; r < m_model->rowCount(); ++r)
            rows << shown(r, "Gono") + u' ' + shown(r, "Name");
        return rows;
    }
    // Runs the event loop long enough for any notification to have been delivered.
    static void settle() { QTest::qWait(2 * ChangeFeed::CoalesceMs); }

private slots:
    // The engine has to be chosen before the fixture is built, since the fixture makes the
    // database on it.
    void initTestCase() {
        DatabaseFixture::setEngine(DatabaseFixture::Engine::Postgres);
        m_store = std::make_unique<DatabaseFixture>();
    }
    // The database outlives the single case, so the rows left by the last one are removed first
    // and only then does listening start.
    void init() {
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Pet"));
        // Listening afresh: nothing another case caused is still on its way.
        ChangeFeed::instance().start();
        QVERIFY(ChangeFeed::instance().listening());
    }
    // The model goes before the table it points to.
    void cleanup() {
        m_model.reset();
        m_customers.reset();
    }
    void cleanupTestCase() { m_store.reset(); }

    // Compares two answers for each table of the catalogue: whether the server has a trigger on it
    // and whether ChangeFeed says it announces it. SangpumInTmp is one that must not be announced.
    void everyShopTableNotifiesAlsoAfterAnUpgrade() {
        for (const TableDef& table : Catalogue::tables())
            QVERIFY2(ServerSchema::hasChangeTrigger(table.name) == ChangeFeed::announces(table.name),
                     qPrintable(table.name));
        QVERIFY(!ChangeFeed::announces(QStringLiteral("SangpumInTmp")));
        // A database made before the counters told each other of changes gets its triggers at the next start.
        DatabaseFixture::sql(QStringLiteral("DROP FUNCTION nuvik_notify_change() CASCADE"));
        // CASCADE took the triggers away along with the function they call; this confirms it, so
        // that the check after the upgrade proves they were made again.
        QVERIFY(!ServerSchema::hasChangeTrigger(QStringLiteral("Gomast")));
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        for (const TableDef& table : Catalogue::tables())
            QVERIFY2(ServerSchema::hasChangeTrigger(table.name) == ChangeFeed::announces(table.name),
                     qPrintable(table.name));
        // Having a trigger is not enough: a write from elsewhere must also arrive as one signal
        // that names the table. The name is lowered before comparing, so its letter case does not
        // matter.
        QSignalSpy changed(&ChangeFeed::instance(), &ChangeFeed::tableChanged);
        QCOMPARE(DatabaseFixture::sqlElsewhere(
                     QStringLiteral("INSERT INTO Pet (Gono, PetName) VALUES ('1', 'a')")),
                 QString());
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString().toLower(), QStringLiteral("pet"));
    }

    // Each row gives the record number to stand on, the other counter's SQL, then the Gono and
    // record number expected afterwards and the full contents of the grid.
    void anotherCountersChangeShowsOnTheSameRow_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("stays");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QStringList>("rows");
        const QString insert =
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) VALUES ('%1', '새손님', 0)");
        // The place is kept by key, not by number: a row put in front moves 00003 from record 3 to
        // record 4.
        QTest::newRow("new row before the current one")
            << 3 << insert.arg(QStringLiteral("00000")) << "00003" << 4
            << QStringList{"00000 새손님", "00001 손님1", "00002 손님2",
                           "00003 손님3",  "00004 손님4", "00005 손님5"};
        QTest::newRow("new row after it") << 3 << insert.arg(QStringLiteral("00009")) << "00003" << 3
                                          << QStringList{"00001 손님1", "00002 손님2", "00003 손님3",
                                                         "00004 손님4", "00005 손님5", "00009 새손님"};
        QTest::newRow("current row changed")
            << 3 << QStringLiteral("UPDATE Gomast SET Name = '바뀜' WHERE Gono = '00003'") << "00003" << 3
            << QStringList{"00001 손님1", "00002 손님2", "00003 바뀜", "00004 손님4", "00005 손님5"};
        QTest::newRow("row before deleted")
            << 3 << QStringLiteral("DELETE FROM Gomast WHERE Gono = '00001'") << "00003" << 2
            << QStringList{"00002 손님2", "00003 손님3", "00004 손님4", "00005 손님5"};
        // The row that followed moves up into the gap, so the record number stays 3 while the
        // customer becomes 00004.
        QTest::newRow("current row deleted: the next one")
            << 3 << QStringLiteral("DELETE FROM Gomast WHERE Gono = '00003'") << "00004" << 3
            << QStringList{"00001 손님1", "00002 손님2", "00004 손님4", "00005 손님5"};
        // Nothing follows the last row, so the cursor steps back from 5 to 4.
        QTest::newRow("last row deleted while on it: the one before")
            << 5 << QStringLiteral("DELETE FROM Gomast WHERE Gono = '00005'") << "00004" << 4
            << QStringList{"00001 손님1", "00002 손님2", "00003 손님3", "00004 손님4"};
        // An empty table has record number 0 and an empty current value.
        QTest::newRow("every row deleted")
            << 3 << QStringLiteral("DELETE FROM Gomast") << "" << 0 << QStringList{};
    }
    void anotherCountersChangeShowsOnTheSameRow() {
        QFETCH(int, at);
        QFETCH(QString, sql);
        QFETCH(QString, stays);
        QFETCH(int, recNo);
        QFETCH(QStringList, rows);
        fill(5);
        openCustomers();
        m_customers->SetRecNo(at);
        // Without this read there would be no cached count that the refresh could fail to renew.
        QCOMPARE(m_customers->RecordCount(), 5); // counted and cached before the other counter writes
        QCOMPARE(m_model->rowCount(), 5);
        QSignalSpy refreshed(m_customers.get(), &TDataSet::dataChanged);
        QCOMPARE(DatabaseFixture::sqlElsewhere(sql), QString());
        // Waits in the event loop, without which no notification is handled, and returns once the
        // count is 1.
        QTRY_COMPARE(refreshed.count(), 1);
        QCOMPARE(shownRows(), rows);
        QCOMPARE(m_customers->RecordCount(), int(rows.size()));
        QCOMPARE(current(), stays);
        QCOMPARE(m_customers->RecNo(), recNo);
        // Grid rows count from zero and records from one. With no rows left there is no cell to
        // compare.
        if (!rows.isEmpty())
            QCOMPARE(shown(recNo - 1, "Gono"), stays);
    }

    void editedRowIsKeptUntilPostedOrCancelled_data() {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("stored");
        QTest::newRow("cancelled: the other counter's name") << false << QStringLiteral("다른 계산대");
        QTest::newRow("posted: the user's name") << true << QStringLiteral("입력 중");
    }
    // A refresh in the middle of an edit would throw away what the user typed. The case changes
    // the edited row and adds a row before it from elsewhere, checks that the edit stands, and
    // then ends it either way.
    void editedRowIsKeptUntilPostedOrCancelled() {
        QFETCH(bool, post);
        QFETCH(QString, stored);
        fill(5);
        openCustomers();
        m_customers->SetRecNo(2);
        m_customers->Edit();
        m_customers->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("입력 중"));
        // The grid already shows the typed text, though nothing has been posted.
        QCOMPARE(shownRows(),
                 (QStringList{"00001 손님1", "00002 입력 중", "00003 손님3", "00004 손님4", "00005 손님5"}));
        QSignalSpy changed(&ChangeFeed::instance(), &ChangeFeed::tableChanged);
        // Both statements touch Gomast and are sent together; one signal is expected for the two.
        QCOMPARE(DatabaseFixture::sqlElsewhere(
                     QStringLiteral("UPDATE Gomast SET Name = '다른 계산대' WHERE Gono = '00002'; "
                                    "INSERT INTO Gomast (Gono, Name, Nai) VALUES ('00000', '새손님', 0)")),
                 QString());
        QTRY_COMPARE(changed.count(), 1);
        // The user's typing stays in front of him, on the same row.
        QCOMPARE(m_customers->State(), DataSetState::Edit);
        QCOMPARE(m_customers->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("입력 중"));
        QCOMPARE(current(), QStringLiteral("00002"));
        // The edited row still stands in the second grid row although 00000 now sorts before it;
        // the grid is not rearranged until the edit ends.
        QCOMPARE(shown(1, "Name"), QStringLiteral("입력 중"));
        QCOMPARE(m_customers->RecordCount(), 6); // the count is not kept from before
        // Waits past the first signal, so that a refresh arriving late would show up as a lost
        // edit state.
        settle();
        QCOMPARE(m_customers->State(), DataSetState::Edit);
        // Leaving the edit lets the held-back refresh through. Posting writes the user's name over
        // the other counter's, while cancelling brings the other counter's name into view.
        post ? m_customers->Post() : m_customers->Cancel();
        QTRY_COMPARE(shownRows(), (QStringList{"00000 새손님", "00001 손님1", "00002 " + stored,
                                               "00003 손님3", "00004 손님4", "00005 손님5"}));
        QCOMPARE(current(), QStringLiteral("00002"));
        // With 00000 in front, customer 00002 is now the third record.
        QCOMPARE(m_customers->RecNo(), 3);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Name FROM Gomast WHERE Gono = '00002'"))
                     .toString(),
                 stored);
    }

    void queryGridRunsAgainWhenItCostsAWindow_data() {
        QTest::addColumn<int>("customers");
        QTest::addColumn<bool>("windowed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refreshed");
        const QString customers = QStringLiteral("SELECT Gono, Name FROM Gomast ORDER BY Gono");
        // What decides is the cost of running again: 600 rows are read again when windowed, but
        // not when they were copied whole, while a copied result of 5 rows is small enough.
        QTest::newRow("windowed") << 600 << true << customers << true;
        QTest::newRow("held in memory") << 5 << false << customers << true;
        QTest::newRow("large copied result: kept as opened") << 600 << false << customers << false;
        // The word Gomast stands in this query only as a text value, so a search of the SQL for
        // the table's name must not take it for a use of the table.
        QTest::newRow("another table")
            << 5 << false << QStringLiteral("SELECT Gono, PetName FROM Pet WHERE Gono <> 'Gomast'") << false;
    }
    void queryGridRunsAgainWhenItCostsAWindow() {
        QFETCH(int, customers);
        QFETCH(bool, windowed);
        QFETCH(QString, sql);
        QFETCH(bool, refreshed);
        fill(customers);
        TQuery query;
        query.SetSQL(sql);
        query.SetWindowed(windowed);
        query.Open();
        QTableView view;
        // Binding the view ties the query to a grid; the model is later asked for its row count
        // through this binding.
        GridBinding* grid = GridBinding::bind(&view, &query);
        query.SetRecNo(3);
        const int rows = query.RecordCount();
        // Set up after the first Open, so it counts only runs caused by the change.
        QSignalSpy opened(&query, &TDataSet::afterOpen);
        QCOMPARE(DatabaseFixture::sqlElsewhere(
                     QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) VALUES ('00000', '새손님', 0)")),
                 QString());
        if (refreshed)
            QTRY_COMPARE(query.RecordCount(), rows + 1);
        // In the rows that expect no refresh there is nothing to wait for, so time is given for a
        // wrong one to appear; in the others, a second run would be caught.
        settle();
        QCOMPARE(opened.count(), refreshed ? 1 : 0);
        QCOMPARE(query.RecordCount(), rows + (refreshed ? 1 : 0));
        QCOMPARE(grid->model()->rowCount(), query.RecordCount());
        // Record 3 was customer 00003 and is 00002 after the insert of 00000, but the number
        // stays. The Pet query has no rows and stays at 0, which the view shows as row -1, no
        // current cell.
        QCOMPARE(query.RecNo(), rows ? 3 : 0); // a query's rows have no key: the place is kept by number
        QCOMPARE(view.currentIndex().row(), query.RecNo() - 1);
    }

    // PostgreSQL delivers notifications at commit and drops them on rollback, so neither an open
    // nor an undone transaction may cause a signal.
    void halfDoneWorkOfAnotherCounterIsNotSeen() {
        fill(3);
        openCustomers();
        QSignalSpy changed(&ChangeFeed::instance(), &ChangeFeed::tableChanged);
        OtherCounter other;
        other.exec(QStringLiteral("BEGIN"));
        other.exec(QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) VALUES ('00009', '롤백', 0)"));
        settle();
        QCOMPARE(changed.count(), 0);
        other.exec(QStringLiteral("ROLLBACK"));
        settle();
        QCOMPARE(changed.count(), 0);
        other.exec(QStringLiteral("BEGIN"));
        other.exec(QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) VALUES ('00009', '커밋', 0)"));
        other.exec(QStringLiteral("UPDATE Gomast SET Outpay = Outpay + 1000 WHERE Gono = '00001'"));
        settle();
        QCOMPARE(m_model->rowCount(), 3);
        other.exec(QStringLiteral("COMMIT"));
        QTRY_COMPARE(m_model->rowCount(), 4);
        // Two writes to the same table in one transaction come in as a single signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown(3, "Name"), QStringLiteral("커밋"));
    }

    // This counter's data sets already know of its own writes. The case goes through posting a
    // row, UpdateStored and plain SQL, the last two inside one transaction, and none may raise a
    // signal.
    void ownWritesAreNotAnnounced() {
        fill(3);
        openCustomers();
        QSignalSpy changed(&ChangeFeed::instance(), &ChangeFeed::tableChanged);
        m_customers->Append();
        m_customers->FieldByName(QStringLiteral("Gono")).SetAsString(QStringLiteral("00004"));
        m_customers->Post();
        TransactionGuard guard;
        m_customers->UpdateStored(QStringLiteral("\"Outpay\" = \"Outpay\" + ?"), QStringLiteral("Gono = ?"),
                                  {500.0, QStringLiteral("00004")}, {QStringLiteral("Outpay")});
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Pet (Gono, PetName) VALUES ('00004', 'a')"));
        guard.commit();
        settle();
        QCOMPARE(changed.count(), 0);
        // Another counter's write is heard on the same connection afterwards.
        QCOMPARE(DatabaseFixture::sqlElsewhere(QStringLiteral("DELETE FROM Pet")), QString());
        // A count of exactly 1 also shows that none of the earlier own writes was merely late.
        QTRY_COMPARE(changed.count(), 1);
    }

    void aBurstOfWritesRefreshesAFewTimes() {
        fill(10);
        openCustomers();
        m_customers->SetRecNo(5);
        QSignalSpy refreshed(m_customers.get(), &TDataSet::dataChanged);
        std::atomic<bool> done = false;
        std::string failure;
        QElapsedTimer clock;
        clock.start();
        // Another counter booking 100 rows one by one, each committed, while this one keeps working.
        OtherCounter other;
        // An exception leaving a thread would end the whole program, so it is kept as text and
        // checked after the join. The done flag is set after the catch, so the waiting loop ends
        // on failure too.
        std::thread booking([&] {
            try {
                for (int i = 11; i <= 110; ++i) {
                    other.exec(QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) VALUES ('%1', 'x', 0)")
                                   .arg(gono(i)));
                    std::this_thread::sleep_for(std::chrono::milliseconds(3));
                }
            } catch (const std::exception& e) {
                failure = e.what();
            }
            done = true;
        });
        // Keeps the event loop turning while the rows are written, so refreshes can happen during
        // the burst and not only after it.
        while (!done)
            QTest::qWait(5);
        // Joined before the first check, because a failed check returns at once and a thread still
        // joinable would then end the program.
        booking.join();
        const qint64 writing = clock.elapsed();
        QVERIFY2(failure.empty(), failure.c_str());
        QTRY_COMPARE(m_model->rowCount(), 110);
        settle();
        // At most one refresh per interval of the burst and one for its tail, far below one per write.
        const int bound = int(writing / ChangeFeed::CoalesceMs) + 2;
        // The bound grows with the time the burst really took, so a slow machine does not fail it:
        // three whole intervals of writing allow five refreshes.
        QVERIFY2(refreshed.count() >= 1 && refreshed.count() <= bound,
                 qPrintable(
                     QStringLiteral("%1 refreshes for %2 ms of writes").arg(refreshed.count()).arg(writing)));
        // Also holds the count well below the 100 commits, whatever the time taken.
        QVERIFY(refreshed.count() < 20);
        QCOMPARE(current(), QStringLiteral("00005"));
        QCOMPARE(shown(109, "Gono"), QStringLiteral("00110"));
    }

    void refreshReadsOneWindowOfALargeTable() {
        fill(20000);
        openCustomers();
        m_customers->SetRecNo(12345);
        const int row = m_customers->RecNo() - 1;
        // Reads the window around the current row before the count is taken, so that later reads
        // can be told apart from this one.
        QCOMPARE(shown(row, "Gono"), gono(12345));
        const int before = m_model->fetchedWindows();
        QSignalSpy refreshed(m_customers.get(), &TDataSet::dataChanged);
        QCOMPARE(DatabaseFixture::sqlElsewhere(
                     QStringLiteral("UPDATE Gomast SET Name = '바뀜' WHERE Gono = '12346'")),
                 QString());
        QTRY_COMPARE(refreshed.count(), 1);
        QCOMPARE(m_model->fetchedWindows(), before); // nothing is read before the grid asks for it
        // The changed customer 12346 is one row below the current one. Reading both rows costs a
        // single window, which the count below confirms.
        QCOMPARE(shown(row + 1, "Name"), QStringLiteral("바뀜"));
        QCOMPARE(shown(row, "Gono"), gono(12345));
        QCOMPARE(m_model->fetchedWindows(), before + 1);
        QCOMPARE(current(), gono(12345));
    }
};

QTEST_MAIN(TestChangeFeed)
#include "tst_ChangeFeed.moc"
