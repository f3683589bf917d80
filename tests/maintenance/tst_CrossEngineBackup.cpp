/*
 * Each round trip takes a snapshot of the tables, makes an archive, restores it and compares a new
 * snapshot with the first. DataBackup::setDatabaseIsFile decides whether an archive carries
 * nuvik.db or nuvik.dump, and how a restore brings the rows back. It is shared by the whole
 * process, so the tests switch it between making and restoring, and cleanup() clears it. One test
 * leaves it alone and moves the rows through a real PostgreSQL database and back; the last covers
 * the setting that says which counter makes the backup.
 */
#include "maintenance/DataBackup.h"
#include "platform/IniFile.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "support/DatabaseFixture.h"
#include "support/TableSnapshot.h"
#include "support/TempHome.h"

#include <QDir>
#include <QtTest>

// One archive across engines: a backup on a server holds a dump of the rows; an archive made on one engine
// is restored on the other by loading its rows. The server side is stood in for by telling the backup that
// the database is no file of the data directory; its rows still come through the program's connection.
class TestCrossEngineBackup : public QObject {
    Q_OBJECT
private:
    // The values are ones a careless dump would damage: Korean text, a fraction and binary data.
    // The photo's length of 5 is given outright because its first byte is zero, where a length
    // taken from the string would stop.
    static void fillShop() {
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay) VALUES ('00001', '김철수', 7500.5)"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Damdang (code, Name, Photo) VALUES ('A', '박', ?)"),
                             {QByteArray("\x00\xffjpg", 5)});
    }
    // Makes one change of each kind: a value altered, a row added, a row removed. A restore that
    // merely added or overwrote rows would leave customer 00002 behind and fail the comparison.
    static void changeShop() {
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Outpay = 0"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00002', '나중고객')"));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Damdang"));
    }
    // The result of list() is not passed on, so the callers that check for a missing name also
    // check for one that must be there.
    static QStringList archived(const QString& archive) {
        QStringList names;
        ZipArchive::list(archive, &names, nullptr);
        names.sort();
        return names;
    }
    static QString dataDir() { return AliasRegistry::dataDir(); }

