// The home in the main window as the staff meet it after logging in: today's figures read as a screen
// reader hears them, a booking and another counter's commit showing up, a restricted operator seeing no
// money, and each figure opening what lies behind it.
#include "analysis/AnalyzeDataSet.h"
#include "analysis/screens/FrmAnalyze.h"
#include "analysis/screens/TakingsChart.h"
#include "app/LoginState.h"
#include "app/screens/FrmMain.h"
#include "app/screens/HomeView.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/DateEdit.h"
#include "sales/SaleBasket.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// Sets the process-wide login without a dialog. Call it before the main window is shown, since the
// level decides which figures the home displays.
void logIn(const QString& level) {
    LoginState& login = LoginState::current();
    login.LoginOk = true;
    login.LoginLevel = level;
    login.LoginName = QStringLiteral("김미용");
}

// The price counts only while the product table is empty. Later calls sell the product that is
// already there, so a different price would have no effect. The sale is dated 2024-05-17, the day
// the home treats as today.
void sellToday(double price, PayKind kind = PayKind::Cash) {
    if (SalesFixture::count("Sangpum") == 0)
        SalesFixture::addProduct(1, "881", "사료", price, 50);
    // The basket takes the current row of the product table, so the product must be located before
    // it is added.
    Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {1});
    QVERIFY(SaleBasket::addCurrentProduct());
    QVERIFY(SaleBasket::sell(kind, QStringLiteral("2024-05-17"), QString()));
}

// Returns the first entry containing the text, or nullptr, so it can be polled with QTRY_VERIFY
// while the list is still filling. The list owns the item, and a refill may delete it.
QListWidgetItem* itemWith(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(text))
            return list->item(i);
    return nullptr;
}

// visualItemRect() gives viewport coordinates, so the events go to the viewport and not to the
// list. The screen opens after the double click has been handled, hence the settle().
void activate(QListWidget* list, QListWidgetItem* item) {
    const QRect at = list->visualItemRect(item);
    QVERIFY(Typing::click(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center()));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    Typing::settle();
}
} // namespace

