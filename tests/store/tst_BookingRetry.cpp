#include "store/BookingRetry.h"
#include "store/Database.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"
#include "support/OtherCounter.h"

#include <QFile>
#include <QtTest>
#include <sqlite3.h>
#include <thread>

// A booking that loses a race with another counter is run again whole, and booked once.
class TestBookingRetry : public QObject {
    Q_OBJECT
private:
    static int rows() {
        return DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Gomast")).toInt();
    }
    // A booking that writes a row and then fails as told for its first failures tries.
    static std::function<void()> booking(int* calls, int failures, bool retryable) {
        // The copy capture keeps failures and retryable alive after booking() returns; calls is
        // copied as a pointer, so the test's counter must outlive the callback.
        return [=] {
            TransactionGuard guard;
            DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김')"));
            // The insert comes before the throw so that a failed try leaves something to undo.
            // With failures = 2 the counter reads 0 and 1 on the failing tries, then 2, which
            // reaches the commit on the third call.
            if ((*calls)++ < failures) {
                StoreError error(QStringLiteral("경합"));
                error.setRetryable(retryable);
                throw error;
            }
            guard.commit();
        };
    }

private slots:
    // Qt Test runs this after every test function and data row, so an attempt limit set in one
    // cannot carry over to the next.
    void cleanup() { BookingRetry::setAttempts(BookingRetry::DefaultAttempts); }

    void onlyRacesAreRetryable_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("retryable");
        QTest::newRow("busy") << SQLITE_BUSY << true;
        // An extended result code: its low byte is SQLITE_BUSY, but the whole value differs, so a
        // plain comparison with SQLITE_BUSY would miss it.
        QTest::newRow("busy snapshot") << SQLITE_BUSY_SNAPSHOT << true;
        QTest::newRow("locked") << SQLITE_LOCKED << true;
        QTest::newRow("constraint") << SQLITE_CONSTRAINT << false;
        QTest::newRow("disk full") << SQLITE_FULL << false;
    }
    void onlyRacesAreRetryable() {
        QFETCH(int, code);
        QFETCH(bool, retryable);
        QCOMPARE(StoreError::fromSqlite(code, QStringLiteral("x")).retryable(), retryable);
        QVERIFY(!StoreError(QStringLiteral("x")).retryable());
    }

    void aBookingIsRunAgainUntilItGoesThrough_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("retryable");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("stored");
        QTest::newRow("two races, then booked") << 2 << true << false << 3 << 1;
        // 99 failures outlast the attempt limit, so the last error comes out and no row stays.
        QTest::newRow("races every time: given up")
            << 99 << true << false << BookingRetry::DefaultAttempts << 0;
        QTest::newRow("another failure: at once") << 1 << false << false << 1 << 0;
        // The error is retryable, yet the callback runs once: the exception passes the outer guard
        // before its commit, so the whole group is dropped.
        QTest::newRow("inside an open group: to the group") << 1 << true << true << 1 << 0;
    }
    void aBookingIsRunAgainUntilItGoesThrough() {
        QFETCH(int, failures);
        QFETCH(bool, retryable);
        QFETCH(bool, nested);
        QFETCH(int, calls);
        QFETCH(int, stored);
        DatabaseFixture shop;
        int called = 0;
        // The counter is static and carries over between rows, so only its growth is compared.
        const int retriesBefore = BookingRetry::retries();
        bool failed = false;
        try {
            if (nested) {
                TransactionGuard outer;
                BookingRetry::run(booking(&called, failures, retryable));
                outer.commit();
            } else {
                BookingRetry::run(booking(&called, failures, retryable));
            }
        } catch (const StoreError& error) {
            failed = true;
            QCOMPARE(error.message(), QStringLiteral("경합"));
        }
        QCOMPARE(called, calls);
        QCOMPARE(failed, stored == 0);
        QCOMPARE(rows(), stored);
        // The first call is no retry: three calls count as two.
        QCOMPARE(BookingRetry::retries() - retriesBefore, nested ? 0 : calls - 1);
    }

    // A real race: another connection holds the database's write lock for a moment, longer than this
    // connection waits for it; the booking goes through once the lock is free.
    void aDatabaseBusyForAMomentIsWaitedOut() {
        if (DatabaseFixture::onPostgres())
            return aTableLockedForAMomentIsWaitedOut();
        DatabaseFixture shop;
        SqlStatement::exec(QStringLiteral("PRAGMA busy_timeout=20"));
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(Database::filePath()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::thread release([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        int called = 0;
        const int retriesBefore = BookingRetry::retries();
        BookingRetry::run(booking(&called, 0, false));
        release.join();
        sqlite3_close(other);
        QCOMPARE(rows(), 1);
        QVERIFY(BookingRetry::retries() > retriesBefore);
    }

private:
    // The server's own: another counter locks the table longer than this connection waits for a lock; the
    // server gives the wait up, and the booking goes through at its next try, once the other counter is done.
    void aTableLockedForAMomentIsWaitedOut() {
        DatabaseFixture shop;
        SqlStatement::exec(QStringLiteral("SET lock_timeout = 500"));
        OtherCounter other;
        other.exec(QStringLiteral("BEGIN"));
        other.exec(QStringLiteral("LOCK TABLE Gomast IN EXCLUSIVE MODE"));
        const int retriesBefore = BookingRetry::retries();
        std::thread release([&other, retriesBefore] {
            while (BookingRetry::retries() == retriesBefore)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            other.exec(QStringLiteral("COMMIT"));
        });
        int called = 0;
        BookingRetry::run(booking(&called, 0, false));
        release.join();
        QCOMPARE(rows(), 1);
        QCOMPARE(called, 1); // the first try stopped at its insert
        QCOMPARE(BookingRetry::retries() - retriesBefore, 1);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestBookingRetry)
#include "tst_BookingRetry.moc"
