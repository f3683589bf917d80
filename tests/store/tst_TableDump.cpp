/*
 * Proves that a whole store can go into a dump file and come back unchanged. A fixture opens a
 * fresh database, plain SQL fills it, the dump is written, the rows are disturbed, and after the
 * load the text that TableSnapshot gives for the tables is compared with the text taken earlier.
 * The same path is then run between engines, from a SQLite file read directly, from a hand-built
 * stream of the first format and from files cut short. The fixture has to stand before the SQL and
 * TableDump calls, since these work on the store its constructor set up.
 */
#include "maintenance/SqliteFileSource.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/TableDump.h"
#include "support/DatabaseFixture.h"
#include "support/TableSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The engine-neutral dump: every table's rows out through the store and back in, kinds kept.
class TestTableDump : public QObject {
    Q_OBJECT
private:
    // Rows of every kind: Korean texts, an empty text, reals, integers, a blob with zero bytes, nulls.
    static void fillShop() {
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, MiPay, Nai, NameEng) "
                                            "VALUES ('00001', '김철수', 150000.5, 0, 7, '')"));
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay) VALUES ('00002', 'Kim', NULL)"));
        // Deleting the second customer leaves a gap in the AutoInc column: the remaining rows have
        // No 1 and 3, which lets a later test tell kept numbers from rows numbered afresh.
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast WHERE Gono = '00002'"));
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay) VALUES ('00003', '이영희', -0.25)"));
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Sangpum (SangpumCode, SangPumName, Jaego, prnstatus) "
                           "VALUES (7, '사료', 12, 1)"));
        // The length is given because a length taken from the text itself would stop at the
        // leading zero byte. 10 counts the nine bytes written here plus the literal's closing
        // zero, so the blob also ends in a zero byte.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Damdang (code, Name, Photo) VALUES ('A1', '박', ?)"),
                             {QByteArray("\x00\x01\xff photo", 10)});
        // IF NOT EXISTS lets the insert below work whether or not the fixture's setup has already
        // made this table.
        DatabaseFixture::sql(
            QStringLiteral("CREATE TABLE IF NOT EXISTS CodeCounter (TableName TEXT PRIMARY KEY, "
                           "LastCode INTEGER NOT NULL)"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO CodeCounter VALUES ('Style', 41)"));
    }

private slots:
    void dumpAndLoadGiveTheSameRowsOfTheSameKinds() {
        DatabaseFixture shop;
        fillShop();
        const QStringList before = TableSnapshot::all();
        const QStringList counters = TableSnapshot::rows(QStringLiteral("CodeCounter"));
        const QString dump = shop.home.filePath(QStringLiteral("shop.dump"));
        TableDump::write(dump, QStringLiteral("SQLITE"));
        // An empty text means that the file is whole; a damaged one gives a message, as the
        // cut-short test shows.
        QCOMPARE(TableDump::check(dump), QString());

        // Rows changed, added and removed after the dump are all replaced by the dump's.
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Outpay = 1 WHERE Gono = '00001'"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00009', '새고객')"));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Damdang"));
        DatabaseFixture::sql(QStringLiteral("UPDATE CodeCounter SET LastCode = 99"));
        TableDump::load(dump);
        QCOMPARE(TableSnapshot::all(), before);
        QCOMPARE(TableSnapshot::rows(QStringLiteral("CodeCounter")), counters);
        // Equal snapshots would also result if both showed a value wrongly in the same way, so two
        // values are spelled out: the blob in hex from its zero byte on, and a real that must
        // still carry the mark of a real.
        QVERIFY(before.join(u'\n').contains(QStringLiteral("Photo=b:0001ff2070686f746f")));
        QVERIFY(before.join(u'\n').contains(QStringLiteral("Outpay=r:-0.25")));
    }

    void autoIncNumbersStayAndNewRowsFollowThem() {
        DatabaseFixture shop;
        fillShop();
        const QString dump = shop.home.filePath(QStringLiteral("shop.dump"));
        TableDump::write(dump, QStringLiteral("SQLITE"));
        // With the table emptied, the numbers checked below can only come from the dump.
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        TableDump::load(dump);
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT No FROM Gomast ORDER BY No")),
                 QStringList({QStringLiteral("1"), QStringLiteral("3")}));
        // The highest number present is 3, so the row added after the load must get 4 and not fill
        // the gap at 2.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono) VALUES ('00004')"));
        QCOMPARE(
            DatabaseFixture::scalar(QStringLiteral("SELECT No FROM Gomast WHERE Gono = '00004'")).toInt(), 4);
    }

    // A table's next AutoInc number goes with the dump, so that the numbers of rows deleted from its end
    // are not handed out again on the engine it moves to, nor when a SQLite file is read as a source.
    void theNextAutoIncNumberMovesWithTheDump_data() {
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<bool>("toServer");
        QTest::addColumn<bool>("readTheFile");
        const bool sqlite = false, server = true;
        QTest::newRow("SQLite to SQLite") << sqlite << sqlite << false;
        QTest::newRow("SQLite to PostgreSQL") << sqlite << server << false;
        QTest::newRow("PostgreSQL to SQLite") << server << sqlite << false;
        QTest::newRow("PostgreSQL to PostgreSQL") << server << server << false;
        // The dump is made here from the closed database file instead of through the open store,
        // which is possible only with a SQLite source.
        QTest::newRow("SQLite file to PostgreSQL") << sqlite << server << true;
    }
    void theNextAutoIncNumberMovesWithTheDump() {
        QFETCH(bool, fromServer);
        QFETCH(bool, toServer);
        QFETCH(bool, readTheFile);
        const auto engine = [](bool server) {
            return server ? DatabaseFixture::Engine::Postgres : DatabaseFixture::Engine::Sqlite;
        };
        // The dump lies in a directory of its own because the source fixture, with its home, is
        // gone before the target loads it.
        QTemporaryDir keep;
        const QString dump = keep.filePath(QStringLiteral("shop.dump"));
        {
            // The engine is read in the fixture's constructor, so it has to be set before the
            // fixture is made.
            DatabaseFixture::setEngine(engine(fromServer));
            DatabaseFixture source;
            for (const char* name : {"커트", "목욕", "염색"})
                DatabaseFixture::sql(QStringLiteral("INSERT INTO Style (StyleName) VALUES (?)"),
                                     {QString::fromUtf8(name)});
            // Styles 1, 2 and 3 were numbered and only 1 stays. The next number is 4, while
            // counting on from the highest row left would give 2, so the two ways of numbering can
            // be told apart.
            DatabaseFixture::sql(QStringLiteral("DELETE FROM Style WHERE No > 1"));
            if (readTheFile) {
                // The path is asked for while the store is still open; the file is then read after
                // the store has let go of it.
                const QString file = Database::filePath();
                Database::close();
                SqliteFileSource::toDump(file, dump);
            } else {
                TableDump::write(dump, QStringLiteral("TEST"));
            }
        }
        // The source had to end with the block above: a fixture's destructor calls the static
        // Database::close(), which would otherwise act on the target's connection.
        DatabaseFixture::setEngine(engine(toServer));
        DatabaseFixture target;
        // The target has already chosen its engine, so the process-wide setting goes back now,
        // before a failing comparison can leave this function early and hand PostgreSQL to later
        // tests.
        DatabaseFixture::setEngine(DatabaseFixture::Engine::Sqlite);
        TableDump::load(dump);
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Style (StyleName) VALUES ('미용')"));
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT No FROM Style ORDER BY No")),
                 QStringList({"1", "4"}));
    }

    // A dump of the first format carries no numbers: it still loads, and numbering follows the rows.
    void aDumpWithoutNumbersStillLoads() {
        DatabaseFixture shop;
        const QString path = shop.home.filePath(QStringLiteral("old.dump"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        // The version is fixed so that the bytes of strings and lists do not depend on the Qt
        // release the test is built with.
        out.setVersion(QDataStream::Qt_6_0);
        // Raw data has no length in front, and 16 leaves out the literal's closing zero.
        out.writeRawData("NUVIK-TABLE-DUMP", 16);
        out << qint32(1) << qint32(43) << QStringLiteral("SQLITE");
        out << quint8('T') << QStringLiteral("Style") << QStringList{"No", "StyleName"};
        // Each value follows a byte for its kind: 1 before the integer 5, 3 before the UTF-8 bytes
        // of the name.
        out << quint8('R') << quint8(1) << qint64(5) << quint8(3) << QByteArray("커트");
        out << quint8('E') << qint64(1);
        // Closing writes out what QFile still holds in its buffer; check and load open the path
        // themselves.
        file.close();
        QCOMPARE(TableDump::check(path), QString());
        TableDump::load(path);
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Style (StyleName) VALUES ('목욕')"));
        QCOMPARE(
            DatabaseFixture::column(QStringLiteral("SELECT StyleName || ':' || No FROM Style ORDER BY No")),
            QStringList({"커트:5", "목욕:6"}));
    }

    void aDumpCutShortChangesNothing_data() {
        QTest::addColumn<int>("cut");
        QTest::newRow("in the rows") << 200;
        // In the stream written by hand above, the closing mark is one byte for the letter and
        // eight for the qint64, 9 in all.
        QTest::newRow("before the closing mark") << 9;
        // Not a count of bytes: a negative value makes the test shrink the file to 10 bytes, which
        // ends inside the 16-byte signature.
        QTest::newRow("in the header") << -1;
    }
    void aDumpCutShortChangesNothing() {
        QFETCH(int, cut);
        DatabaseFixture shop;
        fillShop();
        const QString dump = shop.home.filePath(QStringLiteral("shop.dump"));
        TableDump::write(dump, QStringLiteral("SQLITE"));
        QFile file(dump);
        QVERIFY(file.resize(cut < 0 ? 10 : file.size() - cut));
        // This customer is not in the dump, so a load that cleared or replaced tables before
        // noticing the damage would change the snapshot.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00009', '새고객')"));
        const QStringList before = TableSnapshot::all();
        QVERIFY(TableDump::check(dump).startsWith(QStringLiteral("자료 덤프 파일이 손상되었거나")));
        QVERIFY_THROWS_EXCEPTION(StoreError, TableDump::load(dump));
        QCOMPARE(TableSnapshot::all(), before);
    }

    void aSqliteFileReadAsASourceLoadsIntoAnotherDatabase() {
        QStringList before;
        QTemporaryDir saved;
        {
            DatabaseFixture first;
            fillShop();
            before = TableSnapshot::all();
            // Closed first, so that the copy is not taken from a file the store still has open.
            Database::close();
            QVERIFY(QFile::copy(
                QDir(first.home.filePath(QStringLiteral("Data"))).filePath(QStringLiteral("nuvik.db")),
                saved.filePath(QStringLiteral("nuvik.db"))));
        }
        DatabaseFixture second;
        const QString dump = second.home.filePath(QStringLiteral("file.dump"));
        SqliteFileSource::toDump(saved.filePath(QStringLiteral("nuvik.db")), dump);
        // Three customers were inserted and '00002' was deleted again, which leaves '00001' and
        // '00003'.
        QCOMPARE(SqliteFileSource::customerCount(saved.filePath(QStringLiteral("nuvik.db"))), 2);
        TableDump::load(dump);
        QCOMPARE(TableSnapshot::all(), before);
    }
};

QTEST_MAIN(TestTableDump)
#include "tst_TableDump.moc"
