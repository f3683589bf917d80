#include "sales/screens/ServiceShop.h"

#include "customers/screens/BookingButtons.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/screens/FrmSisul.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

// Grooming through the screen on the Inout row the workspace prepares, booked into the real store.
class TestGrooming : public QObject {
    Q_OBJECT

private:
    // The workspace's preparation of "미용F3" for the current customer.
    static void prepare() { BookingButtons::prepare(BookingButtons::Button::Sisul); }
    // Picks a grooming item of the price list as the operator does.
    static void pick(TFrmSisul& form, int code) {
        QVERIFY(Dm->DbStyle->Locate(QStringLiteral("Code"), {code}));
        form.showPriceList();
        QCOMPARE(form.Pages->currentIndex(), 1);
        form.pickStyle();
        QCOMPARE(form.Pages->currentIndex(), 0);
    }
    // Picks a grooming item as the operator does in the shown screen: Tab from the pet to the empty
    // service name opens the price list, the arrows reach the item and Enter takes it. The focus is
    // then on "입금액", holding the price.
    static void pickByKeys(TFrmSisul& form, int code) {
        QVERIFY(Typing::focused() == form.PetName || form.PetName->isAncestorOf(Typing::focused()));
        Typing::press(Qt::Key_Tab);
        QTRY_COMPARE(Typing::focused(), form.DBGrid1);
        QCOMPARE(form.Pages->currentIndex(), 1);
        for (int i = 0; i < 5 && (*Dm->DbStyle)[QStringLiteral("Code")].AsInteger() != code; ++i)
            Typing::press(Qt::Key_Down);
        QCOMPARE((*Dm->DbStyle)[QStringLiteral("Code")].AsInteger(), code);
        Typing::press(Qt::Key_Return);
        QCOMPARE(form.Pages->currentIndex(), 0);
        QCOMPARE(Typing::focused(), form.InPay);
        QCOMPARE(form.InPay->selectedText(), form.InPay->text());
    }

private slots:
    void bookingsByWayOfPaying_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("rowIn");
        QTest::addColumn<double>("rowOwed");
        QTest::addColumn<double>("rowPoints");
        QTest::addColumn<double>("customerOwed");
        QTest::addColumn<double>("customerPoints");
        // Price 50,000; CashSisul 10, CreditSisul 4; the customer has 5,000 points.
        QTest::newRow("cash, part paid")
            << "현금" << 30000.0 << 30000.0 << 20000.0 << 3000.0 << 20000.0 << 8000.0;
        QTest::newRow("card, paid whole")
            << "신용카드" << 50000.0 << 50000.0 << 0.0 << 2000.0 << 0.0 << 7000.0;
        // From points: nothing received, nothing owed, the whole price spent (the balance goes below zero).
        QTest::newRow("points") << "적립금" << 30000.0 << 0.0 << 0.0 << -50000.0 << 0.0 << -45000.0;
    }
    void bookingsByWayOfPaying() {
        QFETCH(QString, kind);
        QFETCH(double, received);
        ServiceShop shop;
        shop.setSetting(QStringLiteral("CreditSisul"), 4.0);
        prepare();
        TFrmSisul form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.Gono->text(), QStringLiteral("00001"));
        QCOMPARE(form.PetName->count(), 2); // 초코, 몽이
        pickByKeys(form, 1);
        QCOMPARE(form.SiSulName->text(), QStringLiteral("전체미용"));
        QCOMPARE(form.OutPay->value(), 50000.0);
        QCOMPARE(form.InPay->text(), QStringLiteral("50000"));
        // The part payment typed over the price it filled in; what is not received stays owing.
        Typing::keys(QString::number(qint64(received)));
        QCOMPARE(form.InPay->value(), received);
        QCOMPARE(form.MiPay->value(), 50000.0 - received);
        ServiceShop::choose(form.PetName, QStringLiteral("초코"));
        ServiceShop::choose(form.Damdang, QStringLiteral("박미용"));
        ServiceShop::choose(form.PayGubun, kind);
        QVERIFY(Typing::click(form.btnApply));
        QCOMPARE(form.result(), int(QDialog::Accepted));

        QCOMPARE(ServiceShop::rows(QStringLiteral("Inout")), 1);
        const auto row = [](const char* f) {
            return ServiceShop::last(QStringLiteral("Inout"), QLatin1String(f));
        };
        QCOMPARE(row("Gono").toString(), QStringLiteral("00001"));
        QCOMPARE(row("PetName").toString(), QStringLiteral("초코"));
        QCOMPARE(row("Damdang").toString(), QStringLiteral("박미용"));
        QCOMPARE(row("Code").toInt(), 1);
        QCOMPARE(row("SiSulName").toString(), QStringLiteral("전체미용"));
        QCOMPARE(row("PayGubun").toString(), kind);
        QCOMPARE(row("OutPay").toDouble(), 50000.0);
        QTEST(row("InPay").toDouble(), "rowIn");
        QTEST(row("MiPay").toDouble(), "rowOwed");
        QTEST(row("BonusPoint").toDouble(), "rowPoints");
        QCOMPARE(row("GDate").toString(), QStringLiteral("2024-05-17"));
        QCOMPARE(row("GMonth").toString(), QStringLiteral("2024-05"));
        QCOMPARE(row("GTime").toString(), QStringLiteral("10:30"));
        QCOMPARE(row("GWeek").toString(), QStringLiteral("금"));

        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        QCOMPARE(after.outpay, 150000.0);
        QTEST(after.owed, "customerOwed");
        QTEST(after.points, "customerPoints");
        QCOMPARE(after.visits, 4);
        QCOMPARE(after.lastDate, QStringLiteral("2024-05-17"));

        QVERIFY(LastBooking.Posted);
        QCOMPARE(LastBooking.Amount, 50000.0);
        QTEST(LastBooking.Points, "rowPoints");
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 미용"));
        QCOMPARE(LastBooking.MonthDay, QStringLiteral("0517"));
    }

    // A service without its name or price, or an emptied "입금액", is refused with a message before
    // anything is written.
    void emptyServiceIsRefused_data() {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        QTest::newRow("price") << "OutPay"
                               << "금액을 입력하세요.";
        QTest::newRow("received") << "InPay"
                                  << "입금액을 입력하세요.";
        QTest::newRow("service name") << "SiSulName"
                                      << "시술명을 목록에서 고르거나 입력하세요.";
    }
    void emptyServiceIsRefused() {
        QFETCH(QString, emptied);
        ServiceShop shop;
        prepare();
        TFrmSisul form;
        QVERIFY(Typing::showActive(&form));
        pickByKeys(form, 2);
        auto* box = form.findChild<QLineEdit*>(emptied);
        QVERIFY(box);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        Typing::press(Qt::Key_Backspace);
        QVERIFY(Typing::click(form.btnApply));
        QTEST(shop.prompter->lastText(), "message");
        QCOMPARE(form.result(), 0);
        QVERIFY(form.isVisible());
        QCOMPARE(ServiceShop::rows(QStringLiteral("Inout")), 0);
        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        QCOMPARE(after.visits, 3);
        QCOMPARE(after.outpay, 100000.0);
        QVERIFY(!LastBooking.Posted);
    }

    // A way of paying the screen does not offer books nothing and keeps the screen open; closing it then
    // leaves no row.
    void otherWayOfPayingDoesNothing() {
        ServiceShop shop;
        prepare();
        TFrmSisul form;
        pick(form, 2);
        ServiceShop::choose(form.PayGubun, QString());
        QVERIFY(Typing::click(form.btnApply));
        Typing::settle();
        QCOMPARE(form.result(), 0);
        QVERIFY(shop.prompter->texts().isEmpty());
        QCOMPARE(Dm->DbInout->State(), DataSetState::Insert);
        form.reject();
        QCOMPARE(Dm->DbInout->State(), DataSetState::Browse);
        QCOMPARE(ServiceShop::rows(QStringLiteral("Inout")), 0);
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).outpay, 100000.0);
        QVERIFY(!LastBooking.Posted);
    }

    // A grooming dated before the last visit counts none; a pet name typed that is not in the list is
    // booked as typed.
    void earlierDateAndTypedPet() {
        ServiceShop shop;
        prepare();
        TFrmSisul form;
        pick(form, 2);
        QVERIFY(Typing::typeDate(form.edtDate, QStringLiteral("2024-04-20")));
        ServiceShop::choose(form.PetName, QStringLiteral("뽀삐"));
        QVERIFY(Typing::click(form.btnApply));
        Typing::settle();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ServiceShop::last(QStringLiteral("Inout"), QStringLiteral("PetName")).toString(),
                 QStringLiteral("뽀삐"));
        QCOMPARE(ServiceShop::last(QStringLiteral("Inout"), QStringLiteral("GWeek")).toString(),
                 QStringLiteral("토"));
        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        QCOMPARE(after.visits, 3);
        QCOMPARE(after.lastDate, QStringLiteral("2024-05-01"));
        QCOMPARE(after.points, 5000.0 + 4000.0);
    }

    // A date that is no date is refused with its message, and nothing is written.
    void badDateIsRefused() {
        ServiceShop shop;
        prepare();
        TFrmSisul form;
        pick(form, 1);
        QVERIFY(Typing::typeDate(form.edtDate, QStringLiteral("2024-13-45")));
        QVERIFY(Typing::click(form.btnApply));
        Typing::settle();
        QCOMPARE(form.result(), 0);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("날짜를 바르게 입력하세요."));
        QCOMPARE(ServiceShop::rows(QStringLiteral("Inout")), 0);
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).visits, 3);
    }

    // "미용F3" in the workspace opens the screen on a prepared row; cancelling it leaves nothing.
    void workspaceOpensAndCancels() {
        ServiceShop shop;
        TFrmCustomer workspace;
        QVERIFY(workspace.btnSisul->isEnabled());
        ServiceShop::goTo(QStringLiteral("00001"));
        bool seen = false;
        shop.onModal = [&](QDialog& dialog) {
            auto* form = qobject_cast<TFrmSisul*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            seen = true;
            [&] { QCOMPARE(form->Name->text(), QStringLiteral("김철수")); }();
            return int(QDialog::Rejected);
        };
        QVERIFY(Typing::click(workspace.btnSisul));
        Typing::settle();
        QVERIFY(seen);
        QCOMPARE(Dm->DbInout->State(), DataSetState::Browse);
        QCOMPARE(ServiceShop::rows(QStringLiteral("Inout")), 0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestGrooming)
#include "tst_Grooming.moc"