private slots:
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }
    // An empty function removes the override, so the next test starts with DataBackup's own
    // decision.
    void cleanup() { DataBackup::setDatabaseIsFile({}); }

    void aServersArchiveHoldsTheRowsAndRestoresOnSqlite() {
        DatabaseFixture shop;
        fillShop();
        const QStringList before = TableSnapshot::all();
        // From here the backup treats the database as a server's and must write its rows as a
        // dump, though they still come from SQLite.
        DataBackup::setDatabaseIsFile([] { return false; });
        const QString archive = shop.home.filePath(QStringLiteral("server.zip"));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        QVERIFY(archived(archive).contains(QStringLiteral("nuvik.dump")));
        QVERIFY(!archived(archive).contains(QStringLiteral("nuvik.db")));

        changeShop();
        // Back to a file database before restoring, so the dump is loaded into the other kind of
        // engine than the one it was made for.
        DataBackup::setDatabaseIsFile([] { return true; });
        int closed = 0;
        const DataBackup::RestoreResult restored = DataBackup::restore(
            archive, dataDir(), {}, [&] { ++closed; }, [] { return true; });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restored.files, 1); // the database, though no file was put in place
        // The callback that closes the data must run exactly once, even though only rows are
        // loaded.
        QCOMPARE(closed, 1);
        QCOMPARE(TableSnapshot::restored(), before);
    }

    void aSqliteArchiveRestoresOnAServerByReadingItsFile() {
        DatabaseFixture shop;
        fillShop();
        const QStringList before = TableSnapshot::all();
        // No override is set yet, so the archive takes the database file itself. The switch to a
        // server comes only before the restore.
        const QString archive = shop.home.filePath(QStringLiteral("sqlite.zip"));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        QVERIFY(archived(archive).contains(QStringLiteral("nuvik.db")));
        QVERIFY(!archived(archive).contains(QStringLiteral("nuvik.dump")));

        changeShop();
        DataBackup::setDatabaseIsFile([] { return false; });
        const DataBackup::RestoreResult restored =
            DataBackup::restore(archive, dataDir(), {}, {}, [] { return true; });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restored.files, 1);
        QCOMPARE(TableSnapshot::restored(), before);
        // The safety archive of the server's data is a dump too.
        const QStringList safety = QDir(DataBackup::backupFolder()).entryList({QStringLiteral("Auto_*.zip")});
        // One restore ran in this home, so there is exactly one safety archive.
        QCOMPARE(safety.size(), 1);
        QVERIFY(archived(QDir(DataBackup::backupFolder()).filePath(safety.first()))
                    .contains(QStringLiteral("nuvik.dump")));
    }

    // The real thing: a SQLite backup restored on the test's own PostgreSQL server, the server's backup
    // restored on SQLite, and every row as it was.
    void aSqliteBackupRestoresOnAServerAndBack() {
        // The archives get a folder of their own because they must outlast the fixture of the
        // block that makes them.
        QTemporaryDir keep;
        const QString sqliteArchive = QDir(keep.path()).filePath(QStringLiteral("sqlite.zip"));
        const QString serverArchive = QDir(keep.path()).filePath(QStringLiteral("server.zip"));
        QStringList before;
        {
            DatabaseFixture shop;
            fillShop();
            before = TableSnapshot::all();
            const DataBackup::Result made = DataBackup::makeArchive(sqliteArchive, dataDir());
            QVERIFY2(made.ok, qPrintable(made.error));
        }
        {
            TempHome counter;
            // The server is chosen before the setup runs, and the tables are created and upgraded
            // before the restore, which needs them there to load rows into.
            DatabaseFixture::useServerDatabase();
            DatabaseSetup setup;
            setup.create();
            setup.upgrade();
            // Without this check the whole trip could pass on SQLite alone and prove nothing about
            // the server.
            QVERIFY(Database::isPostgres());
            const DataBackup::RestoreResult restored =
                DataBackup::restore(sqliteArchive, dataDir(), {}, {}, [] { return true; });
            QVERIFY2(restored.ok, qPrintable(restored.error));
            // Read by plain SQL on the server, so the fraction is checked there and not only after
            // the way back.
            QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Outpay FROM Gomast WHERE Gono = '00001'"))
                         .toDouble(),
                     7500.5);
            const DataBackup::Result made = DataBackup::makeArchive(serverArchive, dataDir());
            QVERIFY2(made.ok, qPrintable(made.error));
            QVERIFY(archived(serverArchive).contains(QStringLiteral("nuvik.dump")));
            // Ends the server connection before the fixture below sets up its own database.
            Database::close();
        }
        // fillShop() is not called for this shop, so the rows compared at the end can only come
        // from the server's archive.
        DatabaseFixture shop;
        const DataBackup::RestoreResult restored =
            DataBackup::restore(serverArchive, dataDir(), {}, {}, [] { return true; });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(TableSnapshot::restored(), before);
    }

    void onlyTheBackupCounterBacksUpAtExit_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("backs");
        // A null string stands for no setting at all, which differs from an empty one: the test
        // then writes no ini file, and the answer must be yes.
        QTest::newRow("not set: a shop with one counter") << QString() << true;
        QTest::newRow("the backup counter") << QStringLiteral("1") << true;
        QTest::newRow("another counter") << QStringLiteral("0") << false;
    }
    void onlyTheBackupCounterBacksUpAtExit() {
        QFETCH(QString, setting);
        QFETCH(bool, backs);
        DatabaseFixture shop;
        if (!setting.isNull()) {
            IniFile ini(DatabaseSetup::iniPath());
            ini.setValue(QStringLiteral("Backup"), QStringLiteral("Counter"), setting);
            // Saved before the question is put, because isBackupCounter() is given no ini object
            // and has to find the setting for itself.
            QVERIFY(ini.save());
        }
        QCOMPARE(DataBackup::isBackupCounter(), backs);
    }

private:
    QTemporaryDir m_trash;
};

QTEST_MAIN(TestCrossEngineBackup)
#include "tst_CrossEngineBackup.moc"
