#include "maintenance/DataBackup.h"
#include "sales/Booking.h"
#include "stock/CodeCounter.h"
#include "store/AliasRegistry.h"
#include "store/BookingRetry.h"
#include "store/Catalogue.h"
#include "store/CodeCounterTable.h"
#include "store/Database.h"
#include "store/TransactionGuard.h"
#include "support/SalesFixture.h"
#include "support/TableSnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

// A shop's archive restored in each of the four directions (SQLite or server archive, onto SQLite or a
// server) once it holds what a day's work leaves: customers, sales with their AutoInc numbers, a payment
// and the code counters; and a restore refused half-way on a shop that then books at once.
namespace {
using Engine = DatabaseFixture::Engine;
const QString Today = QStringLiteral("2024-05-17");

void sellOne(int code, double price) {
    Booking booking(PostingRules::Screen::ProductSale, PayKind::Cash, Today);
    booking.appendRow(*Dm->DbSangpumOut, {.price = price, .received = price},
                      {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                       {QStringLiteral("SangpumCode"), code},
                       {QStringLiteral("Su"), 1}});
    booking.lowerStock(code, 1);
    booking.post();
}

void payOwed(double amount) {
    TTable& table = *Dm->DbSangpumOut;
    Booking booking(PostingRules::Screen::Payment, PayKind::Cash, Today);
    table.Append();
    table[QStringLiteral("Gono")].SetAsString(QLatin1String(SalesFixture::Gono));
    table[QStringLiteral("Name")].SetAsString(QStringLiteral("김철수"));
    booking.postPrepared(table, {.received = amount});
    booking.post();
}

// Customers, products with their code counter, two sales, a payment, and a sale deleted from the end so
// the AutoInc counter stands past the highest number stored.
void workADay() {
    SalesFixture::addCustomer(QStringLiteral("00013"), QStringLiteral("이영희"));
    SalesFixture::select(QLatin1String(SalesFixture::Gono));
    for (int code : {1, 2}) {
        SalesFixture::addProduct(code, QStringLiteral("880000000000%1").arg(code),
                                 QStringLiteral("사료%1").arg(code), 10000 * code, 5);
        TransactionGuard guard;
        CodeCounter::remember(CodeCounter::Catalogue::Sangpum, code);
        guard.commit();
    }
    sellOne(1, 10000);
    sellOne(2, 20000);
    payOwed(30000);
    sellOne(1, 10000);
    DatabaseFixture::sql(
        QStringLiteral("DELETE FROM SangpumOut WHERE No = (SELECT max(No) FROM SangpumOut)"));
}

qint64 highestSale() {
    return DatabaseFixture::scalar(QStringLiteral("SELECT max(No) FROM SangpumOut")).toLongLong();
}

// What the shop holds, the code counters included, by the catalogue's fields: the same on both engines
// (the server names columns in lower case and keeps a rowid column of its own).
QStringList everything() {
    CodeCounterTable::ensure(); // made on first use
    QStringList all;
    for (const QString& table : TableDump::tableNames()) {
        const TableDef* def = Catalogue::table(table);
        QStringList fields;
        if (def)
            for (const FieldDef& field : def->fields)
                fields << field.name;
        else
            fields << QStringLiteral("TableName") << QStringLiteral("LastCode");
        QStringList quoted;
        for (const QString& field : fields)
            quoted << SqlStatement::quoted(field);
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT %1 FROM %2")
                       .arg(quoted.join(QStringLiteral(", ")), SqlStatement::quoted(table)));
        QStringList rows;
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < fields.size(); ++c)
                cells << fields.at(c) + QLatin1Char('=') + TableSnapshot::cell(st.storedValue(c));
            rows << table + QStringLiteral(": ") + cells.join(QLatin1Char('|'));
        }
        st.reset();
        rows.sort();
        all << rows;
    }
    return all;
}

// What a restore leaves: the archive's rows and, in the change record, the one row telling of the restore.
QStringList restoredRows() {
    QStringList all = everything();
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).startsWith(QLatin1String("ChangeLog: ")) &&
            all.at(i).contains(QStringLiteral("|Kind=t:자료 복구|"))) {
            all.removeAt(i);
            return all;
        }
    all << QStringLiteral("(no restore row)");
    return all;
}

const char* nameOf(Engine engine) {
    return engine == Engine::Sqlite ? "SQLite" : "server";
}
} // namespace

