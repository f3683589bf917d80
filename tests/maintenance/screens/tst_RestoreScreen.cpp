#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmBackup.h"
#include "maintenance/screens/FrmRestore.h"
#include "platform/Clock.h"
#include "sales/Booking.h"
#include "store/AliasRegistry.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

// The backup and restore screens on each engine, clicked as the operator does: the day's archive made on
// the backup screen is put back on the restore screen over a shop that went on working, and a restore that
// fails half-way leaves the shop as it was and booking at once.
namespace {
const QString Today = QStringLiteral("2024-05-10");

void sellOne(double price) {
    Booking booking(PostingRules::Screen::ProductSale, PayKind::Cash, Today);
    booking.appendRow(*Dm->DbSangpumOut, {.price = price, .received = price},
                      {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                       {QStringLiteral("SangpumCode"), 1},
                       {QStringLiteral("Su"), 1}});
    booking.lowerStock(1, 1);
    booking.post();
}

QStringList sales() {
    return SalesFixture::column(QStringLiteral("SELECT OutPay FROM SangpumOut ORDER BY No"));
}

void clickOn(QPushButton* button) {
    QVERIFY(Typing::click(button));
    Typing::settle();
}

// The day's archive, made on the backup screen.
QString backUp() {
    TFrmBackup form;
    if (!Typing::showActive(&form))
        return QString();
    clickOn(form.btnSave);
    return DataBackup::archivePath(Clock::today());
}
} // namespace

class TestRestoreScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }
    void init() { Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }
    void cleanup() {
        DataBackup::setDatabaseIsFile({});
        DatabaseFixture::allowWrites();
    }

    void theDaysArchiveIsPutBackAndTheShopBooksOn() {
        SalesFixture shop;
        SalesFixture::addProduct(1, QStringLiteral("8800000000001"), QStringLiteral("사료"), 1000, 10);
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        sellOne(1000);
        const QString archive = backUp();
        QVERIFY(QFileInfo::exists(archive));
        SalesFixture::addCustomer(QStringLiteral("00077"), QStringLiteral("나중손님"));
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        sellOne(2000);
        shop.prompter->clear();

        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        shop.prompter->yes().file(archive);
        clickOn(form.btnRestore);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QVERIFY(!form.dataUnusable());
        QCOMPARE(sales(), QStringList{"1000"});
        QCOMPARE(SalesFixture::count(QStringLiteral("Gomast")), 1);
        QCOMPARE(SalesFixture::stock(1), 9.0);

        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        BookingRetry::setAttempts(1);
        sellOne(3000);
        BookingRetry::setAttempts(BookingRetry::DefaultAttempts);
        QCOMPARE(sales(), QStringList({"1000", "3000"}));
        QCOMPARE(SalesFixture::stock(1), 8.0);
    }

    // An archive whose rows are loaded (a server's) and whose sales cannot be written: the tables before
    // them are loaded and their numbers moved when the load gives up. The screen says nothing changed, and
    // nothing did; the next sale books at the first try.
    void aRestoreThatFailsHalfWayChangesNothing() {
        SalesFixture shop;
        SalesFixture::addProduct(1, QStringLiteral("8800000000001"), QStringLiteral("사료"), 1000, 10);
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        sellOne(1000);
        DataBackup::setDatabaseIsFile([] { return false; });
        const QString archive = backUp();
        QVERIFY(QFileInfo::exists(archive));
        sellOne(2000);
        shop.prompter->clear();

        DatabaseFixture::failWritesTo(QStringLiteral("SangpumOut"), QStringLiteral("INSERT"));
        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        shop.prompter->yes().file(archive);
        clickOn(form.btnRestore);
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        QVERIFY2(shop.prompter->lastText().startsWith(
                     QStringLiteral("자료를 복구하지 못했습니다. 자료는 그대로입니다.")),
                 qPrintable(shop.prompter->lastText()));
        DatabaseFixture::allowWrites();
        QCOMPARE(sales(), QStringList({"1000", "2000"}));

        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        BookingRetry::setAttempts(1);
        sellOne(3000);
        BookingRetry::setAttempts(BookingRetry::DefaultAttempts);
        QCOMPARE(sales(), QStringList({"1000", "2000", "3000"}));
        QCOMPARE(SalesFixture::stock(1), 7.0);
    }

private:
    QTemporaryDir m_trash;
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestRestoreScreen)
#include "tst_RestoreScreen.moc"
