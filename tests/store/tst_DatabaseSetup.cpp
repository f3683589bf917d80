/*
 * Tests the creation and upgrade of the shop's database against the catalogue, on SQLite files and
 * on a PostgreSQL server. Most tests bring about an earlier state (a lost version, a missing
 * column, a dropped index, a registry entry), then call start(), which reopens the database,
 * creates what is missing and upgrades the rest, and compare the tables, indexes and rows with
 * what should have survived. The layout version is kept both in Nuvik.ini and in the database, and
 * several tests set the two apart on purpose. Tests that need files, folders or SQLite's own
 * settings are skipped on a server.
 */
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "store/AliasRegistry.h"
#include "store/Catalogue.h"
#include "store/CodeCounterTable.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "support/DatabaseFixture.h"
#include "support/PgServer.h"
#include "support/QueryPlan.h"
#include "support/TempHome.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Runs the SQL on the shop's connection; false (with a warning) when it fails.
bool run(const QString& sql) {
    // Turns a StoreError into false, so that set-up statements can be called without a check; the
    // warning then shows in the log why a later comparison fails. Other exceptions pass through.
    try {
        DatabaseFixture::sql(sql);
        return true;
    } catch (const StoreError& e) {
        qWarning() << sql << e.message();
        return false;
    }
}

// Whether the SQL is refused (a broken key), without a warning.
bool refused(const QString& sql) {
    // Any StoreError counts as a refusal, so the statement must be valid apart from the key it
    // breaks; a misspelt column would look the same.
    try {
        DatabaseFixture::sql(sql);
        return false;
    } catch (const StoreError&) {
        return true;
    }
}

QVariant scalar(const QString& sql) {
    return DatabaseFixture::scalar(sql);
}

QStringList columns(const QString& table) {
    return DatabaseFixture::storedColumns(table);
}

// Names as the engine compares them: a server folds unquoted names to lower case.
QStringList folded(QStringList names) {
    // SQLite keeps names as they were written, so there the list comes back unchanged. Expected
    // names go through here before they are compared with stored ones: Cross_IGDATE becomes
    // cross_igdate on a server.
    if (DatabaseFixture::onPostgres())
        for (QString& name : names)
            name = name.toLower();
    return names;
}

QStringList catalogueColumns(const QString& table) {
    QStringList names;
    // The pointer is used without a check, so the name must be one the catalogue has. The names
    // keep the catalogue's order, which the column comparisons rely on.
    for (const FieldDef& f : Catalogue::table(table)->fields)
        names << f.name;
    return names;
}

// "name(col,col)" of each index of the table, sorted, the engine's own ones left out: SQLite's automatic
// indexes; a server's primary key (the AutoInc number SQLite keeps as the rowid) and row number index, and
// the row number that ends each of its indexes.
QStringList indexes(const QString& table) {
    QStringList result;
    if (DatabaseFixture::onPostgres()) {
        // Asks for the definition of one key part at a time and joins the parts in key order. A
        // part indexed as lower(gono) is cut down to gono, so that an index that ignores letter
        // case reads the same as the catalogue's field list.
        for (const QString& line : DatabaseFixture::column(
                 QStringLiteral(
                     "SELECT c.relname || '|' || string_agg(regexp_replace(pg_get_indexdef(i.indexrelid, "
                     "k, true), '^lower\\((.*)\\)$', '\\1'), ',' ORDER BY k) FROM pg_index i JOIN pg_class c "
                     "ON c.oid = i.indexrelid CROSS JOIN generate_series(1, i.indnkeyatts) k WHERE "
                     "i.indrelid = lower(?1)::regclass AND NOT i.indisprimary AND c.relname <> lower(?1) "
                     "|| '_rowid' AND pg_get_indexdef(i.indexrelid, k, true) <> 'rowid' GROUP BY "
                     "c.relname ORDER BY c.relname"),
                 {table})) {
            const QStringList parts = line.split(u'|');
            result << parts.value(0) + "(" + parts.value(1) + ")";
        }
        return result;
    }
    // For an index it made itself to serve a constraint, SQLite keeps no SQL text, so the NULL
    // test leaves those out. The second query then lists the columns of one index in key order,
    // which gives for example Cross_IGONO_GDATE(Gono,GDate).
    for (const QString& name : DatabaseFixture::column(
             QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT "
                 "NULL ORDER BY name"),
             {table}))
        result << name + "(" +
                      DatabaseFixture::column(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {name})
                          .join(',') +
                      ")";
    return result;
}

