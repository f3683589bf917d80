#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "store/AliasRegistry.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/StoreError.h"
#include "support/TempHome.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

QSqlQuery run(const QString& sql) {
    QSqlQuery q(Database::connection());
    if (!q.exec(sql))
        qWarning() << sql << q.lastError().text();
    return q;
}

QVariant scalar(const QString& sql) {
    QSqlQuery q = run(sql);
    return q.next() ? q.value(0) : QVariant();
}

QStringList columns(const QString& table) {
    QStringList names;
    QSqlQuery q = run(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next())
        names << q.value(1).toString();
    return names;
}

QStringList catalogueColumns(const QString& table) {
    QStringList names;
    for (const FieldDef& f : Catalogue::table(table)->fields)
        names << f.name;
    return names;
}

// "name(col,col)" of each index of the table, sorted, SQLite's automatic ones left out.
QStringList indexes(const QString& table) {
    QStringList result;
    QSqlQuery q =
        run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' "
                           "AND sql IS NOT NULL ORDER BY name")
                .arg(table));
    while (q.next()) {
        const QString name = q.value(0).toString();
        QStringList cols;
        QSqlQuery info = run(QStringLiteral("PRAGMA index_info(\"%1\")").arg(name));
        while (info.next())
            cols << info.value(2).toString();
        result << name + "(" + cols.join(',') + ")";
    }
    return result;
}

int rows(const QString& table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestDatabaseSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<TempHome> m_home;

    QString home() const { return m_home->path(); }
    QString dataDir() const { return m_home->filePath("Data"); }
    int storedVer() const { return IniFile(m_home->filePath("Nuvik.ini")).intValue("VerInfo", "Ver", -1); }
    void setVer(const QString& ver) {
        QVERIFY(IniFile::write(m_home->filePath("Nuvik.ini"), "VerInfo", "Ver", ver));
    }

    // A start of the program: creation then upgrade, on a fresh connection as after a restart.
    DatabaseSetup start() {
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
            TableDef old = *Catalogue::table(it.key());
            old.fields.removeIf([&](const FieldDef& f) { return it.value().contains(f.name); });
            QVERIFY(run(SchemaBuilder::createTableSql(old)).isActive());
        }
    }

