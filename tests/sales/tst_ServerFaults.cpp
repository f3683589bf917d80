#include "app/ServerNotices.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/GridBinding.h"
#include "sales/Booking.h"
#include "sales/SaleBasket.h"
#include "store/BookingRetry.h"
#include "store/PgConnection.h"
#include "store/ServerLink.h"
#include "store/StoreError.h"
#include "support/OtherCounter.h"
#include "support/PgServer.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

// A counter of a server shop when the server is not there for it: another counter holds a lock for long,
// or the server stops and starts again. These faults are the server's alone; a SQLite shop has one
// counter and no server to lose.
namespace {
const QString Today = QStringLiteral("2024-05-17");
constexpr int Product = 1;
constexpr double Stocked = 10;

void sellOne(double price) {
    Booking booking(PostingRules::Screen::ProductSale, PayKind::Cash, Today);
    booking.appendRow(*Dm->DbSangpumOut, {.price = price, .received = price},
                      {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                       {QStringLiteral("SangpumCode"), Product},
                       {QStringLiteral("Su"), 1}});
    booking.lowerStock(Product, 1);
    booking.post();
}

// The customer's totals and the product's stock are what the stored sales make them: nothing half-booked.
void checkTotalsMatchTheRows() {
    const double sold =
        SalesFixture::scalar(QStringLiteral("SELECT coalesce(sum(OutPay), 0) FROM SangpumOut WHERE Gono = ?"),
                             {QLatin1String(SalesFixture::Gono)})
            .toDouble();
    const double points =
        SalesFixture::scalar(
            QStringLiteral("SELECT coalesce(sum(BonusPoint), 0) FROM SangpumOut WHERE Gono = ?"),
            {QLatin1String(SalesFixture::Gono)})
            .toDouble();
    const int lines = SalesFixture::count(QStringLiteral("SangpumOut"));
    QCOMPARE(SalesFixture::customer(QStringLiteral("Outpay")).toDouble(), SalesFixture::Outpay + sold);
    QCOMPARE(SalesFixture::customer(QStringLiteral("BonusJanPay")).toDouble(), SalesFixture::Points + points);
    QCOMPARE(SalesFixture::stock(Product), Stocked - lines);
}

// The shop as a counter's start-up leaves it on a server: a product on the shelf and the operator told of
// the connection by the program's own notices, over the test's scripted prompter.
struct ServerShop : SalesFixture {
    ServerShop() {
        addProduct(Product, QStringLiteral("8800000000001"), QStringLiteral("사료"), 1000, Stocked);
        ServerNotices::install();
    }
    ~ServerShop() { PgConnection::setWaitingHook({}); }
};

// An amount as a value box of the workspace shows it, read back as a number.
double shownAmount(const QWidget& window, const char* field) {
    const auto* box = window.findChild<QLabel*>(QLatin1String(field));
    return box ? QString(box->text()).remove(QLatin1Char(',')).toDouble() : -1;
}

// The other counter's sale of one product, booked whole while this counter is without its server.
QString otherCountersSale(double price) {
    return QStringLiteral(
               "BEGIN; INSERT INTO SangpumOut (GDate, Gono, Ggubun, SangpumCode, Su, OutPay) VALUES "
               "('%1', '%2', '판매', %3, 1, %4); UPDATE Gomast SET Outpay = Outpay + %4 WHERE Gono = "
               "'%2'; UPDATE Sangpum SET Jaego = Jaego - 1 WHERE SangpumCode = %3; COMMIT")
        .arg(Today, QLatin1String(SalesFixture::Gono))
        .arg(Product)
        .arg(price);
}

// A sale whose rows are written while its stock waits for another counter's lock when the server stops
// dead (pg_ctl stop -m immediate): true when it failed as a lost connection, the server stopped.
bool sellIntoTheServersStop(double price) {
    OtherCounter holder;
    holder.exec(QStringLiteral("BEGIN"));
    holder.exec(QStringLiteral("UPDATE Sangpum SET Jaego = Jaego WHERE SangpumCode = 1"));
    bool stopped = false;
    PgConnection::setWaitingHook([&] {
        if (!std::exchange(stopped, true))
            PgServer::instance().stopAbruptly();
    });
    const auto unhooked = qScopeGuard([] { PgConnection::setWaitingHook({}); });
    try {
        sellOne(price);
        qWarning("the sale was booked on a stopped server");
        return false;
    } catch (const StoreError& error) {
        const bool lost =
            error.isConnectionLost() && error.message().startsWith(StoreError::connectionLost());
        if (!lost)
            qWarning("%s", qPrintable(error.message()));
        return lost && stopped;
    }
}

QString lockQuestion() {
    return QStringLiteral(
        "다른 계산대가 Sangpum 자료를 쓰고 있어 기다렸지만 끝나지 않아 처리하지 못했습니다.\r"
        "다시 시도할까요?");
}
} // namespace

class TestServerFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DatabaseFixture::setEngine(DatabaseFixture::Engine::Postgres); }

    // Another counter's long transaction holds the product's row: the sale waits the server's lock time-out
    // per try, with the window painted meanwhile, then the operator is asked, naming what is busy.
    void aLockHeldElsewhereIsWaitedForBoundedly() {
        ServerShop shop;
        OtherCounter other;
        other.exec(QStringLiteral("BEGIN"));
        other.exec(QStringLiteral("UPDATE Sangpum SET Jaego = Jaego WHERE SangpumCode = 1"));
        int slices = 0;
        PgConnection::setWaitingHook([&] { ++slices; });
        shop.prompter->no();
        QElapsedTimer waited;
        waited.start();
        try {
            sellOne(1000);
            QFAIL("the sale was booked past another counter's lock");
        } catch (const StoreError& error) {
            QVERIFY(error.isLockTimeout());
            QVERIFY2(error.message().startsWith(QStringLiteral("다른 계산대가 Sangpum 자료를 쓰고 있어")),
                     qPrintable(error.message()));
        }
        const qint64 ms = waited.elapsed();
        const int bound = BookingRetry::LockAttempts * PgConnection::LockTimeoutMs;
        QVERIFY2(ms >= bound && ms < bound + 3000, qPrintable(QString::number(ms)));
        // Painted every slice of the wait, not frozen for it.
        QVERIFY2(slices >= bound / PgConnection::WaitSliceMs / 2, qPrintable(QString::number(slices)));
        QCOMPARE(shop.prompter->texts(), QStringList{lockQuestion()});
        QCOMPARE(SalesFixture::count(QStringLiteral("SangpumOut")), 0);
        checkTotalsMatchTheRows();

        // Asked again, the operator waits once more; the other counter finishes meanwhile.
        shop.prompter->clear();
        shop.prompter->yes();
        PgConnection::setWaitingHook([&] {
            if (shop.prompter->shown().size() == 1 && shop.prompter->pending() == 0)
                other.exec(QStringLiteral("COMMIT"));
        });
        sellOne(1000);
        QCOMPARE(shop.prompter->texts(), QStringList{lockQuestion()});
        QCOMPARE(SalesFixture::count(QStringLiteral("SangpumOut")), 1);
        checkTotalsMatchTheRows();
    }

    // The server stops dead (pg_ctl stop -m immediate) while a sale waits inside its transaction, and
    // starts again: the counter reconnects by itself, makes its scratch tables again, tells the operator
    // once what the loss took (the basket), and books the next sale without a restart.
    void aBookingCutOffByTheServersStopIsWhollyUndone() {
        ServerShop shop;
        sellOne(1000);
        // The test's server commits without waiting for its disk: the committed sale is put there now.
        SalesFixture::sql(QStringLiteral("CHECKPOINT"));
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        QVERIFY(Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {Product}));
        QVERIFY(SaleBasket::addCurrentProduct());
        const int restoredBefore = ServerLink::instance().restorations();

        QVERIFY(sellIntoTheServersStop(2000));
        PgServer::instance().start();
        QTRY_COMPARE_WITH_TIMEOUT(ServerLink::instance().restorations(), restoredBefore + 1, 20000);
        QCOMPARE(shop.prompter->texts(), QStringList{ServerNotices::restoredText({"SangpumInTmp"})});

        BookingRetry::setAttempts(1);
        sellOne(3000); // at the first try
        BookingRetry::setAttempts(BookingRetry::DefaultAttempts);
        QCOMPARE(SalesFixture::column(QStringLiteral("SELECT OutPay FROM SangpumOut ORDER BY No")),
                 QStringList({"1000", "3000"}));
        checkTotalsMatchTheRows();
        QCOMPARE(SalesFixture::count(QStringLiteral("SangpumInTmp")), 0); // the new session's basket
        QVERIFY(SaleBasket::table().IsEmpty());
    }

    // The screens open through the loss show, once the server is back, what it kept and what another
    // counter wrote meanwhile: the workspace's customers, sales and totals, and a list of more rows than a
    // window, whose held cursor went with the old session. The sale the loss cut off is not among them.
    void openScreensShowWhatTheServerKeptOnceItIsBack() {
        ServerShop shop;
        SalesFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) SELECT lpad(i::text, 5, '0'), "
                                         "'손님' || i, 0 FROM generate_series(100, 399) i"));
        sellOne(1000);
        SalesFixture::sql(QStringLiteral("CHECKPOINT"));
        SalesFixture::refreshAll();
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        TFrmCustomer workspace;
        QVERIFY(Typing::showActive(&workspace));
        QCOMPARE(workspace.DBGrid3->model()->rowCount(), 1);
        QCOMPARE(shownAmount(workspace, "Outpay"), SalesFixture::Outpay + 1000);
        QCOMPARE(workspace.lblCount->text(), QStringLiteral("301"));
        // Every customer, as the analysis browser lists them: more than a window, held by the server.
        TQuery& everyone = *Dm->QrAnalyze;
        everyone.SetSQL(QStringLiteral("SELECT Gono, Name FROM Gomast ORDER BY Gono"));
        everyone.Open();
        QTableView list;
        GridBinding::bind(&list, &everyone);
        list.show();
        QCOMPARE(list.model()->rowCount(), 301);
        const int restoredBefore = ServerLink::instance().restorations();

        QVERIFY(sellIntoTheServersStop(2000));
        // Back, and before this counter hears again another one registers a customer and books a sale.
        PgServer::instance().start();
        QCOMPARE(ShopFixture::sqlElsewhere(QStringLiteral(
                     "INSERT INTO Gomast (Gono, Name, Nai) VALUES ('99999', '다른계산대손님', 0)")),
                 QString());
        QCOMPARE(ShopFixture::sqlElsewhere(otherCountersSale(500)), QString());
        QTRY_COMPARE_WITH_TIMEOUT(ServerLink::instance().restorations(), restoredBefore + 1, 20000);
        QCOMPARE(shop.prompter->texts(), QStringList{ServerNotices::restoredText({})});

        QCOMPARE(SalesFixture::column(QStringLiteral("SELECT OutPay FROM SangpumOut ORDER BY No")),
                 QStringList({"1000", "500"}));
        checkTotalsMatchTheRows();
        QTRY_COMPARE(workspace.DBGrid3->model()->rowCount(), 2);
        QCOMPARE(shownAmount(workspace, "Outpay"), SalesFixture::Outpay + 1500);
        QCOMPARE(workspace.lblCount->text(), QStringLiteral("302"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(),
                 QLatin1String(SalesFixture::Gono));
        QCOMPARE(list.model()->rowCount(), 302);
        list.scrollToBottom();
        QCOMPARE(list.model()->index(301, 0).data().toString(), QStringLiteral("99999"));
        QCOMPARE(list.model()->index(300, 1).data().toString(), QStringLiteral("손님399"));
        QCOMPARE(shop.prompter->texts(), QStringList{ServerNotices::restoredText({})}); // nothing failed
    }

    // A counter nobody uses hears of the loss from its idle connection. While the server stays away the
    // operator is told once, however many actions fail meanwhile, and once when it is back.
    void anIdleCounterIsToldOnceWhileTheServerIsAway() {
        ServerShop shop;
        const int restoredBefore = ServerLink::instance().restorations();
        SalesFixture::sql(QStringLiteral("CHECKPOINT")); // the shop's rows are on the server's disk
        PgServer::instance().stopAbruptly();
        QTRY_VERIFY_WITH_TIMEOUT(ServerLink::instance().away(), 10000);
        // Past the first tries: the server stays away.
        QTRY_COMPARE_WITH_TIMEOUT(shop.prompter->texts(), QStringList{ServerNotices::awayText()}, 10000);
        for (int i = 0; i < 3; ++i) {
            try {
                sellOne(1000);
                QFAIL("the sale was booked without a server");
            } catch (const StoreError& error) {
                Prompter::current().error(error.message()); // as a screen shows it
            }
        }
        QCOMPARE(shop.prompter->texts(), QStringList{ServerNotices::awayText()});
        PgServer::instance().start();
        QTRY_COMPARE_WITH_TIMEOUT(ServerLink::instance().restorations(), restoredBefore + 1, 20000);
        QCOMPARE(shop.prompter->texts(),
                 QStringList({ServerNotices::awayText(), ServerNotices::restoredText({})}));
        sellOne(1000);
        QCOMPARE(SalesFixture::count(QStringLiteral("SangpumOut")), 1);
        checkTotalsMatchTheRows();
    }
};

QTEST_MAIN(TestServerFaults)
#include "tst_ServerFaults.moc"
