#include "analysis/DailySummary.h"
#include "platform/ProgramDir.h"
#include "sales/SaleBasket.h"
#include "sales/TreatmentBasket.h"
#include "stock/BasketTable.h"
#include "stock/PurchaseReports.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TableLayout.h"
#include "support/StockFixture.h"

#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <iostream>

// Two counters on one shop database, each entering a sale, a treatment booking or a daily summary of its
// own at the same time: each sees, numbers and empties only its own scratch lines. The other counter is this
// program started again with --counter, a process and connection of its own on the same database; both
// run the same commands, this one in-process.
namespace {

QString joined(const QStringList& values) {
    return values.join(QLatin1Char(','));
}

// One command of a counter, on the program's connection and data module; the answer as one line.
QString counterReply(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    TDm& dm = TDm::current();
    if (command == QLatin1String("add")) // a product by its barcode into the sale basket
        return BasketTable::findBarcode(words.value(1)) && SaleBasket::addCurrentProduct()
                   ? QStringLiteral("ok")
                   : QStringLiteral("fail");
    if (command == QLatin1String("treat")) // a treatment item by its code into the treatment basket
        return dm.DbClinicStyle->Locate(QStringLiteral("Code"), {words.value(1).toInt()}) &&
                       TreatmentBasket::addCurrentItem()
                   ? QStringLiteral("ok")
                   : QStringLiteral("fail");
    if (command == QLatin1String("lines")) { // product names | treatment names | the basket's line numbers
        QStringList products, treatments, numbers;
        for (const BasketLine& l : BasketTable::lines())
            products << l.name;
        TTable& basket = *dm.DbSangpumIntmp;
        for (basket.First(); !basket.Eof(); basket.Next())
            numbers << basket[QStringLiteral("No")].AsString();
        TTable& care = *dm.DbClinictmp;
        for (care.First(); !care.Eof(); care.Next())
            treatments << care[QStringLiteral("ClinicName")].AsString();
        return QStringList{joined(products), joined(treatments), joined(numbers)}.join(QLatin1Char('|'));
    }
    if (command == QLatin1String("empty")) {
        BasketTable::empty();
        TreatmentBasket::empty();
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("summary")) // runs the daily summary, then answers as "temp1" does
        DailySummary::run(words.value(1), words.value(2));
    if (command == QLatin1String("summary") || command == QLatin1String("temp1")) {
        QStringList rows;
        TTable& temp1 = *dm.DbTemp1;
        temp1.Refresh();
        for (temp1.First(); !temp1.Eof(); temp1.Next())
            rows << temp1[QStringLiteral("Gdate")].AsString() + QLatin1Char(':') +
                        QString::number(temp1[QStringLiteral("TotalPay")].AsFloat());
        return joined(rows);
    }
    return QStringLiteral("unknown ") + command;
}

// The other counter's side: opens the shop of --home as the program does, then answers commands read from
// standard input, a line each, until the input ends.
int runCounter(const QStringList& arguments) {
    if (ProgramDir::init(arguments).isEmpty())
        return 2;
    try {
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        const std::unique_ptr<TDm> dm = TDm::create();
        std::string line;
        while (std::getline(std::cin, line)) {
            std::printf("%s\n", counterReply(QString::fromStdString(line)).toUtf8().constData());
            std::fflush(stdout);
        }
        return 0;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        return 1;
    }
}

// The other counter, running while the object lives.
struct OtherCounter {
    QProcess process;
    explicit OtherCounter(const QString& home) {
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--counter"), QStringLiteral("--home"), home});
    }
    ~OtherCounter() {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }
    QString ask(const QString& command) {
        process.write((command + QLatin1Char('\n')).toUtf8());
        while (!process.canReadLine())
            if (!process.waitForReadyRead(20000))
                return QStringLiteral("no answer: ") + QString::fromUtf8(process.readAllStandardError());
        return QString::fromUtf8(process.readLine()).trimmed();
    }
};

// Rows of the stored table itself, past the connection's own copy.
int storedRows(const QString& table) {
    const QString schema = DatabaseFixture::onPostgres() ? QStringLiteral("public") : QStringLiteral("main");
    return DatabaseFixture::scalar(QStringLiteral("SELECT count(*) FROM %1.\"%2\"").arg(schema, table))
        .toInt();
}

} // namespace