private slots:
    void init() {
        m_home = std::make_unique<TempHome>();
        Clock::setNow(QDateTime(QDate(2024, 3, 9), QTime(10, 15)));
    }
    void cleanup() {
        Database::close();
        Clock::reset();
        m_home.reset();
    }

    void firstStartMakesEverything() {
        QVERIFY(!QFileInfo::exists(dataDir()));
        DatabaseSetup setup;
        setup.create();
        QVERIFY(setup.customersCreated());
        QVERIFY(setup.settingsCreated());
        QVERIFY(QFileInfo(dataDir()).isDir());
        QCOMPARE(Database::filePath(), QDir(dataDir()).filePath("nuvik.db"));

        IniFile registry(m_home->filePath("databases.ini"));
        QCOMPARE(registry.sections(), QStringList({"ZoravelII"}));
        QCOMPARE(registry.keys("ZoravelII"),
                 QStringList({"DRIVER", "TYPE", "PATH", "ENABLE BCD", "DEFAULT DRIVER"}));
        QCOMPARE(registry.value("ZoravelII", "PATH"), dataDir());

        QCOMPARE(
            scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'")
                .toInt(),
            int(Catalogue::tables().size()));
        for (const TableDef& t : Catalogue::tables()) {
            QCOMPARE(columns(t.name), catalogueColumns(t.name));
            QStringList expected;
            for (const SchemaBuilder::SqlIndex& i : SchemaBuilder::indexes(t)) {
                const IndexDef* def = t.index(i.name.mid(t.name.size() + 1));
                expected << i.name + "(" + (def ? def->fields : t.primary).join(',') + ")";
            }
            expected.sort();
            QCOMPARE(indexes(t.name), expected);
            if (t.name != "Setup")
                QCOMPARE(rows(t.name), 0);
        }
        QCOMPARE(indexes("Cross"), QStringList({"Cross_IGDATE(GDate)", "Cross_IGONO_GDATE(Gono,GDate)"}));
        QCOMPARE(indexes("Temp1"), QStringList({"Temp1_Primary(Gdate)"}));

        setup.upgrade();
        QCOMPARE(setup.upgradeStatements(), QStringList());
        QCOMPARE(storedVer(), 43);
        QCOMPARE(scalar("PRAGMA user_version").toInt(), 43);
    }

    void defaultSettingsRow() {
        start();
        QCOMPARE(rows("Setup"), 1);
        QSqlQuery q = run("SELECT * FROM Setup");
        QVERIFY(q.next());
        const QSqlRecord r = q.record();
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
        QCOMPARE(r.count(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QVariant v = r.value(it.key());
            QVERIFY2(!v.isNull(), qPrintable(it.key()));
            QCOMPARE(v.toString(), it.value().toString());
        }
        // A second start keeps the one row.
        run("UPDATE Setup SET Alim = 10");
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
        const QStringList settings{"ALTER TABLE \"Setup\" ADD COLUMN \"BackupPath\" TEXT",
                                   "ALTER TABLE \"Setup\" ADD COLUMN \"alim\" INTEGER"};
        QTest::newRow("removed, database keeps 43") << "removed" << 43 << 43 << none;
        QTest::newRow("emptied, database keeps 43") << "emptied" << 43 << 43 << none;
        QTest::newRow("not a number, database keeps 43") << "x" << 43 << 43 << none;
        QTest::newRow("removed, database keeps none") << "removed" << 0 << 4 << settings;
        QTest::newRow("emptied, database keeps none") << "emptied" << 0 << 4 << settings;
    }
    void lostIniTakesTheDatabasesVersion() {
        QFETCH(QString, ini);
        QFETCH(int, databaseKeeps);
        QFETCH(int, version);
        QFETCH(QStringList, statements);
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
        QCOMPARE(DatabaseSetup::storedVersion(), version);

        const DatabaseSetup setup = start();
        QVERIFY(!setup.customersCreated());
        QVERIFY(!setup.settingsCreated());
        QCOMPARE(rows("Zipcode"), version == 43 ? 1 : 0);
        QCOMPARE(indexes("Zipcode"), QStringList({"Zipcode_Idong(Dong)"}));
        QCOMPARE(scalar("SELECT Name FROM Gomast WHERE Gono = '0001'").toString(), QStringLiteral("홍길동"));
        // Adding columns that are already there fails and changes nothing.
        QCOMPARE(setup.upgradeStatements(), statements);
        QCOMPARE(columns("Setup"), catalogueColumns("Setup"));
        QCOMPARE(rows("Setup"), 1);
        QCOMPARE(storedVer(), 43);
        QCOMPARE(scalar("PRAGMA user_version").toInt(), 43);
    }

    void postalCodesSurviveOnlyCurrentLayouts_data() {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<int>("kept");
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
        setVer(ver);
        start();
        QCOMPARE(rows("Zipcode"), kept);
        QCOMPARE(indexes("Zipcode"), QStringList({"Zipcode_Idong(Dong)"}));
    }

    void missingIndexesOfSangpumAreRebuilt() {
        start();
        run("INSERT INTO Sangpum (SangpumCode, BarCode, SangPumName) VALUES (7, '880001', '사료')");
        run("INSERT INTO Sangpum (SangpumCode, BarCode, SangPumName) VALUES (8, '880002', '간식')");
        const QStringList before = indexes("Sangpum");
        QCOMPARE(before.size(), 3);
        for (const char* name : {"Sangpum_Primary", "Sangpum_ISANGPUMNAME", "Sangpum_IBarcode"})
            QVERIFY(run(QStringLiteral("DROP INDEX \"%1\"").arg(name)).isActive());
        QCOMPARE(indexes("Sangpum"), QStringList());

        start();
        QCOMPARE(indexes("Sangpum"), before);
        QCOMPARE(rows("Sangpum"), 2);
        QCOMPARE(scalar("SELECT SangPumName FROM Sangpum WHERE SangpumCode = 8").toString(),
                 QStringLiteral("간식"));
        QSqlQuery dup(Database::connection());
        QVERIFY(!dup.exec("INSERT INTO Sangpum (SangpumCode) VALUES (7)"));
    }

    void keysRefuseDuplicatesButRowidsStay() {
        start();
        QVERIFY(run("INSERT INTO Temp1 (Gdate, TotalPay) VALUES ('2024-03-09', 1000)").isActive());
        QSqlQuery dup(Database::connection());
        QVERIFY(!dup.exec("INSERT INTO Temp1 (Gdate) VALUES ('2024-03-09')"));
        // The key is not the rowid: changing a product code keeps the row's identity.
        run("INSERT INTO Sangpum (SangpumCode) VALUES (500)");
        const qint64 rowid = scalar("SELECT rowid FROM Sangpum WHERE SangpumCode = 500").toLongLong();
        run("UPDATE Sangpum SET SangpumCode = 900 WHERE SangpumCode = 500");
        QCOMPARE(scalar("SELECT rowid FROM Sangpum WHERE SangpumCode = 900").toLongLong(), rowid);
        // Two operators may share a name.
        QVERIFY(run("INSERT INTO UserList (dName) VALUES ('kim')").isActive());
        QVERIFY(run("INSERT INTO UserList (dName) VALUES ('kim')").isActive());
    }

    void textIndexesIgnoreLetterCase() {
        start();
        run("INSERT INTO Gomast (Gono, Name) VALUES ('AB12', 'x')");
        QCOMPARE(scalar("SELECT COUNT(*) FROM Gomast WHERE Gono = 'ab12' COLLATE NOCASE").toInt(), 1);
        QSqlQuery plan = run("EXPLAIN QUERY PLAN SELECT No FROM Gomast WHERE Gono = 'ab12' COLLATE NOCASE");
        QString detail;
        while (plan.next())
            detail += plan.value(3).toString();
        QVERIFY2(detail.contains("Gomast_IGONO"), qPrintable(detail));
    }

    void olderLayoutsGetTheirColumns_data() {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<QStringList>("gomastAdded");
        QTest::addColumn<QStringList>("setupAdded");
        QTest::newRow("3") << "3" << QStringList({"IssueCnt"})
                           << QStringList({"Title", "BackupPath", "alim"});
        QTest::newRow("4") << "4" << QStringList() << QStringList({"BackupPath", "alim"});
        QTest::newRow("5") << "5" << QStringList() << QStringList();
    }
    void olderLayoutsGetTheirColumns() {
        QFETCH(QString, ver);
        QFETCH(QStringList, gomastAdded);
        QFETCH(QStringList, setupAdded);
        oldInstallation({{"Gomast", {"IssueCnt"}}, {"Setup", {"Title", "BackupPath", "Alim"}}});
        run("INSERT INTO Gomast (Gono, Name) VALUES ('0001', '홍길동')");
        run("INSERT INTO Setup (Reader, CashSale) VALUES ('KT2220', 5)");
        const QStringList gomastBefore = columns("Gomast"), setupBefore = columns("Setup");
        setVer(ver);

        const DatabaseSetup setup = start();
        QVERIFY(!setup.customersCreated());
        QVERIFY(!setup.settingsCreated());
        QCOMPARE(columns("Gomast"), gomastBefore + gomastAdded);
        QCOMPARE(columns("Setup"), setupBefore + setupAdded);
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
        start();
        run("INSERT INTO Gomast (Gono, Name) VALUES ('0001', '홍길동')");
        for (const TableDef& t : Catalogue::tables())
            if (t.addedLater)
                QVERIFY(run(QStringLiteral("DROP TABLE \"%1\"").arg(t.name)).isActive());
        const QString copy = m_home->filePath("copy.db");
        Database::close(); // everything in the file itself, none in its log
        QVERIFY(QFile::copy(QDir(dataDir()).filePath("nuvik.db"), copy));
        start();
        for (const TableDef& t : Catalogue::tables())
            if (t.addedLater) {
                QCOMPARE(columns(t.name), catalogueColumns(t.name));
                QCOMPARE(indexes(t.name).size(), SchemaBuilder::indexes(t).size());
            }
        QCOMPARE(DatabaseSetup::upgradeCopy(copy), QString());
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
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("copy-check");
    }

    void version3TablesMadeNowAreNotAltered() {
        setVer("3");
        DatabaseSetup setup = start();
        QCOMPARE(setup.upgradeStatements(), QStringList());
        QCOMPARE(columns("Setup"), catalogueColumns("Setup"));
        QCOMPARE(columns("Gomast"), catalogueColumns("Gomast"));
        QCOMPARE(storedVer(), 43);
    }

    void autoIncNumbersAreNeverReused() {
        start();
        for (int i = 0; i < 3; ++i)
            run("INSERT INTO Account (GDate) VALUES ('2024-03-09')");
        run("DELETE FROM Account WHERE No = 3");
        run("INSERT INTO Account (GDate) VALUES ('2024-03-10')");
        QCOMPARE(scalar("SELECT MAX(No) FROM Account").toInt(), 4);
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
        QFETCH(QString, section);
        QFETCH(QString, pathValue);
        QFETCH(QString, expected);
        pathValue.replace("<home>", home());
        expected.replace("<home>", home());
        QByteArray text = "[" + section.toUtf8() + "]\nDRIVER=SQLITE\n";
        if (!pathValue.isEmpty())
            text += "PATH=" + pathValue.toUtf8() + "\n";
        writeFile(AliasRegistry::path(), text);

        QCOMPARE(AliasRegistry::AliasDataDir("ZoravelII"), expected);
        start();
        QCOMPARE(Database::filePath(), expected + "/nuvik.db");
        QCOMPARE(IniFile(AliasRegistry::path()).sections(), QStringList({section})); // not registered twice
    }

    void unreadableRegistryFallsBackToData() {
        QCOMPARE(AliasRegistry::AliasDataDir("ZoravelII"), dataDir());
        writeFile(AliasRegistry::path(), "[Other]\nPATH=/elsewhere\n");
        QCOMPARE(AliasRegistry::AliasDataDir("ZoravelII"), dataDir());
        QVERIFY(AliasRegistry::EnsureAlias("ZoravelII"));
        QCOMPARE(IniFile(AliasRegistry::path()).sections(), QStringList({"Other", "ZoravelII"}));
        QCOMPARE(IniFile(AliasRegistry::path()).value("Other", "PATH"), QStringLiteral("/elsewhere"));
    }

    void dataDirectoryThatCannotBeMade_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        QTest::newRow("below a file") << "<home>/plain.txt/Data" << ENOTDIR;
        QTest::newRow("two levels missing") << "<home>/missing/Data" << ENOENT;
    }
    void dataDirectoryThatCannotBeMade() {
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
            QVERIFY2(e.message().contains(QString::fromLocal8Bit(std::strerror(error))),
                     qPrintable(e.message()));
            QVERIFY(e.message().contains(path));
        }
        QVERIFY(!Database::isOpen());
    }

    void aTableThatCannotBeMadeStopsAndLeavesNoHalf() {
        // An index name already taken makes Inout's indexes fail after its table was made.
        QVERIFY(QDir().mkpath(dataDir()));
        QVERIFY(Database::open(dataDir()));
        run("CREATE TABLE Squatter (x)");
        run("CREATE INDEX Inout_IGONO_GDATE ON Squatter (x)");
        DatabaseSetup setup;
        try {
            setup.create();
            QFAIL("no error");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("Inout_IGONO_GDATE") && e.message().contains("Inout.DB"),
                     qPrintable(e.message()));
        }
        QCOMPARE(columns("Inout"), QStringList());
        QCOMPARE(columns("Hotel"), catalogueColumns("Hotel"));
        QCOMPARE(columns("InoutChk"), QStringList());
        QVERIFY(setup.customersCreated());
        QVERIFY(!setup.settingsCreated());
    }

    void supplierSummaryTableBySql() {
        start();
        const QString create = "CREATE TABLE Temp (Code DECIMAL(4,0), Sangho VARCHAR(20), "
                               "Ip DECIMAL(7,0) DEFAULT 0, bp DECIMAL(7,0) DEFAULT 0, PRIMARY KEY (Code))";
        for (int round = 0; round < 2; ++round) {
            QVERIFY(run(create).isActive());
            QSqlQuery insert(Database::connection());
            insert.prepare("INSERT INTO Temp (Code, Sangho) VALUES (?, ?)");
            insert.addBindValue(12);
            insert.addBindValue(QStringLiteral("누빅상사"));
            QVERIFY(insert.exec());
            QVERIFY(run("UPDATE Temp SET Ip = Ip + 35000 WHERE Code = 12").isActive());
            QSqlQuery dup(Database::connection());
            QVERIFY(!dup.exec("INSERT INTO Temp (Code) VALUES (12)"));
            QSqlQuery q = run("SELECT Code, Sangho, Ip, bp FROM Temp");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 12);
            QCOMPARE(q.value(1).toString(), QStringLiteral("누빅상사"));
            QCOMPARE(q.value(2).toInt(), 35000);
            QCOMPARE(q.value(3).toInt(), 0);
            q.finish(); // an unfinished SELECT keeps the table locked against DROP
            QVERIFY(run("DROP TABLE Temp").isActive());
        }
        QCOMPARE(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Temp'").toInt(), 0);
    }
};

QTEST_MAIN(TestDatabaseSetup)
#include "tst_DatabaseSetup.moc"
