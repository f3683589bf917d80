/*
 * Checks DatabaseCopy by comparing snapshots of a whole database from before and after a copy. A
 * shop is built and snapshotted in one temporary home and its connection closed; a home made
 * afterwards, or the test server, is then the registry's database. fromFile reads a folder into
 * that database and toFolder writes it out to a folder, so the order in which the homes are made
 * decides which side is which. A refusal shows as a StoreError with an exact text, or as exit code
 * 1 when the program itself is run.
 */
#include "maintenance/DatabaseCopy.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/StoreError.h"
#include "support/DatabaseFixture.h"
#include "support/TableSnapshot.h"
#include "support/TempHome.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// Moving a shop's tables between databases, one connection open at a time: SQLite to SQLite (a second data
// directory), and SQLite to the test's own PostgreSQL server and back.
class TestDatabaseCopy : public QObject {
    Q_OBJECT
private:
    // Looks in the directory src beside the test's own, so the program must be built first, while
    // the working directory does not matter.
    static QString programPath() {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/nuvik"));
    }
    // A shop with two customers and rows of other kinds in its own program directory; its snapshot.
    static QStringList makeShop(const TempHome& home) {
        // Setup comes first because the inserts need its tables and use the connection it leaves
        // open.
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        // The fraction and the Korean name would show a copy that rounds numbers or damages text.
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay) VALUES ('00001', '김철수', 5000.5)"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00002', '이영희')"));
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Sangpum (SangpumCode, SangPumName, Jaego) VALUES (3, '사료', 9)"));
        // Photo is bound as four raw bytes. 0x89 cannot begin a UTF-8 character, so a copy that
        // passed the picture through text would change it.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Damdang (code, Name, Photo) VALUES ('A', '박', ?)"),
                             {QByteArray("\x89PNG", 4)});
        // The snapshot needs the open connection, and the copy made by the caller needs it closed,
        // so these two steps cannot change places.
        const QStringList snapshot = TableSnapshot::all();
        Database::close();
        Q_UNUSED(home);
        return snapshot;
    }
    static QString dataDir(const TempHome& home) { return home.filePath(QStringLiteral("Data")); }
    // Reads whichever database the registry names at the moment of the call. The comparisons rely
    // on create keeping the rows of a database that is already filled.
    static QStringList snapshotOfRegistryDatabase() {
        DatabaseSetup setup;
        setup.create();
        const QStringList snapshot = TableSnapshot::all();
        Database::close();
        return snapshot;
    }

private slots:
    void aSqliteFileIsCopiedIntoTheRegistrysDatabaseAndBack() {
        TempHome source;
        const QStringList shop = makeShop(source);
        {
            TempHome target;
            // The result 2 matches the two customers, not the four rows that makeShop inserts over
            // three tables.
            QCOMPARE(DatabaseCopy::fromFile(dataDir(source)), 2);
            QCOMPARE(snapshotOfRegistryDatabase(), shop);

            // And back: the registry's database into a new SQLite file of another folder.
            QTemporaryDir back;
            // This folder does not exist yet and has a space in its name, so toFolder must make it
            // before it can write there.
            const QString folder = QDir(back.path()).filePath(QStringLiteral("new folder"));
            QCOMPARE(DatabaseCopy::toFolder(folder), 2);
            QVERIFY(Database::open(folder));
            QCOMPARE(TableSnapshot::all(), shop);
            Database::close();
        }
    }

    void aSqliteShopMovesToAServerAndBackUnchanged() {
        TempHome source;
        const QStringList shop = makeShop(source);
        TempHome target;
        // The server is chosen once the target home exists, so the choice holds for the target and
        // the source stays a SQLite folder.
        DatabaseFixture::useServerDatabase();
        QCOMPARE(DatabaseCopy::fromFile(dataDir(source)), 2);
        {
            DatabaseSetup setup;
            setup.create();
            // Without this check the test could pass on SQLite alone and prove nothing about the
            // server.
            QVERIFY(Database::isPostgres());
            QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Name FROM Gomast WHERE Gono = '00001'")),
                     QVariant(QStringLiteral("김철수")));
            // Numbering goes on after the loaded rows.
            DatabaseFixture::sql(
                QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00003', '새고객')"));
            // The extra customer goes again, because the copy back must equal the first snapshot
            // row for row.
            DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast WHERE Gono = '00003'"));
            Database::close();
        }
        QTemporaryDir back;
        QCOMPARE(DatabaseCopy::toFolder(back.path()), 2);
        QVERIFY(Database::open(back.path()));
        QCOMPARE(TableSnapshot::all(), shop);
        Database::close();
    }

    void aTargetThatHoldsCustomersIsRefusedAndKept() {
        TempHome source;
        makeShop(source);
        TempHome target;
        DatabaseSetup setup;
        setup.create();
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00077', '기존고객')"));
        const QStringList kept = TableSnapshot::all();
        Database::close();
        try {
            DatabaseCopy::fromFile(dataDir(source));
            QFAIL("copied over customers");
        } catch (const StoreError& error) {
            // The number in the text counts the target's customers, here 1, and not the 2 waiting
            // in the source.
            QCOMPARE(error.message(),
                     QStringLiteral("대상 데이터베이스에 이미 고객 자료가 1건 있어 복사하지 않았습니다.\r"
                                    "고객 자료가 없는 빈 데이터베이스를 지정하세요."));
        }
        Database::close();
        QCOMPARE(snapshotOfRegistryDatabase(), kept);
    }

    void theCommandCopiesOnceAndThenRefuses() {
        TempHome source;
        const QStringList shop = makeShop(source);
        TempHome target;
        const auto runCopy = [&](QString* err) {
            QProcess process;
            // The command is given the database file itself, whereas fromFile is given its folder.
            process.start(programPath(),
                          {QStringLiteral("--home"), target.path(), QStringLiteral("--copy-database"),
                           QDir(dataDir(source)).filePath(QStringLiteral("nuvik.db"))});
            process.waitForFinished(60000);
            *err = QString::fromUtf8(process.readAllStandardError());
            return process.exitCode();
        };
        QString err;
        QCOMPARE(runCopy(&err), 0);
        QCOMPARE(snapshotOfRegistryDatabase(), shop);
        // The first run left two customers in the target, so the same command now meets a filled
        // database and must end with 1.
        QCOMPARE(runCopy(&err), 1);
        QVERIFY2(err.contains(
                     QStringLiteral("대상 데이터베이스에 이미 고객 자료가 2건 있어 복사하지 않았습니다.")),
                 qPrintable(err));
        QCOMPARE(snapshotOfRegistryDatabase(), shop);
    }

    // The registry's own database named as the target: copying it onto itself would empty it first.
    void theSourceItselfIsRefused() {
        TempHome home;
        DatabaseSetup setup;
        setup.create();
        Database::close();
        const QString file = QDir(dataDir(home)).filePath(QStringLiteral("nuvik.db"));
        try {
            DatabaseCopy::toFolder(dataDir(home));
            QFAIL("copied onto itself");
        } catch (const StoreError& error) {
            // The text ends with the path of the database file, although the call named only its
            // folder.
            QCOMPARE(error.message(),
                     QStringLiteral("원본과 대상이 같은 데이터베이스여서 복사하지 않았습니다.\r\r") + file);
        }
        Database::close();
    }
};

// QTEST_MAIN creates the application object that applicationDirPath needs in programPath.
QTEST_MAIN(TestDatabaseCopy)
#include "tst_DatabaseCopy.moc"