class TestScratchTables : public QObject {
    Q_OBJECT
private slots:
    void basketsStayWithTheirCounter() {
        StockFixture shop;
        const QString food = ItemCatalogue::productBarcode(StockFixture::addProduct("사료", 1000, 1500));
        const QString snack = ItemCatalogue::productBarcode(StockFixture::addProduct("간식", 500, 800));
        ShopFixture::insert("ClinicStyle", {{"Code", 1}, {"ClinicName", "예방접종"}, {"OutPay", 30000}});
        ShopFixture::insert("ClinicStyle", {{"Code", 2}, {"ClinicName", "진찰"}, {"OutPay", 10000}});
        OtherCounter other(shop.home.path());

        // Both counters fill their baskets at the same time, lines taking turns.
        QCOMPARE(counterReply("add " + food), QStringLiteral("ok"));
        QCOMPARE(other.ask("add " + snack), QStringLiteral("ok"));
        QCOMPARE(counterReply("treat 1"), QStringLiteral("ok"));
        QCOMPARE(other.ask("treat 2"), QStringLiteral("ok"));
        QCOMPARE(other.ask("add " + snack), QStringLiteral("ok"));
        QCOMPARE(counterReply("add " + food), QStringLiteral("ok"));

        // Each sees its own lines only, numbered from 1 on its own.
        QCOMPARE(counterReply("lines"), QStringLiteral("사료,사료|예방접종|1,2"));
        QCOMPARE(other.ask("lines"), QStringLiteral("간식,간식|진찰|1,2"));
        QCOMPARE(BasketTable::total(), 3000.0);
        QCOMPARE(TreatmentBasket::total(), 30000.0);
        QCOMPARE(Dm->DbSangpumIntmp->RecordCount(), 2);

        // Emptying one counter's baskets leaves the other's lines, and the other way round.
        QCOMPARE(counterReply("empty"), QStringLiteral("ok"));
        QCOMPARE(counterReply("lines"), QStringLiteral("||"));
        QCOMPARE(other.ask("lines"), QStringLiteral("간식,간식|진찰|1,2"));
        QCOMPARE(counterReply("add " + food), QStringLiteral("ok"));
        QCOMPARE(other.ask("empty"), QStringLiteral("ok"));
        QCOMPARE(counterReply("lines"), QStringLiteral("사료||3"));

        // The stored tables of those names stay empty: older files and backups keep their shape.
        QCOMPARE(storedRows("SangpumInTmp"), 0);
        QCOMPARE(storedRows("Clinictmp"), 0);
    }

    void dailySummaryStaysWithItsCounter() {
        StockFixture shop;
        for (const auto& [date, pay] : {std::pair{"2024-05-10", 1000}, std::pair{"2024-05-20", 2000}})
            ShopFixture::insert("SangpumOut", {{"Gono", "001"},
                                               {"GDate", date},
                                               {"PayGubun", "현금"},
                                               {"OutPay", pay},
                                               {"InPay", pay},
                                               {"MiPay", 0}});
        OtherCounter other(shop.home.path());
        QCOMPARE(counterReply("summary 2024-05-01 2024-05-15"), QStringLiteral("2024-05-10:1000"));
        QCOMPARE(other.ask("summary 2024-05-16 2024-05-31"), QStringLiteral("2024-05-20:2000"));
        QCOMPARE(counterReply("temp1"), QStringLiteral("2024-05-10:1000"));
        QCOMPARE(other.ask("temp1"), QStringLiteral("2024-05-20:2000"));
        QCOMPARE(storedRows("Temp1"), 0);
    }