int rows(const QString& table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // WriteOnly empties an existing file first, so writing no bytes leaves a file of length 0. A
    // failed QVERIFY marks the test as failed but returns from this helper alone; the caller runs
    // on.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each test works in a temporary home of its own, and on a server also in a database of its own,
// so that nothing it makes or breaks reaches the next one.
class TestDatabaseSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<TempHome> m_home;
    // The name of the server database made for the running test, which cleanup() drops; empty on
    // SQLite.
    QString m_serverDatabase;

    QString home() const { return m_home->path(); }
    QString dataDir() const { return m_home->filePath("Data"); }
    // Reads the number in the ini file itself, or -1 when there is none.
    // DatabaseSetup::storedVersion() is different: it can also answer from the database.
    int storedVer() const { return IniFile(m_home->filePath("Nuvik.ini")).intValue("VerInfo", "Ver", -1); }
    void setVer(const QString& ver) {
        QVERIFY(IniFile::write(m_home->filePath("Nuvik.ini"), "VerInfo", "Ver", ver));
    }

    // A start of the program: creation then upgrade, on a fresh connection as after a restart.
    DatabaseSetup start() {
        // Without closing first, the set-up would work on the connection of the test's earlier
        // statements. The setup object is returned so that a test can ask which tables it created
        // and which upgrade statements it tried.
        Database::close();
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        return setup;
    }

    // An installation that an older version left: the given tables made with the listed fields missing.
    void oldInstallation(const QMap<QString, QStringList>& missing) {
        QVERIFY(QDir().mkpath(dataDir()));
        QVERIFY(Database::open(dataDir()));
        for (auto it = missing.begin(); it != missing.end(); ++it) {
            // A copy, so that taking fields out leaves the shared catalogue whole. Tables that are
            // not listed stay missing, and the next start() makes them in the current layout.
            TableDef old = *Catalogue::table(it.key());
            old.fields.removeIf([&](const FieldDef& f) { return it.value().contains(f.name); });
            QVERIFY(run(SchemaBuilder::createTableSql(old)));
        }
    }

private slots:
    void init() {
        m_home = std::make_unique<TempHome>();
        if (DatabaseFixture::onPostgres())
            m_serverDatabase = DatabaseFixture::useServerDatabase();
        // A fixed clock makes the dates the set-up writes predictable; the settings row is
        // expected to carry 2024-03-09 as its BackupDate.
        Clock::setNow(QDateTime(QDate(2024, 3, 9), QTime(10, 15)));
    }
    void cleanup() {
        // The connection goes first, because PostgreSQL refuses to drop a database that is still
        // in use and an open SQLite file lies inside the home. The home itself goes last.
        Database::close();
        // The exchange empties the member while it reads it, so a name is dropped once and does
        // not linger for the next test.
        if (const QString server = std::exchange(m_serverDatabase, QString()); !server.isEmpty())
            PgServer::instance().dropDatabase(server);
        Clock::reset();
        m_home.reset();
    }

    // The first start makes every table of the catalogue with its columns and indexes, empty but for the
    // settings row: in a data folder it makes and registers, or on the server the registry names.
    void firstStartMakesEverything() {
        // On SQLite the data folder must be absent beforehand, or its existence further down would
        // prove nothing.
        QVERIFY(DatabaseFixture::onPostgres() || !QFileInfo::exists(dataDir()));
        DatabaseSetup setup;
        setup.create();
        QVERIFY(setup.customersCreated());
        QVERIFY(setup.settingsCreated());
        if (!DatabaseFixture::onPostgres()) {
            QVERIFY(QFileInfo(dataDir()).isDir());
            QCOMPARE(Database::filePath(), QDir(dataDir()).filePath("nuvik.db"));
            IniFile registry(m_home->filePath("databases.ini"));
            QCOMPARE(registry.sections(), QStringList({"ZoravelII"}));
            QCOMPARE(registry.keys("ZoravelII"),
                     QStringList({"DRIVER", "TYPE", "PATH", "ENABLE BCD", "DEFAULT DRIVER"}));
            QCOMPARE(registry.value("ZoravelII", "PATH"), dataDir());
        }

        QStringList tables;
        for (const TableDef& t : Catalogue::tables()) {
            tables << t.name;
            QCOMPARE(columns(t.name), folded(catalogueColumns(t.name)));
            QStringList expected;
            for (const SchemaBuilder::SqlIndex& i : SchemaBuilder::indexes(t)) {
                // Index names are the table's name, an underscore and the index's own name: for
                // Cross_IGDATE, cutting 5 + 1 characters leaves IGDATE. When the catalogue has no
                // index of that name, as for Temp1_Primary, the index is the key and its columns
                // come from t.primary.
                const IndexDef* def = t.index(i.name.mid(t.name.size() + 1));
                expected << i.name + "(" + (def ? def->fields : t.primary).join(',') + ")";
            }
            // Folding has to come before sorting, as the underscore sorts after capital letters
            // but before small ones and the order could differ.
            expected = folded(expected);
            expected.sort();
            const QStringList made = indexes(t.name);
            QVERIFY2(made == expected,
                     qPrintable(t.name + ": " + made.join(' ') + " / " + expected.join(' ')));
            if (t.name != "Setup")
                QCOMPARE(rows(t.name), 0);
        }
        QStringList stored = DatabaseFixture::storedTables();
        // SQLite's own table for AUTOINCREMENT numbers, which is not in the catalogue. On a server
        // there is nothing to remove and the call does no harm.
        stored.removeAll(QStringLiteral("sqlite_sequence"));
        // A server has the code counters from the start, where two counters would race to make them.
        if (DatabaseFixture::onPostgres())
            QVERIFY(stored.removeAll(QString::fromLatin1(CodeCounterTable::Name).toLower()) == 1);
        // The loop above has checked each catalogue table by its columns, so comparing the counts
        // is enough to reveal a table too many.
        QCOMPARE(stored.size(), tables.size());
        QCOMPARE(indexes("Cross"), folded({"Cross_IGDATE(GDate)", "Cross_IGONO_GDATE(Gono,GDate)"}));
        if (!DatabaseFixture::onPostgres())
            QCOMPARE(indexes("Temp1"), QStringList({"Temp1_Primary(Gdate)"}));

        // Tables that were just created already have the current layout, so the upgrade has no
        // statement to run; it still leaves version 43 in both the ini file and the database.
        setup.upgrade();
        QCOMPARE(setup.upgradeStatements(), QStringList());
        QCOMPARE(storedVer(), 43);
        QCOMPARE(DatabaseFixture::keptLayoutVersion(), 43);
    }

    void defaultSettingsRow() {
        start();
        QCOMPARE(rows("Setup"), 1);
        SqlStatement q;
        q.prepare(QStringLiteral("SELECT * FROM Setup"));
        QVERIFY(q.step());
        // Keyed by lower-case name because a server folds its column names. The row number is left
        // out, since SELECT * returns it where it is a real column.
        QMap<QString, QVariant> r;
        for (int c = 0; c < q.columnCount(); ++c)
            if (q.columnName(c).compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0)
                r[q.columnName(c).toLower()] = q.storedValue(c);
        q.reset();
        const QMap<QString, QVariant> expected = {{"No", 1},
                                                  {"Reader", "KBTYPE"},
                                                  {"Port", "NONE"},
                                                  {"ReadStart", 1.0},
                                                  {"ReadEnd", 5.0},
                                                  {"CashSale", 10.0},
                                                  {"CreditSale", 10.0},
                                                  {"CashSisul", 10.0},
                                                  {"CreditSisul", 10.0},
                                                  {"CashClinic", 10.0},
                                                  {"CreditClinic", 10.0},
                                                  {"CashHotel", 10.0},
                                                  {"CreditHotel", 10.0},
                                                  {"CashCross", 10.0},
                                                  {"CreditCross", 10.0},
                                                  {"BirthChk", 1.0},
                                                  {"MarryChk", 1.0},
                                                  {"BackupDate", "2024-03-09"},
                                                  {"BackupChk", 0.0},
                                                  {"BackupPath", home() + "/Backup"},
                                                  {"Printer", "NONE"},
                                                  {"Port2", "NONE"},
                                                  {"PrinterUse", 0},
                                                  {"TitleStr", ""},
                                                  {"EndStr", ""},
                                                  {"Title", ""},
                                                  {"Alim", 30}};
        // Equal counts rule out a column that the expected list does not mention; the loop below
        // can find only missing or different ones.
        QCOMPARE(r.count(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QVariant v = r.value(it.key().toLower());
            // A column that does not exist also reads as a null value here, so this catches both a
            // missing column and one left NULL.
            QVERIFY2(!v.isNull(), qPrintable(it.key()));
            // Compared as text so that the stored type does not matter: the number 10.0 and the
            // integer 10 both read "10".
            QCOMPARE(v.toString(), it.value().toString());
        }
        // A second start keeps the one row.
        run("UPDATE Setup SET Alim = 10");
        // Alim was just changed from its default 30 to 10. If the start wrote the default row
        // again, there would be two rows or the 30 would be back.
        start();
        QCOMPARE(rows("Setup"), 1);
        QCOMPARE(scalar("SELECT Alim FROM Setup").toInt(), 10);
    }

    // Nuvik.ini without its version: the start takes the one the database keeps, and only a database
    // that keeps none reads as layout 4 (its postal codes are remade, its settings columns tried).
    void lostIniTakesTheDatabasesVersion_data() {
        QTest::addColumn<QString>("ini"); // "removed", "emptied" or the text of Ver
        QTest::addColumn<int>("databaseKeeps");
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("statements");
        const QStringList none;
        // The second statement says alim where the catalogue says Alim. SQLite compares column
        // names without regard to case, so on a current table both statements fail as duplicates.
        const QStringList settings{"ALTER TABLE \"Setup\" ADD COLUMN \"BackupPath\" TEXT",
                                   "ALTER TABLE \"Setup\" ADD COLUMN \"alim\" INTEGER"};
        QTest::newRow("removed, database keeps 43") << "removed" << 43 << 43 << none;
        QTest::newRow("emptied, database keeps 43") << "emptied" << 43 << 43 << none;
        QTest::newRow("not a number, database keeps 43") << "x" << 43 << 43 << none;
        // A user_version of 0 is what SQLite reports for a file that was never given one, so 0
        // stands for a database that keeps no version.
        QTest::newRow("removed, database keeps none") << "removed" << 0 << 4 << settings;
        QTest::newRow("emptied, database keeps none") << "emptied" << 0 << 4 << settings;
    }
    void lostIniTakesTheDatabasesVersion() {
        if (DatabaseFixture::onPostgres())
            QSKIP("a server database was made by this program and keeps its version");
        QFETCH(QString, ini);
        QFETCH(int, databaseKeeps);
        QFETCH(int, version);
        QFETCH(QStringList, statements);
        // The first start makes a complete, current database. The rows and versions below are then
        // changed in it, so the tables themselves are not old; just the record of their version is
        // lost.
        start();
        QCOMPARE(scalar("PRAGMA user_version").toInt(), 43);
        run("INSERT INTO Zipcode (Zipcode, Dong) VALUES ('100011', '충무로1가')");
        run("INSERT INTO Gomast (Gono, Name) VALUES ('0001', '홍길동')");
        run(QStringLiteral("PRAGMA user_version = %1").arg(databaseKeeps));
        const QString iniFile = m_home->filePath("Nuvik.ini");
        if (ini == "removed")
            QVERIFY(QFile::remove(iniFile));
        else if (ini == "emptied")
            writeFile(iniFile, QByteArray());
        else
            setVer(ini);
        // Asked before the restart, while the database is open and still holds the altered
        // version; afterwards both places would say 43 again.
        QCOMPARE(DatabaseSetup::storedVersion(), version);

        const DatabaseSetup setup = start();
        QVERIFY(!setup.customersCreated());
        QVERIFY(!setup.settingsCreated());
        // Read as layout 4, the postal code table is made anew and loses its row; at 43 the row
        // stays. The customer must survive in both cases.
        QCOMPARE(rows("Zipcode"), version == 43 ? 1 : 0);
        QCOMPARE(indexes("Zipcode"), folded({"Zipcode_Idong(Dong)"}));
        QCOMPARE(scalar("SELECT Name FROM Gomast WHERE Gono = '0001'").toString(), QStringLiteral("홍길동"));
        // Adding columns that are already there fails and changes nothing.
        QCOMPARE(setup.upgradeStatements(), statements);
        QCOMPARE(columns("Setup"), folded(catalogueColumns("Setup")));
        QCOMPARE(rows("Setup"), 1);
        QCOMPARE(storedVer(), 43);
        QCOMPARE(scalar("PRAGMA user_version").toInt(), 43);
    }

    void postalCodesSurviveOnlyCurrentLayouts_data() {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<int>("kept");
        // The border lies at 43: that version and the later 44 keep the postal codes, while 42 and
        // 3 have the table remade empty but with its index.
        QTest::newRow("43") << "43" << 1;
        QTest::newRow("44") << "44" << 1;
        QTest::newRow("42") << "42" << 0;
        QTest::newRow("3") << "3" << 0;
    }
    void postalCodesSurviveOnlyCurrentLayouts() {
        QFETCH(QString, ver);
        QFETCH(int, kept);
        start();
        run("INSERT INTO Zipcode (Zipcode, Dong) VALUES ('100011', '충무로1가')");
        // Just the ini file is changed; the database still keeps 43 from the first start. That the
        // codes go at 42 shows that a readable number in the ini file wins over the database's.
        setVer(ver);
        start();
        QCOMPARE(rows("Zipcode"), kept);
        QCOMPARE(indexes("Zipcode"), folded({"Zipcode_Idong(Dong)"}));
    }

    void missingIndexesOfSangpumAreRebuilt() {
        start();
        run("INSERT INTO Sangpum (SangpumCode, BarCode, SangPumName) VALUES (7, '880001', '사료')");
        run("INSERT INTO Sangpum (SangpumCode, BarCode, SangPumName) VALUES (8, '880002', '간식')");
        const QStringList before = indexes("Sangpum");
        // Makes sure that the three names dropped below are all the indexes there are, so that the
        // empty list afterwards means what it says.
        QCOMPARE(before.size(), 3);
        for (const char* name : {"Sangpum_Primary", "Sangpum_ISANGPUMNAME", "Sangpum_IBarcode"})
            QVERIFY(run(QStringLiteral("DROP INDEX \"%1\"").arg(name)));
        QCOMPARE(indexes("Sangpum"), QStringList());

        start();
        QCOMPARE(indexes("Sangpum"), before);
        QCOMPARE(rows("Sangpum"), 2);
        QCOMPARE(scalar("SELECT SangPumName FROM Sangpum WHERE SangpumCode = 8").toString(),
                 QStringLiteral("간식"));
        // Proves that the rebuilt key index is unique again and not merely present under its old
        // name: code 7 is already taken.
        QVERIFY(refused("INSERT INTO Sangpum (SangpumCode) VALUES (7)"));
    }

    void keysRefuseDuplicatesButRowidsStay() {
        start();
        QVERIFY(run("INSERT INTO Temp1 (Gdate, TotalPay) VALUES ('2024-03-09', 1000)"));
        QVERIFY(refused("INSERT INTO Temp1 (Gdate) VALUES ('2024-03-09')"));
        // The key is not the rowid: changing a product code keeps the row's identity.
        run("INSERT INTO Sangpum (SangpumCode) VALUES (500)");
        // If the product code were declared so that SQLite used it as the rowid, the update from
        // 500 to 900 would change the rowid too, and whatever held on to the row by that number
        // would lose it.
        const qint64 rowid = scalar("SELECT rowid FROM Sangpum WHERE SangpumCode = 500").toLongLong();
        run("UPDATE Sangpum SET SangpumCode = 900 WHERE SangpumCode = 500");
        QCOMPARE(scalar("SELECT rowid FROM Sangpum WHERE SangpumCode = 900").toLongLong(), rowid);
        // Two operators may share a name.
        QVERIFY(run("INSERT INTO UserList (dName) VALUES ('kim')"));
        QVERIFY(run("INSERT INTO UserList (dName) VALUES ('kim')"));
    }

    void textIndexesIgnoreLetterCase() {
        start();
        run("INSERT INTO Gomast (Gono, Name) VALUES ('AB12', 'x')");
        const QString where =
            SqlDialect::nocaseCompare(QStringLiteral("Gono"), QStringLiteral("="), QStringLiteral("'ab12'"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Gomast WHERE " + where).toInt(), 1);
        // Finding the row is not enough, since a full scan would find it as well; the plan must
        // name the index. The search ignores case because a server reports gomast_igono.
        const QString detail = QueryPlan::of("SELECT No FROM Gomast WHERE " + where).join(u'\n');
        QVERIFY2(detail.contains("Gomast_IGONO", Qt::CaseInsensitive), qPrintable(detail));
    }

    void olderLayoutsGetTheirColumns_data() {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<QStringList>("gomastAdded");
        QTest::addColumn<QStringList>("setupAdded");
        // Layout 3 lacks what both later steps add, layout 4 lacks the last step, and 5 needs
        // nothing. The names are in the order in which the columns are added, because the test
        // compares whole column lists.
        QTest::newRow("3") << "3" << QStringList({"IssueCnt"})
                           << QStringList({"Title", "BackupPath", "alim"});
        QTest::newRow("4") << "4" << QStringList() << QStringList({"BackupPath", "alim"});
        QTest::newRow("5") << "5" << QStringList() << QStringList();
    }
    void olderLayoutsGetTheirColumns() {
        if (DatabaseFixture::onPostgres())
            QSKIP("older layouts come as files of older installations");
        QFETCH(QString, ver);
        QFETCH(QStringList, gomastAdded);
        QFETCH(QStringList, setupAdded);
        // The same four columns are missing whichever version is tested. For version 5 they stay
        // missing, which shows that the upgrade goes by the version number and does not inspect
        // the tables.
        oldInstallation({{"Gomast", {"IssueCnt"}}, {"Setup", {"Title", "BackupPath", "Alim"}}});
        run("INSERT INTO Gomast (Gono, Name) VALUES ('0001', '홍길동')");
        run("INSERT INTO Setup (Reader, CashSale) VALUES ('KT2220', 5)");
        const QStringList gomastBefore = columns("Gomast"), setupBefore = columns("Setup");
        setVer(ver);

        const DatabaseSetup setup = start();
        QVERIFY(!setup.customersCreated());
        QVERIFY(!setup.settingsCreated());
        // ALTER TABLE puts new columns at the end, so the old list followed by the added names is
        // the exact result.
        QCOMPARE(columns("Gomast"), gomastBefore + gomastAdded);
        QCOMPARE(columns("Setup"), setupBefore + setupAdded);
        // One statement for each added column: four from version 3, two from version 4, none from
        // version 5.
        QCOMPARE(setup.upgradeStatements().size(), gomastAdded.size() + setupAdded.size());
        QCOMPARE(rows("Setup"), 1); // an existing settings table gets no default row
        QCOMPARE(scalar("SELECT Reader FROM Setup").toString(), QStringLiteral("KT2220"));
        QCOMPARE(scalar("SELECT Name FROM Gomast").toString(), QStringLiteral("홍길동"));
        // The older shop's three indexes, and the ones added since for the home's period look-ups and the
        // resident number's search hash.
        QCOMPARE(indexes("Gomast").size(), 7);
        QCOMPARE(storedVer(), 43);
    }

    // A database or a restored copy made before a table was added gets it empty; the copy is still fit.
    void tablesAddedLaterComeToOlderDatabases() {
        if (DatabaseFixture::onPostgres())
            QSKIP("older layouts come as files of older installations");
        start();
        run("INSERT INTO Gomast (Gono, Name) VALUES ('0001', '홍길동')");
        for (const TableDef& t : Catalogue::tables())
            if (t.addedLater)
                QVERIFY(run(QStringLiteral("DROP TABLE \"%1\"").arg(t.name)));
        const QString copy = m_home->filePath("copy.db");
        Database::close(); // everything in the file itself, none in its log
        // Copied before the next start, so the copy still lacks the dropped tables while the
        // shop's own file gets them back. The two ways of adding them, start() and upgradeCopy(),
        // are thus checked separately.
        QVERIFY(QFile::copy(QDir(dataDir()).filePath("nuvik.db"), copy));
        start();
        for (const TableDef& t : Catalogue::tables())
            if (t.addedLater) {
                QCOMPARE(columns(t.name), folded(catalogueColumns(t.name)));
                QCOMPARE(indexes(t.name).size(), SchemaBuilder::indexes(t).size());
            }
        // An empty text means that the copy was upgraded; otherwise the comparison prints what
        // came back.
        QCOMPARE(DatabaseSetup::upgradeCopy(copy), QString());
        // A connection with its own name, so that reading the copy leaves the shop's connection
        // alone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy-check");
        {
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT COUNT(*) FROM ChangeLog") && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(q.exec("SELECT Name FROM Gomast") && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("홍길동"));
            db.close();
        }
        // Qt wants no query or handle left on a connection when it is removed. The block above has
        // ended the query, and this assignment lets go of the last handle; the order of these
        // lines matters.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("copy-check");
    }

    void version3TablesMadeNowAreNotAltered() {
        // The ini file claims version 3 before any table exists. The start makes the tables in the
        // current layout, so adding the version 3 columns would fail as duplicates and must not
        // even be tried.
        setVer("3");
        DatabaseSetup setup = start();
        QCOMPARE(setup.upgradeStatements(), QStringList());
        QCOMPARE(columns("Setup"), folded(catalogueColumns("Setup")));
        QCOMPARE(columns("Gomast"), folded(catalogueColumns("Gomast")));
        QCOMPARE(storedVer(), 43);
    }

    void autoIncNumbersAreNeverReused() {
        start();
        for (int i = 0; i < 3; ++i)
            run("INSERT INTO Account (GDate) VALUES ('2024-03-09')");
        run("DELETE FROM Account WHERE No = 3");
        run("INSERT INTO Account (GDate) VALUES ('2024-03-10')");
        // Numbers 1 to 3 were given out and 3 was deleted. Going by the highest number left, the
        // new row would get 3 again; it must get 4.
        QCOMPARE(scalar("SELECT MAX(No) FROM Account").toInt(), 4);
        // The harder case: an empty table, a compacted file and a restart leave no row to count
        // from, yet the next number must be 5. So the last number has to be stored apart from the
        // rows.
        run("DELETE FROM Account");
        run("VACUUM");
        start();
        run("INSERT INTO Account (GDate) VALUES ('2024-03-11')");
        QCOMPARE(scalar("SELECT No FROM Account").toInt(), 5);
    }

    void registryCanPointElsewhere_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("pathValue"); // "<home>" stands for the program directory
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << "ZoravelII"
                                  << "<home>/Shop"
                                  << "<home>/Shop";
        // The entry is matched without regard to case or surrounding blanks, and the blanks around
        // its path are dropped as well.
        QTest::newRow("name in other case, blanks") << " zoravelii "
                                                    << "  <home>/Shop "
                                                    << "<home>/Shop";
        QTest::newRow("relative") << "ZoravelII"
                                  << "Shop"
                                  << "<home>/Shop";
        QTest::newRow("no PATH") << "ZoravelII"
                                 << ""
                                 << "<home>/Data";
    }
    void registryCanPointElsewhere() {
        if (DatabaseFixture::onPostgres())
            QSKIP("the registry names a server there, not a folder");
        QFETCH(QString, section);
        QFETCH(QString, pathValue);
        QFETCH(QString, expected);
        pathValue.replace("<home>", home());
        expected.replace("<home>", home());
        // An empty pathValue leaves the PATH line out altogether, which is the case that falls
        // back to the Data folder in the home.
        QByteArray text = "[" + section.toUtf8() + "]\nDRIVER=SQLITE\n";
        if (!pathValue.isEmpty())
            text += "PATH=" + pathValue.toUtf8() + "\n";
        writeFile(AliasRegistry::path(), text);

        // Asks the registry first and then lets a real start open the database, so a failure shows
        // whether the look-up or its use went wrong.
        QCOMPARE(AliasRegistry::AliasDataDir("ZoravelII"), expected);
        start();
        QCOMPARE(Database::filePath(), expected + "/nuvik.db");
        // The section is still spelled as it was written, blanks included, and has no second one
        // beside it: an entry found under another spelling is neither rewritten nor added again.
        QCOMPARE(IniFile(AliasRegistry::path()).sections(), QStringList({section})); // not registered twice
    }

    void unreadableRegistryFallsBackToData() {
        if (DatabaseFixture::onPostgres())
            QSKIP("the registry alone: nothing of the engine");
        // No registry file exists yet at this point; a file that has other entries alone gives the
        // same answer below.
        QCOMPARE(AliasRegistry::AliasDataDir("ZoravelII"), dataDir());
        writeFile(AliasRegistry::path(), "[Other]\nPATH=/elsewhere\n");
        QCOMPARE(AliasRegistry::AliasDataDir("ZoravelII"), dataDir());
        // Registering adds a section at the end and must leave the entries of others as they were,
        // here Other with its path.
        QVERIFY(AliasRegistry::EnsureAlias("ZoravelII"));
        QCOMPARE(IniFile(AliasRegistry::path()).sections(), QStringList({"Other", "ZoravelII"}));
        QCOMPARE(IniFile(AliasRegistry::path()).value("Other", "PATH"), QStringLiteral("/elsewhere"));
    }

    void dataDirectoryThatCannotBeMade_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        QTest::newRow("below a file") << "<home>/plain.txt/Data" << ENOTDIR;
        // The set-up makes the data folder itself but not its missing parents, so this fails with
        // ENOENT. In the row above the parent exists but is a file, which gives ENOTDIR.
        QTest::newRow("two levels missing") << "<home>/missing/Data" << ENOENT;
    }
    void dataDirectoryThatCannotBeMade() {
        if (DatabaseFixture::onPostgres())
            QSKIP("a server needs no data folder");
        QFETCH(QString, path);
        QFETCH(int, error);
        path.replace("<home>", home());
        writeFile(m_home->filePath("plain.txt"), "x");
        writeFile(AliasRegistry::path(), "[ZoravelII]\nPATH=" + path.toUtf8() + "\n");
        DatabaseSetup setup;
        try {
            setup.create();
            QFAIL("no error");
        } catch (const StoreError& e) {
            // The message must carry both the system's reason and the path, so that whoever reads
            // it can tell which folder failed and why.
            QVERIFY2(e.message().contains(QString::fromLocal8Bit(std::strerror(error))),
                     qPrintable(e.message()));
            QVERIFY(e.message().contains(path));
        }
        QVERIFY(!Database::isOpen());
    }

    void aTableThatCannotBeMadeStopsAndLeavesNoHalf() {
        if (DatabaseFixture::onPostgres())
            QSKIP("a squatting index is made in the file before its set-up");
        // An index name already taken makes Inout's indexes fail after its table was made.
        QVERIFY(QDir().mkpath(dataDir()));
        // The database is opened ahead of create() in the folder the set-up uses by default, so
        // that the obstacle made below lies in the same file.
        QVERIFY(Database::open(dataDir()));
        run("CREATE TABLE Squatter (x)");
        // Index names are shared by the whole SQLite database, so this one on Squatter keeps Inout
        // from getting its own index of that name.
        run("CREATE INDEX Inout_IGONO_GDATE ON Squatter (x)");
        DatabaseSetup setup;
        try {
            setup.create();
            QFAIL("no error");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("Inout_IGONO_GDATE") && e.message().contains("Inout.DB"),
                     qPrintable(e.message()));
        }
        // The failing table is undone as a whole, so a later start finds it missing and makes it
        // again, instead of taking a table without its indexes for finished.
        QCOMPARE(columns("Inout"), QStringList());
        // Tables made before the failure stay and those after it are not begun: Hotel is there,
        // InoutChk is not. In the same way the customers were created but the settings were not.
        QCOMPARE(columns("Hotel"), folded(catalogueColumns("Hotel")));
        QCOMPARE(columns("InoutChk"), QStringList());
        QVERIFY(setup.customersCreated());
        QVERIFY(!setup.settingsCreated());
    }

    void supplierSummaryTableBySql() {
        start();
        const QString create = "CREATE TABLE Temp (Code DECIMAL(4,0), Sangho VARCHAR(20), "
                               "Ip DECIMAL(7,0) DEFAULT 0, bp DECIMAL(7,0) DEFAULT 0, PRIMARY KEY (Code))";
        // The second round creates the table again under the same name, which works only if the
        // DROP of the first one left nothing behind.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(run(create));
            DatabaseFixture::sql(QStringLiteral("INSERT INTO Temp (Code, Sangho) VALUES (?, ?)"),
                                 {12, QStringLiteral("누빅상사")});
            // The insert gave no Ip, so the sum rests on the column's default: 0 + 35000 = 35000.
            // Without the default it would be NULL + 35000, which stays NULL.
            QVERIFY(run("UPDATE Temp SET Ip = Ip + 35000 WHERE Code = 12"));
            QVERIFY(refused("INSERT INTO Temp (Code) VALUES (12)"));
            SqlStatement q;
            q.prepare(QStringLiteral("SELECT Code, Sangho, Ip, bp FROM Temp"));
            QVERIFY(q.step());
            QCOMPARE(q.storedValue(0).toInt(), 12);
            QCOMPARE(q.storedValue(1).toString(), QStringLiteral("누빅상사"));
            QCOMPARE(q.storedValue(2).toInt(), 35000);
            QCOMPARE(q.storedValue(3).toInt(), 0);
            q.reset(); // an unfinished SELECT keeps the table locked against DROP
            QVERIFY(run("DROP TABLE Temp"));
        }
        QVERIFY(!DatabaseFixture::storedTables().contains(QStringLiteral("Temp"), Qt::CaseInsensitive));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestDatabaseSetup)
#include "tst_DatabaseSetup.moc"
