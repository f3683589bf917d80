// Failures of the store reach the operator with a Korean explanation first and the engine's own text after
// it: each failure here is made for real on the shop's database, a file or a server.
#include "store/Database.h"
#include "store/StoreError.h"
#include "support/DatabaseFixture.h"
#include "support/OtherCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {
// The message of the StoreError the SQL raises; empty when it raises none.
QString failureOf(const QString& sql) {
    // Only StoreError is caught here, so an exception of another type leaves the function instead
    // of being mistaken for a message.
    try {
        DatabaseFixture::sql(sql);
    } catch (const StoreError& e) {
        return e.message();
    }
    // Reached when the SQL succeeds. The empty text then fails the startsWith check in
    // explainedFailures, so a statement that should have been refused is reported.
    return QString();
}
} // namespace

class TestStoreError : public QObject {
    Q_OBJECT
private slots:
    // The expected explanations come from StoreError itself, so the rows pin which explanation
    // belongs to which failure and not its wording.
    void explainedFailures_data() {
        QTest::addColumn<QString>("prepare"); // SQL run first on our connection, ";"-separated
        QTest::addColumn<bool>("otherHolds"); // another connection holds the write lock meanwhile
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("technical");
        if (DatabaseFixture::onPostgres()) {
            // A server that is full cannot be made in a test; its lock waits end at the lock time-out.
            QTest::newRow("read-only")
                << "SET default_transaction_read_only = on" << false << "DELETE FROM Gomast"
                << StoreError::explainPostgres("25006") << "read-only";
            // lockTimeout with an empty second argument gives the explanation alone, which is the
            // prefix the test looks for.
            QTest::newRow("locked by another counter")
                << "" << true << "INSERT INTO Gomast (Gono) VALUES ('00001')"
                << StoreError::lockTimeout(QStringLiteral("Gomast"), {}).message() << "lock timeout";
            // The same INSERT runs twice: as preparation it stores product 1, and as the tested
            // statement it collides with that row.
            QTest::newRow("constraint") << "INSERT INTO Sangpum (SangpumCode) VALUES (1)" << false
                                        << "INSERT INTO Sangpum (SangpumCode) VALUES (1)"
                                        << StoreError::explainPostgres("23505") << "duplicate key";
            return;
        }
        // SQLite does not lower the page limit below the file's present size, so the file merely
        // cannot grow. The 500 rows carry 800 hex characters each, about 400,000 bytes, which must
        // ask for new pages.
        QTest::newRow("disk full") << "PRAGMA max_page_count = 1" << false
                                   << "INSERT INTO Gomast (Gono, Name) SELECT i, hex(randomblob(400)) FROM "
                                      "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                      "WHERE i < 500) SELECT i FROM n)"
                                   << StoreError::explainSqlite(SQLITE_FULL) << "full";
        // query_only refuses writes on this connection alone, so the file's permissions need no
        // change.
        QTest::newRow("read-only") << "PRAGMA query_only = 1" << false << "DELETE FROM Gomast"
                                   << StoreError::explainSqlite(SQLITE_READONLY) << "readonly";
        // With a busy time-out of 0 the INSERT fails at once instead of waiting for the other
        // connection.
        QTest::newRow("locked by another program")
            << "PRAGMA busy_timeout = 0" << true << "INSERT INTO Gomast (Gono) VALUES ('00001')"
            << StoreError::explainSqlite(SQLITE_BUSY) << "locked";
        QTest::newRow("constraint") << "INSERT INTO Sangpum (SangpumCode) VALUES (1)" << false
                                    << "INSERT INTO Sangpum (SangpumCode) VALUES (1)"
                                    << StoreError::explainSqlite(SQLITE_CONSTRAINT) << "UNIQUE";
    }
    void explainedFailures() {
        QFETCH(QString, prepare);
        QFETCH(bool, otherHolds);
        QFETCH(QString, sql);
        QFETCH(QString, explanation);
        QFETCH(QString, technical);
        DatabaseFixture store;
        // Empty parts are skipped, so a row with no preparation runs nothing.
        for (const QString& step : prepare.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            DatabaseFixture::sql(step);
        sqlite3* other = nullptr;
        std::unique_ptr<OtherCounter> counter;
        if (otherHolds && DatabaseFixture::onPostgres()) {
            counter = std::make_unique<OtherCounter>();
            counter->exec(QStringLiteral("BEGIN"));
            // EXCLUSIVE mode conflicts with the lock an INSERT takes on the table, while plain
            // reads would still pass.
            counter->exec(QStringLiteral("LOCK TABLE Gomast IN EXCLUSIVE MODE"));
        } else if (otherHolds) {
            QCOMPARE(sqlite3_open(Database::filePath().toUtf8().constData(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would hold nothing until
            // its first write.
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const QString message = failureOf(sql);
        // The locks are released before the checks, because a failing check returns from the
        // function and would skip the lines after it.
        if (counter)
            counter->exec(QStringLiteral("ROLLBACK"));
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        // With an empty explanation the next check would ask for no more than the two separators
        // at the start.
        QVERIFY(!explanation.isEmpty());
        QVERIFY2(message.startsWith(explanation + QStringLiteral("\r\r")), qPrintable(message));
        // The search begins after the explanation, so a technical word that happens to stand in
        // the explanation does not count.
        QVERIFY2(message.mid(explanation.size()).contains(technical, Qt::CaseInsensitive),
                 qPrintable(message));
    }

    // A file that is no database: opening it says so in Korean before SQLite's text.
    void notADatabase() {
        if (DatabaseFixture::onPostgres())
            QSKIP("a server keeps no database file to damage");
        DatabaseFixture store;
        // The folder is read while the database is still open; both the damaging and the reopening
        // below use it.
        const QString dir = QFileInfo(Database::filePath()).absolutePath();
        Database::close();
        // The side files go as well, so that no journal of the old database is left beside the new
        // file.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(QDir(dir).filePath(QLatin1String(Database::FileName) + QLatin1String(suffix)));
        QFile file(QDir(dir).filePath(QLatin1String(Database::FileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content must not be empty: SQLite takes a file of zero bytes for a new, valid
        // database. These bytes lack the header it expects.
        file.write(QByteArray(8192, 'x'));
        file.close();
        QString error;
        QVERIFY(!Database::open(dir, &error));
        const QString explanation = StoreError::explainSqlite(SQLITE_NOTADB);
        QVERIFY2(error.startsWith(explanation + QStringLiteral("\r\r")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("not a database")), qPrintable(error));
    }

    // Errors of the operating system share the explanations of the matching SQLite codes, so a
    // full disk reads the same whichever of the two reports it.
    void systemErrors_data() {
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("no space") << ENOSPC << StoreError::explainSqlite(SQLITE_FULL);
        QTest::newRow("read-only file system") << EROFS << StoreError::explainSqlite(SQLITE_READONLY);
        QTest::newRow("busy") << EBUSY << StoreError::explainSqlite(SQLITE_BUSY);
    }
    void systemErrors() {
        QFETCH(int, errorNumber);
        QFETCH(QString, explanation);
        const QString technical = QString::fromLocal8Bit(std::strerror(errorNumber));
        // Compared whole and not by prefix: explanation, two carriage returns, technical text and
        // nothing after it.
        QCOMPARE(StoreError::fromSystem(errorNumber, technical).message(),
                 explanation + QStringLiteral("\r\r") + technical);
        // Without an explanation the technical text stands alone, as before.
        QCOMPARE(StoreError::fromSystem(EXDEV, technical).message(), technical);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestStoreError)
#include "tst_StoreError.moc"