    void supplierSummaryTableIsTheCounters() {
        StockFixture shop;
        const int supplier = StockFixture::addSupplier("누빅상사");
        ShopFixture::insert("SangpumIn", {{"Ggubun", QString::fromUtf8(SupplierAccounts::Purchase)},
                                          {"GDate", "2024-05-10"},
                                          {"Companycode", supplier},
                                          {"CompanyName", "누빅상사"},
                                          {"SumPay", 35000}});
        for (int run = 0; run < 2; ++run) { // the second run drops and makes the table again
            QString error;
            const std::optional<ReportDocument> report = PurchaseReports::build(
                PurchaseReports::Choice::SupplierSummary, "2024-05-01", "2024-05-31", &error);
            QVERIFY2(report.has_value(), qPrintable(error));
            QCOMPARE(DatabaseFixture::scalar("SELECT Ip FROM \"Temp\" WHERE Code = ?", {supplier}).toInt(),
                     35000);
        }
        // Another counter's connection does not see it, and the database keeps no such table.
        QVERIFY(!DatabaseFixture::sqlElsewhere("SELECT count(*) FROM \"Temp\"").isEmpty());
        QVERIFY(!DatabaseFixture::storedTables().contains("Temp", Qt::CaseInsensitive));
    }

    // Packing the database (VACUUM) keeps the counter's lines, and the stored tables keep their indexes.
    void packKeepsTheCountersLines() {
        StockFixture shop;
        const QString food = ItemCatalogue::productBarcode(StockFixture::addProduct("사료", 1000, 1500));
        QCOMPARE(counterReply("add " + food), QStringLiteral("ok"));
        QCOMPARE(counterReply("treat 9"), QStringLiteral("fail")); // no such item: nothing added
        Dm->DbSangpum->Pack();
        QCOMPARE(counterReply("lines"), QStringLiteral("사료||1"));
        QCOMPARE(counterReply("add " + food), QStringLiteral("ok"));
        QCOMPARE(counterReply("lines"), QStringLiteral("사료,사료||1,2"));
        if (!DatabaseFixture::onPostgres())
            QCOMPARE(DatabaseFixture::column("SELECT name FROM main.sqlite_master WHERE type = 'index' AND "
                                             "tbl_name IN ('SangpumInTmp', 'Temp1') ORDER BY name"),
                     QStringList({"SangpumInTmp_ISANGPUMCODE", "Temp1_Primary"}));
    }

    // The table objects read the copy's layout as the stored table's: key, indexes, the AutoInc column.
    void copiesKeepTheStoredLayout_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("index");
        QTest::newRow("sale basket") << "SangpumInTmp" << QStringList{"SangpumCode"};
        QTest::newRow("treatments") << "Clinictmp" << QStringList{};
        QTest::newRow("daily summary") << "Temp1" << QStringList{"Gdate"};
        QTest::newRow("product label sheet") << "Barcode" << QStringList{};
        QTest::newRow("address label sheet") << "Label" << QStringList{};
    }
    void copiesKeepTheStoredLayout() {
        QFETCH(QString, table);
        QFETCH(QStringList, index);
        DatabaseFixture shop;
        const std::shared_ptr<const TableLayout> layout = TableLayout::of(table);
        const TableDef* def = Catalogue::table(table);
        QCOMPARE(layout->fields.size(), def->fields.size());
        QCOMPARE(layout->rowidAlias, def->autoIncField());
        if (!index.isEmpty())
            QVERIFY(layout->indexFor(index));
        QVERIFY(DatabaseFixture::storedTables().contains(table, Qt::CaseInsensitive));
        // A restart of the counter finds its copy empty.
        DatabaseFixture::sql(table == "Temp1" ? "INSERT INTO Temp1 (Gdate) VALUES ('2024-05-10')"
                                              : QString("INSERT INTO \"%1\" (\"No\") VALUES (7)").arg(table));
        DatabaseSetup again;
        again.create();
        QCOMPARE(DatabaseFixture::scalar(QString("SELECT count(*) FROM \"%1\"").arg(table)).toInt(), 0);
        QCOMPARE(storedRows(table), 0);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--counter")))
        return runCounter(app.arguments());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return runOnBothEngines<TestScratchTables>(argc, argv);
}

#include "tst_ScratchTables.moc"
