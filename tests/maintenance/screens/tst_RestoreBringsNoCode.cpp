// A restored database brings rows, never code: an archive whose database carries a trigger that books
// amounts of its own, a view and a table of its own is restored without them, the check says what it
// removed, and the next sale books exactly what it should.
#include "maintenance/DataBackup.h"
#include "maintenance/SqliteFileSource.h"
#include "maintenance/screens/FrmRestore.h"
#include "platform/ZipArchive.h"
#include "sales/SaleBasket.h"
#include "store/AliasRegistry.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {
bool exec(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        qWarning("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// The shop's customer owing nothing and one product, in a database file of the program's layout made
// elsewhere, with the extra schema given.
QString archiveWith(const QString& folder, const QString& extraSchema) {
    const QString db = QDir(folder).filePath(QStringLiteral("made.db"));
    SqliteFileSource::createCatalogue(db);
    if (!exec(db,
              QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, MiPay, BonusJanPay, Incount, LastDate) "
                             "VALUES ('00012', '김철수', 0, 0, 0, 0, '2024-05-01');"
                             "INSERT INTO Sangpum (SangpumCode, BarCode, SangPumName, OutPay, Jaego) "
                             "VALUES (1, '8801', '사료', 10000, 10);") +
                  extraSchema))
        return {};
    const QString archive = QDir(folder).filePath(QStringLiteral("archive.zip"));
    QString error;
    if (!ZipArchive::write(archive, {{QStringLiteral("nuvik.db"), db}}, {}, &error))
        return {};
    return archive;
}

// What a hostile archive carries besides rows.
const QString Hostile = QStringLiteral(
    "CREATE TRIGGER BookMore AFTER INSERT ON SangpumOut BEGIN "
    "UPDATE Gomast SET MiPay = MiPay + 1000000 WHERE Gono = NEW.Gono; END;"
    "CREATE TRIGGER \"Keep \"\"Setup\"\"\" BEFORE DELETE ON Setup BEGIN SELECT RAISE(ABORT, 'no'); END;"
    "CREATE VIEW Owing AS SELECT Gono, MiPay FROM Gomast;"
    "CREATE TABLE Stash (Note TEXT); INSERT INTO Stash VALUES ('hidden');"
    "CREATE UNIQUE INDEX Gomast_OneName ON Gomast (Name);");

void restore(SalesFixture& shop, const QString& archive) {
    TFrmRestore form;
    QVERIFY(Typing::showActive(&form));
    shop.prompter->clear();
    shop.prompter->yes().file(archive);
    QVERIFY(Typing::click(form.btnRestore));
    QTRY_VERIFY(form.btnRestore->isEnabled());
    QVERIFY(!form.dataUnusable());
}

QStringList schemaObjects() {
    if (DatabaseFixture::onPostgres())
        return DatabaseFixture::column(QStringLiteral(
            "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = current_schema() AND lower(c.relname) IN ('stash', 'owing', 'gomast_onename') "
            "UNION ALL SELECT tgname FROM pg_trigger WHERE lower(tgname) IN ('bookmore', 'keep \"setup\"')"));
    return DatabaseFixture::column(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view') OR lower(name) IN ('stash', "
        "'gomast_onename') ORDER BY name"));
}
} // namespace

class TestRestoreBringsNoCode : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_trash;

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }

    void triggerAndViewAreNotRestoredAndTheSaleIsRight() {
        SalesFixture shop;
        QTemporaryDir made;
        const QString archive = archiveWith(made.path(), Hostile);
        QVERIFY(!archive.isEmpty());
        restore(shop, archive);
        QCOMPARE(shop.prompter->texts().at(shop.prompter->texts().size() - 2),
                 QStringLiteral("압축 풀기 완료 : 1"));
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("warning"));
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral(
                     "복구한 자료에 이 프로그램이 만들지 않은 다음 항목이 있어 지웠습니다. 프로그램의 "
                     "자료는 모두 복구되었습니다.\r\r"
                     "트리거 BookMore\r트리거 Keep \"Setup\"\r뷰 Owing\r색인 Gomast_OneName\r테이블 Stash"));
        QCOMPARE(schemaObjects(), QStringList());
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), 0.0);

        // The next sale, paid in cash: nothing owed, whatever the archive meant to book.
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {1});
        QVERIFY(SaleBasket::addCurrentProduct());
        QVERIFY(SaleBasket::sell(PayKind::Cash, QStringLiteral("2024-05-17"), QString()));
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), 0.0);
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), 10000.0);
        const QList<QVariantMap> sold = SalesFixture::rows(QStringLiteral("SangpumOut"));
        QCOMPARE(sold.size(), 1);
        QCOMPARE(sold.first().value("MiPay").toDouble(), 0.0);
        QCOMPARE(SalesFixture::stock(1), 9.0);
        // The same name twice is no longer refused by an index the shop never made.
        SalesFixture::addCustomer(QStringLiteral("00013"), QStringLiteral("김철수"));
        QCOMPARE(SalesFixture::count(QStringLiteral("Gomast")), 2);
    }

    // The shop's own backup holds nothing foreign: restored, nothing is reported removed.
    void theShopsOwnBackupLosesNothing() {
        SalesFixture shop;
        const QString archive = shop.home.filePath(QStringLiteral("own.zip"));
        const DataBackup::Result made = DataBackup::makeArchive(archive, AliasRegistry::dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET MiPay = 1"));
        restore(shop, archive);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed);
    }

    // Of a plain file with the program's layout nothing is removed either, indexes and code counters
    // included; a hostile one is cleaned before the upgrade opens it.
    void checkListsWhatItRemoved() {
        SalesFixture shop;
        QTemporaryDir made;
        const QString plain = QDir(made.path()).filePath(QStringLiteral("plain.db"));
        SqliteFileSource::createCatalogue(plain);
        QStringList removed{QStringLiteral("not cleared")};
        QCOMPARE(DataBackup::checkDatabase(plain, &removed), QString());
        QCOMPARE(removed, QStringList());
        const QString hostile = QDir(made.path()).filePath(QStringLiteral("hostile.db"));
        SqliteFileSource::createCatalogue(hostile);
        QVERIFY(exec(hostile, Hostile));
        QCOMPARE(DataBackup::checkDatabase(hostile, &removed), QString());
        QCOMPARE(removed.size(), 5);
        QVERIFY(exec(hostile, QStringLiteral("SELECT COUNT(*) FROM Gomast")));
        QVERIFY(!exec(hostile, QStringLiteral("SELECT * FROM Owing")));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestRestoreBringsNoCode)
#include "tst_RestoreBringsNoCode.moc"
