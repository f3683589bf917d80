/*
 * Books matings through TFrmCross, completes them through TFrmCrossEdit and checks the Cross row,
 * the customer's totals and LastBooking after each. The booking posts the money, the points and
 * the visit, while the edit may change the row but none of those. Most of the tests call the
 * helper book, which has the row prepared before it builds the screen; the last one goes through
 * the buttons of the workspace instead. The edit test works on the row that the booking left
 * current in DbCross, so it depends on that order.
 */
#include "sales/screens/ServiceShop.h"

#include "customers/screens/BookingButtons.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/MatingRules.h"
#include "sales/screens/FrmCross.h"
#include "sales/screens/FrmCrossEdit.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Matings booked through the booking screen and completed through the edit screen, in the real store.
class TestMating : public QObject {
    Q_OBJECT

private:
    // Gets the new Cross row ready for the booking screen, so it must run before a TFrmCross is
    // built by hand.
    static void prepare() { BookingButtons::prepare(BookingButtons::Button::Cross); }

    // Books a mating of 100,000 with 60,000 paid in cash on the date.
    static void book(const QString& date) {
        prepare();
        TFrmCross form;
        QVERIFY(Typing::showActive(&form));
        ServiceShop::choose(form.DBComboBox1, QStringLiteral("초코"));
        QVERIFY(Typing::typeDate(form.Gdate, date));
        // Calls the handler for leaving the date directly. In the edit test the expected birth is
        // compared right after the same call.
        form.GdateExit();
        // The price, then Tab: what is received starts at the price, and the part payment replaces it.
        Typing::clickAndType(form.DBEdit3, QStringLiteral("100000"));
        Typing::press(Qt::Key_Tab);
        QCOMPARE(Typing::focused(), form.DBEdit6);
        // The selection is what lets the 60,000 replace the price instead of being added to its
        // digits.
        QCOMPARE(form.DBEdit6->selectedText(), QStringLiteral("100000"));
        Typing::keys(QStringLiteral("60000"));
        // 100,000 less the 60,000 paid leaves 40,000 owing.
        QCOMPARE(form.DBEdit7->value(), 40000.0);
        QVERIFY(Typing::click(form.suiButton1));
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

private slots:
    // The expected birth is 63 days after the mating.
    void expectedBirth_data() {
        QTest::addColumn<QString>("mating");
        QTest::addColumn<QString>("birth");
        // 30 days lead to 31 March, 30 more to 30 April and the last 3 to 3 May.
        QTest::newRow("spring") << "2024-03-01"
                                << "2024-05-03";
        // 16 days are left in December, January takes 31 and the remaining 16 end on 16 February
        // of the next year.
        QTest::newRow("across the year") << "2023-12-15"
                                         << "2024-02-16";
        // February has no 30th, not even in a leap year. A date that does not exist gives an empty
        // text, not a date moved to the next valid day.
        QTest::newRow("no date") << "2024-02-30"
                                 << "";
    }
    void expectedBirth() {
        QFETCH(QString, mating);
        QTEST(MatingRules::expectedBirth(mating), "birth");
    }

    void bookingPostsTheMoney() {
        // Must come first, because book() works on the store that it sets up.
        ServiceShop shop;
        book(QStringLiteral("2024-05-17"));
        const auto row = [](const char* f) {
            return ServiceShop::last(QStringLiteral("Cross"), QLatin1String(f));
        };
        QCOMPARE(row("Gono").toString(), QStringLiteral("00001"));
        QCOMPARE(row("PetName").toString(), QStringLiteral("초코"));
        QCOMPARE(row("GDate").toString(), QStringLiteral("2024-05-17"));
        // The month and the weekday are derived from the date typed: 17 May 2024 is a Friday.
        QCOMPARE(row("GMonth").toString(), QStringLiteral("2024-05"));
        QCOMPARE(row("GWeek").toString(), QStringLiteral("금"));
        // book() types no time, so the screen fills it in by itself.
        QCOMPARE(row("GTime").toString(), QStringLiteral("10:30"));
        // 63 days after 17 May: 14 to the end of May, 30 in June and 19 in July.
        QCOMPARE(row("BDate").toString(), QStringLiteral("2024-07-19"));
        QCOMPARE(row("PayGubun").toString(), QStringLiteral("현금"));
        QCOMPARE(row("OutPay").toDouble(), 100000.0);
        QCOMPARE(row("InPay").toDouble(), 60000.0);
        QCOMPARE(row("MiPay").toDouble(), 40000.0);
        // 10 percent of the 60,000 received. The price of 100,000 would have given 10,000.
        QCOMPARE(row("BonusPoint").toDouble(), 6000.0);
        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        // The customer starts with an outpay of 100,000, and the whole price is added although
        // only a part is paid. The 6,000 points come on top of 5,000 in the same way.
        QCOMPARE(after.outpay, 200000.0);
        QCOMPARE(after.owed, 40000.0);
        QCOMPARE(after.points, 11000.0);
        QCOMPARE(after.visits, 4);
        QVERIFY(LastBooking.Posted);
        QCOMPARE(LastBooking.Amount, 100000.0);
        QCOMPARE(LastBooking.Points, 6000.0);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 교배"));
        QCOMPARE(LastBooking.MonthDay, QStringLiteral("0517"));
    }

    // The edit completes the mating and changes neither the money of the row nor the customer's totals
    // and visits, whatever the date it is given.
    void editLeavesTheTotals() {
        ServiceShop shop;
        book(QStringLiteral("2024-05-17"));
        // Taken after the booking, so the comparison at the end shows the effect of the edit
        // alone.
        const CustomerTotals booked = CustomerTotals::of(QStringLiteral("00001"));
        // The booking has just set this. Without the reset, the last check could not tell whether
        // the edit posted something itself.
        LastBooking = TLastBooking{};

        // The booking is still the current row. It has to be in edit state before the screen is
        // built on it.
        Dm->DbCross->Edit();
        TFrmCrossEdit form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.Gdate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.BDate->text(), QStringLiteral("2024-07-19"));
        // The price and the way of paying can be seen but not changed here, since the booking has
        // already posted them.
        QVERIFY(form.DBEdit3->isReadOnly());
        QVERIFY(!form.DBComboBox4->isEnabled());
        QVERIFY(Typing::typeDate(form.Gdate, QStringLiteral("2024-05-20")));
        form.GdateExit();
        // Moving the mating by three days moves the expected birth by three days too, from 19 to
        // 22 July.
        QCOMPARE(form.BDate->text(), QStringLiteral("2024-07-22"));
        // The real day of birth is a field of its own and may differ from the expected one, here
        // by a day.
        QVERIFY(Typing::typeDate(form.edtBirthDay, QStringLiteral("2024-07-21")));
        // Selects what the box holds before typing, so the new text replaces it instead of being
        // added to it.
        const auto typeOver = [](QLineEdit* box, const QString& text) {
            Typing::clickInto(box);
            box->selectAll();
            typeText(Typing::focused(), text);
        };
        typeOver(form.DBEdit5, QStringLiteral("3"));
        typeOver(form.DBEdit8, QStringLiteral("2"));
        ServiceShop::choose(form.DBComboBox2, QStringLiteral("박미용"));
        typeOver(form.DBEdit4, QStringLiteral("건강함"));
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // The edit must change the booked row, not add a second one.
        QCOMPARE(ServiceShop::rows(QStringLiteral("Cross")), 1);
        const auto row = [](const char* f) {
            return ServiceShop::last(QStringLiteral("Cross"), QLatin1String(f));
        };
        QCOMPARE(row("GDate").toString(), QStringLiteral("2024-05-20"));
        // The weekday is derived again from the new date, as 20 May 2024 is a Monday.
        QCOMPARE(row("GWeek").toString(), QStringLiteral("월"));
        QCOMPARE(row("BDate").toString(), QStringLiteral("2024-07-22"));
        QCOMPARE(row("BirthDay").toString(), QStringLiteral("2024-07-21"));
        QCOMPARE(row("Female").toInt(), 3);
        QCOMPARE(row("Male").toInt(), 2);
        QCOMPARE(row("Damdang").toString(), QStringLiteral("박미용"));
        QCOMPARE(row("Bigo").toString(), QStringLiteral("건강함"));
        QCOMPARE(row("OutPay").toDouble(), 100000.0);
        QCOMPARE(row("InPay").toDouble(), 60000.0);
        QCOMPARE(row("MiPay").toDouble(), 40000.0);
        QCOMPARE(row("BonusPoint").toDouble(), 6000.0);

        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        QCOMPARE(after.outpay, booked.outpay);
        QCOMPARE(after.owed, booked.owed);
        QCOMPARE(after.points, booked.points);
        QCOMPARE(after.visits, booked.visits);
        // The mating now lies on 20 May, yet the last visit remains the one that the booking
        // recorded.
        QCOMPARE(after.lastDate, booked.lastDate);
        QVERIFY(!LastBooking.Posted);
    }

