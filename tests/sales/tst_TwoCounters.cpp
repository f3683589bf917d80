/*
 * Starts two load processes against one freshly made shop database, waits for them, and then
 * checks the outcome by SQL from the test process. Shop prepares the database and the rows the
 * load works on, Counter wraps one process, and checkWhole compares the stored totals with the
 * booked rows. A Shop has to exist before a Counter, which is handed its home path, and being
 * declared first it is also destroyed last. The first test lets both processes finish and compares
 * exact counts; the second kills one in mid-run and checks what must hold at any cut-off point.
 */
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "support/DatabaseFixture.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <signal.h>

// Two counters booking at once on one database, each its own process: nothing is lost, nothing is booked
// twice or half, no number or code is handed out twice. Run on a SQLite file shared by the two, then on a
// database of the test's own PostgreSQL server; NUVIK_TEST_REGISTRY names a databases.ini to use instead.
// NUVIK_TEST_COUNTER_SALES sets the sales per counter.
class TestTwoCounters : public QObject {
    Q_OBJECT
private:
    // checkWhole expects this minus the pieces sold: 2000 sold must leave 998000. Whole numbers of
    // this size are exact in a double, so the comparison needs no tolerance.
    static constexpr double StartStock = 1000000;
    static constexpr int Customers = 10;
    // Passed to the counters as --new-every and used again in the expected row counts, so the two
    // cannot drift apart.
    static constexpr int NewEvery = 25;

    static int salesPerCounter() {
        // An unset variable or one that is not a number reads as 0, which falls back to 1000 just
        // as a negative value does.
        const int wanted = qEnvironmentVariableIntValue("NUVIK_TEST_COUNTER_SALES");
        return wanted > 0 ? wanted : 1000;
    }
    // The numbers run from 00001 to 00010. Shop inserts them, the counters get them joined by
    // commas and checkWhole walks the same list, so all three agree on the customers.
    static QStringList customerNumbers() {
        QStringList numbers;
        for (int i = 1; i <= Customers; ++i)
            numbers << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        return numbers;
    }

    // A shop with the customers, all totals zero, and one product with plenty in stock.
    struct Shop {
        // As a member it is constructed before the constructor body touches the registry or the
        // database, and destroyed after ~Shop has closed the database.
        TempHome home;
        Shop() {
            const QString registry = qEnvironmentVariable("NUVIK_TEST_REGISTRY");
            // A registry named in the environment wins over the engine choice. Either way this is
            // settled before DatabaseSetup runs, so that the tables are created in the database
            // the test means to use.
            if (!registry.isEmpty())
                QFile::copy(registry, AliasRegistry::path());
            else if (DatabaseFixture::engine() == DatabaseFixture::Engine::Postgres)
                DatabaseFixture::useServerDatabase();
            DatabaseSetup setup;
            setup.create();
            setup.upgrade();
            for (const QString& gono : customerNumbers())
                DatabaseFixture::sql(
                    QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, MiPay, BonusJanPay, "
                                   "Incount) VALUES (?, ?, 0, 0, 0, 0)"),
                    {gono, QStringLiteral("고객") + gono});
            // Code 1 is the product the counters are told to sell and the one whose stock
            // checkWhole reads back.
            DatabaseFixture::sql(
                QStringLiteral("INSERT INTO Sangpum (SangpumCode, SangPumName, OutPay, Jaego) "
                               "VALUES (1, '사료', 1000, ?)"),
                {StartStock});
        }
        ~Shop() { Database::close(); }
    };

    // One load process, running from construction on. If a failed check leaves the test early, the
    // destructor ends it.
    struct Counter {
        QProcess process;
        Counter(const Shop& shop, int sales, const QString& tag) {
            // setProcessEnvironment replaces the inherited environment, so the system's is copied
            // first and then extended. The offscreen platform lets the process run without a
            // display.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process.setProcessEnvironment(env);
            // start() returns without waiting, which is why two Counters made in a row run side by
            // side. A program that could not be started shows up later, as a false result from
            // finishedWell.
            process.start(QStringLiteral(NUVIK_COUNTERLOAD),
                          {QStringLiteral("--home"), shop.home.path(), QStringLiteral("--customers"),
                           customerNumbers().join(u','), QStringLiteral("--product"), QStringLiteral("1"),
                           QStringLiteral("--sales"), QString::number(sales), QStringLiteral("--new-every"),
                           QString::number(NewEvery), QStringLiteral("--tag"), tag});
        }
        ~Counter() {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                // Waiting after the kill makes sure that the process has ended before Shop is
                // destroyed.
                process.waitForFinished();
            }
        }
        bool finishedWell() {
            // The limit is 600000 ms, ten minutes. On a timeout the process is still running and
            // is left to the destructor.
            if (!process.waitForFinished(600000))
                return false;
            const QByteArray err = process.readAllStandardError();
            if (!err.isEmpty())
                qWarning("%s", err.constData());
            const QByteArray out = process.readAllStandardOutput();
            // Progress output before the last "done" is dropped from the log. Output without that
            // word logs nothing and does not by itself count as a failure, and neither does text
            // on standard error.
            const qsizetype done = out.lastIndexOf("done");
            if (done >= 0)
                qInfo("%s", out.mid(done).trimmed().constData());
            // The exit code means something only after a normal exit, so a crash has to be ruled
            // out as well.
            return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        }
    };

    static double number(const QString& sql, const QVariantList& binds = {}) {
        return DatabaseFixture::scalar(sql, binds).toDouble();
    }

    // What must hold whatever was booked or cut off: the totals are the sums of the rows, the stock went
    // down by exactly what was sold, no number or code twice. The sales booked.
    static int checkWhole() {
        // Failures come back as negative codes, -1 for a total, -2 for the stock and -3 for a
        // number given twice, so comparing the result with an expected count also catches them.
        for (const QString& gono : customerNumbers()) {
            // The first name is the total in Gomast, the second the SangpumOut column it adds up.
            // They differ in more than case for BonusJanPay, which is the sum of BonusPoint.
            const QList<std::pair<const char*, const char*>> pairs = {
                {"Outpay", "OutPay"}, {"MiPay", "MiPay"}, {"BonusJanPay", "BonusPoint"}};
            for (const auto& [total, row] : pairs) {
                const double stored = number(
                    QStringLiteral("SELECT \"%1\" FROM Gomast WHERE Gono = ?").arg(QLatin1String(total)),
                    {gono});
                // SUM over no rows is null; COALESCE turns it into the 0 that a customer without
                // sales has as stored total.
                const double summed =
                    number(QStringLiteral("SELECT COALESCE(SUM(\"%1\"), 0) FROM SangpumOut WHERE Gono = ?")
                               .arg(QLatin1String(row)),
                           {gono});
                if (stored != summed)
                    qWarning("%s %s: %f stored, %f in the rows", qPrintable(gono), total, stored, summed);
                if (stored != summed)
                    return -1;
            }
        }
        const double sold = number(QStringLiteral("SELECT COALESCE(SUM(Su), 0) FROM SangpumOut"));
        if (number(QStringLiteral("SELECT Jaego FROM Sangpum WHERE SangpumCode = 1")) != StartStock - sold)
            return -2;
        for (const char* table : {"Gomast", "Company", "Style"}) {
            const QString key = QLatin1String(table) == QLatin1String("Gomast") ? QStringLiteral("Gono")
                                                                                : QStringLiteral("Code");
            // The inner query gives one row for each repeated value, so 1, 2, 2, 2, 3 counts as 1
            // and not 3. The alias is there because PostgreSQL has long required a name for a
            // subquery in FROM.
            const double twice = number(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 GROUP BY %1 "
                                                       "HAVING COUNT(*) > 1) AS Twice")
                                            .arg(key, QLatin1String(table)));
            if (twice != 0) {
                qWarning("%s: %.0f numbers given twice", table, twice);
                return -3;
            }
        }
        return int(sold);
    }