class TestRestoreDirections : public QObject {
    Q_OBJECT
private slots:
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }
    void cleanup() {
        DatabaseFixture::setEngine(Engine::Sqlite);
        DatabaseFixture::allowWrites();
    }

    void anArchiveRestoresInEveryDirection_data() {
        QTest::addColumn<Engine>("from");
        QTest::addColumn<Engine>("to");
        for (Engine from : {Engine::Sqlite, Engine::Postgres})
            for (Engine to : {Engine::Sqlite, Engine::Postgres})
                QTest::addRow("%s to %s", nameOf(from), nameOf(to)) << from << to;
    }
    void anArchiveRestoresInEveryDirection() {
        QFETCH(Engine, from);
        QFETCH(Engine, to);
        QTemporaryDir keep;
        const QString archive = QDir(keep.path()).filePath(QStringLiteral("shop.zip"));
        QStringList before;
        qint64 nextSale = 0;
        {
            DatabaseFixture::setEngine(from);
            SalesFixture shop;
            workADay();
            nextSale = highestSale() + 2; // the deleted last sale's number is not handed out again
            before = everything();
            QVERIFY(before.contains(QStringLiteral("CodeCounter: TableName=t:Sangpum|LastCode=i:2")));
            const DataBackup::Result made = DataBackup::makeArchive(archive, AliasRegistry::dataDir());
            QVERIFY2(made.ok, qPrintable(made.error));
        }
        DatabaseFixture::setEngine(to);
        SalesFixture shop;
        SalesFixture::addCustomer(QStringLiteral("00099"), QStringLiteral("다른가게"));
        // As the restore screen lets go of the database and takes it again.
        const DataBackup::RestoreResult restored = DataBackup::restore(
            archive, AliasRegistry::dataDir(), {},
            [] {
                Dm->CloseAll();
                Database::close();
            },
            [] {
                const bool opened = Database::openConfigured();
                Dm->OpenAll();
                return opened;
            });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restoredRows(), before);

        // The next sale goes on from the archive's numbers at the first try, and the product codes from
        // its counter.
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        sellOne(2, 20000);
        QCOMPARE(highestSale(), nextSale);
        QCOMPARE(CodeCounter::next(CodeCounter::Catalogue::Sangpum), 3);
        QCOMPARE(SalesFixture::stock(2), 3.0);
    }

    void aRefusedRestoreLeavesTheShopBookingAtOnce_data() {
        QTest::addColumn<Engine>("engine");
        QTest::newRow("SQLite") << Engine::Sqlite;
        QTest::newRow("server") << Engine::Postgres;
    }
    void aRefusedRestoreLeavesTheShopBookingAtOnce() {
        QFETCH(Engine, engine);
        DatabaseFixture::setEngine(engine);
        SalesFixture shop;
        workADay();
        const QString archive = shop.home.filePath(QStringLiteral("shop.zip"));
        // A server archive loads its rows on either engine, which is what can fail half-way.
        DataBackup::setDatabaseIsFile([] { return false; });
        const DataBackup::Result made = DataBackup::makeArchive(archive, AliasRegistry::dataDir());
        DataBackup::setDatabaseIsFile({});
        QVERIFY2(made.ok, qPrintable(made.error));
        sellOne(2, 20000);
        sellOne(2, 20000);
        const QStringList before = everything();
        const qint64 highest = highestSale();

        // The last table of the archive cannot be written: the rows of every table before it are loaded,
        // and the sequences moved, when the load gives up.
        DatabaseFixture::failWritesTo(QLatin1String(CodeCounter::TableName), QStringLiteral("INSERT"));
        DataBackup::setDatabaseIsFile([] { return false; });
        const DataBackup::RestoreResult refused =
            DataBackup::restore(archive, AliasRegistry::dataDir(), {}, {}, [] { return true; });
        DataBackup::setDatabaseIsFile({});
        QVERIFY(!refused.ok);
        QVERIFY2(refused.error.startsWith(QStringLiteral("자료를 복구하지 못했습니다. 자료는 그대로입니다.")),
                 qPrintable(refused.error));
        DatabaseFixture::allowWrites();
        QCOMPARE(everything(), before);

        BookingRetry::setAttempts(1); // the first try, not a retry, books it
        sellOne(1, 10000);
        BookingRetry::setAttempts(BookingRetry::DefaultAttempts);
        QCOMPARE(highestSale(), highest + 1);
    }

    // A counter set up for a server shop has no data folder of its own: the server's rows are the backup.
    // A SQLite shop without its data folder has nothing to back up.
    void aServerCounterBacksUpWithoutADataFolder_data() {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("backsUp");
        QTest::newRow("SQLite") << Engine::Sqlite << false;
        QTest::newRow("server") << Engine::Postgres << true;
    }
    void aServerCounterBacksUpWithoutADataFolder() {
        QFETCH(Engine, engine);
        QFETCH(bool, backsUp);
        DatabaseFixture::setEngine(engine);
        SalesFixture shop;
        const QStringList before = everything();
        const QString missing = shop.home.filePath(QStringLiteral("NoData"));
        const QString archive = shop.home.filePath(QStringLiteral("shop.zip"));
        const DataBackup::Result made = DataBackup::makeArchive(archive, missing);
        QCOMPARE(made.ok, backsUp);
        if (!backsUp) {
            QCOMPARE(made.error, QStringLiteral("자료 폴더가 없습니다.\r%1").arg(missing));
            QVERIFY(!QFileInfo::exists(archive));
            return;
        }
        QCOMPARE(made.files, 1);
        QVERIFY(!QFileInfo::exists(missing));
        SalesFixture::addCustomer(QStringLiteral("00099"), QStringLiteral("나중고객"));
        const DataBackup::RestoreResult restored =
            DataBackup::restore(archive, AliasRegistry::dataDir(), {}, {}, [] { return true; });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restoredRows(), before);
    }

private:
    QTemporaryDir m_trash;
};

QTEST_MAIN(TestRestoreDirections)
#include "tst_RestoreDirections.moc"