    // Without a way of paying the booking is refused with its message and nothing is saved.
    void wayOfPayingRequired() {
        ServiceShop shop;
        prepare();
        TFrmCross form;
        // Set directly, since this test is not about typing. With a price in place, the way of
        // paying is what stops the booking.
        form.DBEdit3->setValue(50000);
        ServiceShop::choose(form.DBComboBox4, QStringLiteral("적립금"));
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("입금구분을 선택하세요"));
        // Checked before reject(), which would also leave a result of 0.
        QCOMPARE(form.result(), 0);
        form.reject();
        QCOMPARE(ServiceShop::rows(QStringLiteral("Cross")), 0);
        // 100,000 is the outpay the customer had from the start, so nothing was added.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).outpay, 100000.0);
    }

    // A mating dated before the last visit counts no visit.
    void earlierMatingCountsNoVisit() {
        ServiceShop shop;
        // 2 April lies before the last visit on 1 May. The visits and the last date stay as they
        // were, but the price is still added: 100,000 and 100,000 make 200,000.
        book(QStringLiteral("2024-04-02"));
        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        QCOMPARE(after.visits, 3);
        QCOMPARE(after.lastDate, QStringLiteral("2024-05-01"));
        QCOMPARE(after.outpay, 200000.0);
    }

    // "교배F5" and "수정" on the mating tab open their screens from the workspace.
    void workspaceOpensBothScreens() {
        ServiceShop shop;
        TFrmCustomer workspace;
        QVERIFY(workspace.btnCross->isEnabled());
        ServiceShop::goTo(QStringLiteral("00001"));
        // One script serves both screens and tells them apart by their type. The booking comes
        // first and the edit second, so it can stay set for the whole test.
        shop.onModal = [](QDialog& dialog) {
            if (auto* form = qobject_cast<TFrmCross*>(&dialog)) {
                if (!Typing::showActive(form))
                    return int(QDialog::Rejected);
                Typing::clickAndType(form->DBEdit3, QStringLiteral("30000"));
                Typing::press(Qt::Key_Tab); // what is received follows the price
                if (!Typing::click(form->suiButton1))
                    return int(QDialog::Rejected);
            } else if (auto* edit = qobject_cast<TFrmCrossEdit*>(&dialog)) {
                if (!Typing::showActive(edit))
                    return int(QDialog::Rejected);
                // Clicked into, what it holds selected and typed over.
                Typing::clickInto(edit->DBEdit5);
                if (Typing::focused() != edit->DBEdit5)
                    return int(QDialog::Rejected);
                // Selects the number already in the box so that the 4 replaces it.
                Typing::press(Qt::Key_A, Qt::ControlModifier);
                typeText(Typing::focused(), QStringLiteral("4"));
                if (!Typing::click(edit->suiButton1))
                    return int(QDialog::Rejected);
            }
            return dialog.result();
        };
        QVERIFY(Typing::click(workspace.btnCross));
        Typing::settle();
        QCOMPARE(ServiceShop::rows(QStringLiteral("Cross")), 1);
        const CustomerTotals booked = CustomerTotals::of(QStringLiteral("00001"));
        // The 100,000 from the start and the 30,000 just booked.
        QCOMPARE(booked.outpay, 130000.0);

        QVERIFY(Typing::showActive(&workspace));
        // The page has to be the current one first, because a list on a hidden page cannot take
        // the focus.
        workspace.PageControl1->setCurrentWidget(workspace.DBGrid7);
        workspace.DBGrid7->setFocus();
        // As with the boarding list, btnEdit goes by the list that has the focus, so the test
        // waits for it.
        QTRY_COMPARE(workspace.focusedList(), workspace.DBGrid7);
        QVERIFY(Typing::click(workspace.btnEdit));
        Typing::settle();
        // Makes sure that the second dialog was the edit screen and not another booking.
        QVERIFY(shop.opened.contains(QStringLiteral("TFrmCrossEdit")));
        QCOMPARE(ServiceShop::last(QStringLiteral("Cross"), QStringLiteral("Female")).toInt(), 4);
        // Through the workspace, too, the edit leaves the money and the points alone.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).outpay, booked.outpay);
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).points, booked.points);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestMating)
#include "tst_Mating.moc"
