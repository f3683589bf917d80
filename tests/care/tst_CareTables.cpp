// The health care tables reach every shop: an older shop gains them empty at its next start, a dump
// carries their rows, and a dump or a database copy of an older shop, which lacks them, loads without harm.
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/DumpFile.h"
#include "store/SchemaBuilder.h"
#include "store/TableDump.h"
#include "support/DatabaseFixture.h"

#include <QtTest>
#include <sqlite3.h>

namespace {
// olderCopyIsBroughtToTheLayout repeats these names in its SQL and expects a count of 3, so the
// list and that query have to change together.
const QStringList Added{"PetCare", "CareItem", "AdConsent"};

// Plays a program start. The open connection is closed first, and create runs before upgrade.
void restart() {
    Database::close();
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
}
// toInt gives 0 for a value that is no number, so a 0 from here does not prove that the table
// exists. That is why the first test looks for the stored names before it counts.
int rows(const QString& table) {
    return DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
}
} // namespace

// Each test builds the older state in another form: a live shop with the tables dropped, a dump
// file that does not name them, and a database file made table by table.
class TestCareTables : public QObject {
    Q_OBJECT
private slots:
    void olderShopGainsTheTablesAtItsStart() {
        DatabaseFixture shop;
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        for (const QString& table : Added)
            DatabaseFixture::sql(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        // Proves that the drop worked; otherwise the checks after the restart could pass without
        // the setup having made anything.
        QVERIFY(!DatabaseFixture::storedTables().contains(QStringLiteral("PetCare"), Qt::CaseInsensitive));
        restart();
        const QStringList stored = DatabaseFixture::storedTables();
        for (const QString& table : Added) {
            QVERIFY2(stored.contains(table, Qt::CaseInsensitive), qPrintable(table));
            QCOMPARE(rows(table), 0);
        }
        // The customer was stored before the restart, so 1 shows that making the missing tables
        // leaves existing rows alone.
        QCOMPARE(rows(QStringLiteral("Gomast")), 1);
        // The due list's index is made with the table.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO PetCare (PetNo, ItemName, GDate, NextDate, Latest) "
                                            "VALUES (1, '광견병', '2024-01-01', '2025-01-01', 1)"));
        QCOMPARE(rows(QStringLiteral("PetCare")), 1);
    }

    void dumpCarriesTheRecordsAndAnOlderDumpLoadsWithoutThem() {
        DatabaseFixture shop;
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO PetCare (PetNo, ItemName, GDate, NextDate, Latest) "
                                            "VALUES (3, '종합백신', '2024-01-01', '2025-01-01', 1)"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO AdConsent (Gono, SmsAgree, SmsDate) "
                                            "VALUES ('00001', 1, '2024-01-01')"));
        const QString dump = shop.home.filePath(QStringLiteral("shop.dump"));
        TableDump::write(dump, QStringLiteral("TEST"));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM PetCare"));
        TableDump::load(dump);
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT ItemName FROM PetCare")),
                 QStringList{"종합백신"});
        // AdConsent was not emptied before the load, unlike PetCare, so exactly one row means that
        // load replaces what is there and does not add to it.
        QCOMPARE(rows(QStringLiteral("AdConsent")), 1);

        // A dump an older version wrote: customers only, no care tables.
        const QString old = shop.home.filePath(QStringLiteral("old.dump"));
        {
            // The inner block ends the DumpFile's life before load reads the same path.
            DumpFile file;
            file.create(old, 43, QStringLiteral("SQLITE"));
            file.beginTable(QStringLiteral("Gomast"), {"Gono", "Name"}, 2);
            file.writeRow({QStringLiteral("00007"), QStringLiteral("박영수")});
            file.finish();
        }
        TableDump::load(old);
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT Name FROM Gomast")), QStringList{"박영수"});
        // Both care tables held a row until this load. Finding 0 shows that load also empties
        // tables the dump lacks, so one shop's records never stay beside another shop's customers.
        QCOMPARE(rows(QStringLiteral("PetCare")), 0);
        QCOMPARE(rows(QStringLiteral("AdConsent")), 0);
    }

    // A database file an older version kept (a backup being restored) has every table but these.
    void olderCopyIsBroughtToTheLayout() {
        if (DatabaseFixture::onPostgres())
            QSKIP("a database file copy is a SQLite file");
        DatabaseFixture shop;
        const QString path = shop.home.filePath(QStringLiteral("old.db"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // Tables are left out by their addedLater flag, not by name. A care table without the flag
        // would be created here, and the count below would no longer show that upgradeCopy made
        // it.
        for (const TableDef& table : Catalogue::tables())
            if (!table.addedLater)
                QCOMPARE(sqlite3_exec(db, SchemaBuilder::createTableSql(table).toUtf8().constData(), nullptr,
                                      nullptr, nullptr),
                         SQLITE_OK);
        sqlite3_exec(db, "PRAGMA user_version = 43", nullptr, nullptr, nullptr);
        // The handle is closed before upgradeCopy, which gets only the path, and the file is
        // opened afresh afterwards to see what was really written.
        sqlite3_close(db);

        QCOMPARE(DatabaseSetup::upgradeCopy(path), QString());
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                           "('PetCare', 'CareItem', 'AdConsent')",
                           -1, &st, nullptr);
        // COUNT gives one row even when nothing matches, so this step only shows that the query
        // ran; the number read next is the proof.
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), 3);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareTables)
#include "tst_CareTables.moc"