class TestHomeView : public QObject {
    Q_OBJECT
private slots:
    void todayFollowsABooking() {
        SalesFixture shop;
        logIn(LoginState::Unrestricted);
        sellToday(12000);
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        HomeView* home = main.home();
        QVERIFY(home->isVisible());
        // The figures arrive some time after the window is shown, so the first line is waited for.
        // Once it is there, the others are read without waiting.
        QTRY_COMPARE(home->moneyTexts().first(), QStringLiteral("오늘 매출 1건 12,000원"));
        QVERIFY(home->moneyTexts().contains(QStringLiteral("오늘 상품 12,000원")));
        QVERIFY(home->moneyTexts().contains(QStringLiteral("오늘 현금 결제 12,000원")));
        QVERIFY(home->moneyTexts().contains(QStringLiteral("이번 달 매출 12,000원")));
        QCOMPARE(home->todayButton()->text(), QStringLiteral("오늘 매출 12,000원 · 1건"));

        // A second sale, made in a screen the main window opened: back in the main window it shows.
        sellToday(12000, PayKind::Credit);
        main.FormActivate();
        // Two sales of 12,000 give 24,000 in the total, while the card line below holds only the
        // second one.
        QTRY_COMPARE(home->moneyTexts().first(), QStringLiteral("오늘 매출 2건 24,000원"));
        QVERIFY(home->moneyTexts().contains(QStringLiteral("오늘 카드 결제 12,000원")));
        // The chart's table view holds the same day.
        TakingsChart* days = home->daysChart();
        QVERIFY(Typing::click(days->findChild<QPushButton*>(QStringLiteral("btnChartTable"))));
        QVERIFY(days->showsTable());
        QTableWidget* table = days->table();
        // Thirty rows with today last, so today's figures are at index 29. The last column is the
        // day's total, here without the currency sign.
        QCOMPARE(table->rowCount(), 30);
        QCOMPARE(table->item(29, 0)->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(table->item(29, table->columnCount() - 1)->text(), QStringLiteral("24,000"));
    }

    void anotherCountersSaleShowsByItself() {
        // The other counter needs its own connection to the same database, which only the server
        // engine offers here.
        if (!DatabaseFixture::onPostgres())
            QSKIP("one counter on SQLite: there is nobody else to hear");
        SalesFixture shop;
        logIn(LoginState::Unrestricted);
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        // Waits for the empty day first, so the change seen below can only come from the insert.
        QTRY_COMPARE(main.home()->moneyTexts().first(), QStringLiteral("오늘 매출 0건 0원"));
        // Returns the error text, so an empty string means the row was stored. The insert bypasses
        // this program's own tables.
        QCOMPARE(
            SalesFixture::sqlElsewhere(QStringLiteral(
                "INSERT INTO SangpumOut (Gono, Name, Ggubun, GDate, PayGubun, OutPay, InPay, MiPay) VALUES "
                "('00012', '김철수', '판매', '2024-05-17', '신용카드', 7000, 7000, 0)")),
            QString());
        // No FormActivate() in between: the home has to notice the commit by itself while the test
        // waits.
        QTRY_COMPARE(main.home()->moneyTexts().first(), QStringLiteral("오늘 매출 1건 7,000원"));
        QVERIFY(main.home()->moneyTexts().contains(QStringLiteral("오늘 카드 결제 7,000원")));
    }

    void restrictedOperatorSeesNoMoney() {
        SalesFixture shop;
        SalesFixture::insert(
            QStringLiteral("Yeyak"),
            {{"gono", "00012"}, {"gName", "김철수"}, {"YDate", "2024-05-17"}, {"YTime", "15:00"}});
        logIn(LoginState::Restricted);
        // There is money to show, so the hidden groups are hidden because of the level and not for
        // want of figures.
        sellToday(12000);
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        HomeView* home = main.home();
        // The group still exists and is found by its object name; only its visibility depends on
        // the level.
        QVERIFY(!home->findChild<QGroupBox*>(QStringLiteral("gbToday"))->isVisible());
        QVERIFY(!home->daysChart()->isVisible());
        QVERIFY(!home->findChild<QGroupBox*>(QStringLiteral("gbDebtors"))->isVisible());
        QVERIFY(home->reservationList()->isVisible());
        // The booking is dated today, so it also proves that the home was filled for this
        // operator.
        QTRY_VERIFY(itemWith(home->reservationList(), QStringLiteral("15:00 김철수")));
        QVERIFY(home->hotelList()->isVisible());
    }

    void figuresOpenWhatLiesBehindThem() {
        SalesFixture shop;
        // The unpaid 90,000 puts this customer on the list of debtors.
        SalesFixture::addCustomer(QStringLiteral("00013"), QStringLiteral("이영희"), {{"MiPay", 90000.0}});
        logIn(LoginState::Unrestricted);
        sellToday(12000);
        QString customerShown, from, to;
        int dataSet = -1;
        // Reads the dialog while it is open and copies the values out, because it may be gone once
        // the click returns. Rejected then closes it.
        shop.onModal = [&](QDialog& dialog) {
            // The customer screen works on the current row of DbGomast, so that row tells which
            // customer was opened.
            if (qobject_cast<TFrmCustomer*>(&dialog))
                customerShown = Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString();
            if (auto* analysis = qobject_cast<TFrmAnalyze*>(&dialog)) {
                dataSet = analysis->ComboBox1->currentIndex();
                from = analysis->Edit1->text();
                to = analysis->Edit2->text();
            }
            return int(QDialog::Rejected);
        };
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        HomeView* home = main.home();
        QTRY_VERIFY(itemWith(home->debtorList(), QStringLiteral("이영희 90,000원")));
        QListWidgetItem* debtor = itemWith(home->debtorList(), QStringLiteral("이영희 90,000원"));
        activate(home->debtorList(), debtor);
        // value() gives an empty string when nothing was opened, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(shop.opened.value(0), QStringLiteral("TFrmCustomer"));
        QCOMPARE(customerShown, QStringLiteral("00013"));

        // The dialog took the focus, so the main window is made active again before the next
        // click.
        QVERIFY(Typing::showActive(&main));
        QVERIFY(Typing::click(home->todayButton()));
        Typing::settle();
        QCOMPARE(shop.opened.value(1), QStringLiteral("TFrmAnalyze"));
        QCOMPARE(dataSet, AnalyzeDataSet::DailySummary);
        // Today's button asks for a single day, so both ends of the period are the same date.
        QCOMPARE(from, QStringLiteral("2024-05-17"));
        QCOMPARE(to, QStringLiteral("2024-05-17"));

        QVERIFY(Typing::showActive(&main));
        QVERIFY(Typing::click(home->findChild<QPushButton*>(QStringLiteral("btnLastMonth"))));
        Typing::settle();
        // The month before 2024-05-17 is the whole of April, from the 1st to the 30th, not the
        // last thirty days.
        QCOMPARE(from, QStringLiteral("2024-04-01"));
        QCOMPARE(to, QStringLiteral("2024-04-30"));
    }
};

// As the class with Q_OBJECT is declared in this source file, moc's output has to be included
// below.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestHomeView)
#include "tst_HomeView.moc"