private slots:
    // When initTestCase fails, Qt Test skips the tests, so a missing load program is reported
    // once, with its path.
    void initTestCase() { QVERIFY2(QFile::exists(QStringLiteral(NUVIK_COUNTERLOAD)), NUVIK_COUNTERLOAD); }

    void twoCountersBookEverySaleOnce() {
        Shop shop;
        const int sales = salesPerCounter();
        QElapsedTimer clock;
        clock.start();
        Counter a(shop, sales, QStringLiteral("A")), b(shop, sales, QStringLiteral("B"));
        QVERIFY(a.finishedWell());
        QVERIFY(b.finishedWell());
        qInfo("two counters booked %d sales each in %lld ms", sales, clock.elapsed());
        // This compares pieces and the next line compares rows; together they show that the pieces
        // are spread over exactly one row for each sale.
        QCOMPARE(checkWhole(), 2 * sales);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM SangpumOut")), 2.0 * sales);
        // Each counter registered a customer, a supplier and an item every NewEvery sales.
        const int registered = 2 * ((sales + NewEvery - 1) / NewEvery);
        // The division rounds up, because a started group of sales also registers: 1000 sales give
        // 40 for each counter, 26 would give 2. Gomast holds the shop's own ten customers as well.
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM Gomast")), double(Customers + registered));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM Company")), double(registered));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM Style")), double(registered));
    }

    void aCounterKilledInTheMiddleLeavesNothingHalfBooked() {
        Shop shop;
        const int sales = salesPerCounter();
        // A million sales keep the first counter busy until it is killed, while the other has the
        // normal number to finish.
        Counter killed(shop, 1000000, QStringLiteral("K")), other(shop, sales, QStringLiteral("B"));
        // Killed once it is well into its bookings, most likely inside one.
        QByteArray said;
        const auto booked = [&] {
            // Reading empties the process buffer and the text can arrive in pieces, so the output
            // is collected before it is searched.
            said += killed.process.readAllStandardOutput();
            return said.contains("booked 50");
        };
        QTRY_VERIFY_WITH_TIMEOUT(booked(), 60000);
        QTest::qWait(50);
        ::kill(pid_t(killed.process.processId()), SIGKILL);
        // finishedWell would be false here, since a killed process does not exit normally; it is
        // enough that it has ended.
        QVERIFY(killed.process.waitForFinished());
        QVERIFY(other.finishedWell());
        const int sold = checkWhole();
        // The surviving counter accounts for exactly the given number of sales, so a larger sum
        // proves that the killed one had booked too. A negative code from checkWhole fails here as
        // well.
        QVERIFY2(sold > sales, qPrintable(QString::number(sold)));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestTwoCounters)
#include "tst_TwoCounters.moc"
