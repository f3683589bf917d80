/*
 * Runs a pet's stay from check-in to check-out and compares what the store holds afterwards with
 * what was typed. A test sets up a ServiceShop, then the customer workspace, boards the animal
 * through checkIn, moves the Clock to the day of departure and checks out. Where the workspace
 * opens a screen, shop.onModal holds the script that fills it in and returns the dialog's result,
 * so it has to be set before the button is clicked. Other tests build the check-out screen
 * themselves and append its DbInoutChk row first. The datasets of Dm, the Clock and LastBooking
 * are shared by all these steps, so their order matters.
 */
#include "sales/screens/ServiceShop.h"

#include "customers/screens/FrmCustomer.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "platform/Clock.h"
#include "sales/HotelStay.h"
#include "sales/screens/FrmCheckIn.h"
#include "sales/screens/FrmCheckOut.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Stays in the pet hotel checked in and out through the workspace and the two screens, in the real store.
class TestHotel : public QObject {
    Q_OBJECT

private:
    // Customer 00002 boards 보리 on the arrival date, through "입실F6".
    static void checkIn(ServiceShop& shop, TFrmCustomer& workspace, const QString& arrival) {
        // The arrival is not typed anywhere below. The screen takes it from the clock, so the
        // clock must be set before the screen opens.
        Clock::setNow(QDateTime(QDate::fromString(arrival, Qt::ISODate), QTime(9, 0)));
        ServiceShop::goTo(QStringLiteral("00002"));
        // The script runs while the click on btnCare is being handled. Each step that fails
        // returns Rejected, so the dialog ends instead of waiting for input.
        shop.onModal = [](QDialog& dialog) {
            auto* form = qobject_cast<TFrmCheckIn*>(&dialog);
            if (!form || !Typing::showActive(form))
                return int(QDialog::Rejected);
            ServiceShop::choose(form->DBComboBox1, QStringLiteral("말티즈"));
            ServiceShop::choose(form->DBComboBox2, QStringLiteral("보리"));
            // With an arrival on 2024-05-15 this departure makes a stay of three charged days: the
            // 15th, the 16th and the 17th. The charges expected in the check-out tests rest on it.
            if (!Typing::typeDate(form->DateEdit2, QStringLiteral("2024-05-17")))
                return int(QDialog::Rejected);
            // typeMemo returns nothing, so a check that fails inside it is recorded by Qt Test but
            // does not stop this script.
            typeMemo(*form, QStringLiteral("겁이 많음"));
            if (!Typing::click(form->suiButton1))
                return int(QDialog::Rejected);
            return form->result();
        };
        // QVERIFY returns only from the function it stands in. After a failure here the calling
        // test still runs on.
        QVERIFY(Typing::click(workspace.btnCare));
        Typing::settle();
        // Cleared so that a dialog opened later in the test is not answered with the check-in
        // script.
        shop.onModal = nullptr;
    }

    // Clicks into the memo of the shown screen and types the text there.
    static void typeMemo(TFrmCheckIn& form, const QString& text) {
        // A QPlainTextEdit gets its mouse events through its viewport, so that is what must be
        // clicked. The keyboard focus still belongs to the edit itself, which the next check
        // relies on.
        QVERIFY(Typing::click(form.DBMemo1->viewport()));
        QCOMPARE(Typing::focused(), form.DBMemo1);
        typeText(Typing::focused(), text);
        QCOMPARE(form.DBMemo1->toPlainText(), text);
    }

    // Moves a shown list with the arrows to the row of the code.
    static void arrowTo(QTableView* list, TTable& rows, int code) {
        // Only Down is pressed, so a row above the current one is not reached. The limit of five
        // presses ends the loop when the code is not in the list, and the comparison after it then
        // fails. If the list already stands on the code, no key is sent.
        list->setFocus();
        for (int i = 0; i < 5 && rows[QStringLiteral("Code")].AsInteger() != code; ++i)
            Typing::press(Qt::Key_Down);
        QCOMPARE(rows[QStringLiteral("Code")].AsInteger(), code);
    }

private slots:
    // The day of arrival and the day of departure are both charged.
    void daysCharged_data() {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<int>("term");
        // The 1st, 2nd and 3rd of May make three days.
        QTest::newRow("three days") << "2024-05-01"
                                    << "2024-05-03" << 3;
        // A stay that ends on the day it began still costs one day, not zero.
        QTest::newRow("same day") << "2024-05-01"
                                  << "2024-05-01" << 1;
        // Counted over the end of April: the 29th, the 30th, the 1st and the 2nd make four.
        QTest::newRow("over a month's end") << "2024-04-29"
                                            << "2024-05-02" << 4;
        // 2024 has a 29 February, so the 28th, the 29th and 1 March make three. In a year without
        // it the same dates would make two.
        QTest::newRow("leap day") << "2024-02-28"
                                  << "2024-03-01" << 3;
    }
    void daysCharged() {
        QFETCH(QString, arrival);
        QFETCH(QString, departure);
        const std::optional<int> days = HotelStay::dayDifference(arrival, departure);
        // The optional must hold a value before it is dereferenced on the next line.
        QVERIFY(days);
        // QTEST compares with the "term" column of the current data row, which is why that column
        // is not fetched above.
        QTEST(HotelStay::termOf(*days), "term");
        // A period that can be charged must also draw no refusal, so both functions are held to
        // the same dates.
        QVERIFY(!HotelStay::periodRefusal(arrival, departure));
    }

    // The two refusals have different messages: one for dates in the wrong order, one for a date
    // that cannot be read.
    void refusedPeriods() {
        QCOMPARE(HotelStay::periodRefusal(QStringLiteral("2024-05-03"), QStringLiteral("2024-05-01")),
                 HotelStay::departureBeforeArrival());
        // Only the arrival is blank, with just the separators left in it. One missing date is
        // enough for the refusal, even though the departure is valid.
        QCOMPARE(HotelStay::periodRefusal(QStringLiteral("    -  -"), QStringLiteral("2024-05-01")),
                 HotelStay::periodProblem());
    }

    // Check-in of 00002's animal, then, with 00001 shown, check-out of it: the stay is charged to
    // 00002, the customer list moves to him, the boarding row goes and the card note is filled.
    void checkOutOfAnotherCustomersAnimal() {
        // Declared before the workspace, so it is destroyed after it.
        ServiceShop shop;
        // Sets the rate behind the points expected further down: 5 percent of the 40,000 received
        // is 2,000.
        shop.setSetting(QStringLiteral("CashHotel"), 5.0);
        TFrmCustomer workspace;
        QVERIFY(workspace.btnCare->isEnabled());
        QVERIFY(workspace.btnCheckout->isEnabled());
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));

        QCOMPARE(ServiceShop::rows(QStringLiteral("Hotel")), 1);
        const auto boarded = [](const char* f) {
            return ServiceShop::last(QStringLiteral("Hotel"), QLatin1String(f));
        };
        QCOMPARE(boarded("Gono").toString(), QStringLiteral("00002"));
        // The check-in script types neither the name nor the phone numbers. They come from the
        // record of the customer who was shown when the screen opened.
        QCOMPARE(boarded("Name").toString(), QStringLiteral("이영희"));
        QCOMPARE(boarded("Tel").toString(), QStringLiteral("031-222-3333"));
        QCOMPARE(boarded("Handphone").toString(), QStringLiteral("010-3333-4444"));
        QCOMPARE(boarded("PetKinds").toString(), QStringLiteral("말티즈"));
        QCOMPARE(boarded("PetName").toString(), QStringLiteral("보리"));
        QCOMPARE(boarded("InTime").toString(), QStringLiteral("2024-05-15"));
        QCOMPARE(boarded("OutTime").toString(), QStringLiteral("2024-05-17"));
        QCOMPARE(boarded("Memo").toString(), QStringLiteral("겁이 많음"));
        // Boarding an animal charges nothing yet, so the outpay is still 0. The visits are 6 here
        // and 7 after the check-out.
        const CustomerTotals checkedIn = CustomerTotals::of(QStringLiteral("00002"));
        QCOMPARE(checkedIn.visits, 6);
        QCOMPARE(checkedIn.lastDate, QStringLiteral("2024-05-15"));
        QCOMPARE(checkedIn.outpay, 0.0);

        // The check-out screen opens with this date as the departure, so the clock moves before
        // the button is clicked.
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        // The workspace now shows someone other than the owner. A check-out that charged the
        // customer shown would book the stay to 00001.
        ServiceShop::goTo(QStringLiteral("00001"));
        // Taken before the check-out, so the comparison at the end shows that 00001 was left
        // alone, whatever totals he starts with.
        const CustomerTotals shown = CustomerTotals::of(QStringLiteral("00001"));
        shop.onModal = [](QDialog& dialog) {
            auto* form = qobject_cast<TFrmCheckOut*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            // QVERIFY and QCOMPARE leave with a plain return, which does not fit a lambda that
            // returns an int. They are therefore wrapped in an inner lambda that returns nothing
            // and is called at once. After a failure in it the script goes on with the click on
            // suiButton1.
            [&] {
                QVERIFY(Typing::showActive(form));
                QCOMPARE(form->DateEdit1->text(), QStringLiteral("2024-05-17"));
                QCOMPARE(form->suiDBEdit2->text(), QStringLiteral("이영희"));
                form->DBGrid1->setFocus();
                Typing::press(Qt::Key_Return);
                // Enter on the boarding list has taken over the stay, and the days from the 15th
                // to the 17th are filled in.
                QCOMPARE(form->suiDBEdit4->text(), QStringLiteral("3"));
                QVERIFY(Dm->DbCarePay->Locate(QStringLiteral("Code"), {1}));
                // Calls the handler of the fee list directly. partPaymentAtCheckOut takes the same
                // step with the Enter key.
                form->DBGrid2Choose();
                QCOMPARE(form->suiDBEdit8->value(), 20000.0);
                // 20,000 a day for 3 days is 60,000. The received amount starts at the full
                // charge, so a customer who pays everything needs no typing.
                QCOMPARE(form->suiDBEdit5->value(), 60000.0);
                QCOMPARE(form->suiDBEdit6->value(), 60000.0);
                QCOMPARE(form->suiDBComboBox1->currentText(), QStringLiteral("현금"));
                // Part paid: 40,000 typed over the fee, 20,000 left owing.
                Typing::clickAndType(form->suiDBEdit6, QStringLiteral("40000"));
                // What is owed follows the received amount: 60,000 less 40,000 leaves 20,000.
                QCOMPARE(form->suiDBEdit6->value(), 40000.0);
                QCOMPARE(form->suiDBEdit7->value(), 20000.0);
            }();
            // Kept outside the inner lambda because a failed click has to end the dialog with
            // Rejected.
            if (!Typing::click(form->suiButton1))
                return int(QDialog::Rejected);
            return form->result();
        };
        QVERIFY(Typing::click(workspace.btnCheckout));
        Typing::settle();
        // An empty list shows that the check-out went through without a refusal or an error
        // message.
        QCOMPARE(shop.prompter->texts(), QStringList());

        // The workspace stood on 00001 before, so this shows that it moved to the owner of the
        // animal.
        QCOMPARE((*Dm->DbGomast)[QStringLiteral("Gono")].AsString(), QStringLiteral("00002"));
        // The stay changes tables: its row leaves Hotel and one row appears in InoutChk.
        QCOMPARE(ServiceShop::rows(QStringLiteral("Hotel")), 0);
        QCOMPARE(ServiceShop::rows(QStringLiteral("InoutChk")), 1);
        const auto stay = [](const char* f) {
            return ServiceShop::last(QStringLiteral("InoutChk"), QLatin1String(f));
        };
        QCOMPARE(stay("Gono").toString(), QStringLiteral("00002"));
        QCOMPARE(stay("Name").toString(), QStringLiteral("이영희"));
        QCOMPARE(stay("PetKinds").toString(), QStringLiteral("말티즈"));
        QCOMPARE(stay("PetName").toString(), QStringLiteral("보리"));
        QCOMPARE(stay("InTime").toString(), QStringLiteral("2024-05-15"));
        QCOMPARE(stay("OutTime").toString(), QStringLiteral("2024-05-17"));
        QCOMPARE(stay("Term").toInt(), 3);
        QCOMPARE(stay("Danga").toDouble(), 20000.0);
        QCOMPARE(stay("OutPay").toDouble(), 60000.0);
        QCOMPARE(stay("InPay").toDouble(), 40000.0);
        QCOMPARE(stay("MiPay").toDouble(), 20000.0);
        QCOMPARE(stay("PayGubun").toString(), QStringLiteral("현금"));
        // Points are given on the money received, not on the charge: 5 percent of 40,000 is 2,000,
        // while the 60,000 charged would give 3,000.
        QCOMPARE(stay("BonusPoint").toDouble(), 2000.0);
        // The workspace's list of stays is the owner's now.
        QCOMPARE(Dm->DbInoutChk->RecordCount(), 1);

        const CustomerTotals owner = CustomerTotals::of(QStringLiteral("00002"));
        // The customer's outpay grows by the whole charge. The unpaid part appears in owed as well
        // and is not taken off the outpay.
        QCOMPARE(owner.outpay, 60000.0);
        QCOMPARE(owner.owed, 20000.0);
        QCOMPARE(owner.points, 2000.0);
        QCOMPARE(owner.visits, 7);
        QCOMPARE(owner.lastDate, QStringLiteral("2024-05-17"));
        const CustomerTotals other = CustomerTotals::of(QStringLiteral("00001"));
        QCOMPARE(other.outpay, shown.outpay);
        QCOMPARE(other.visits, shown.visits);

        // LastBooking carries the full charge as its amount but the points of the part paid.
        // MonthDay is the departure without its year, and the space at the start of KindText
        // belongs to the expected text.
        QVERIFY(LastBooking.Posted);
        QCOMPARE(LastBooking.Amount, 60000.0);
        QCOMPARE(LastBooking.Points, 2000.0);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 호텔"));
        QCOMPARE(LastBooking.MonthDay, QStringLiteral("0517"));
    }

    // A departure before the arrival is refused with its message; nothing is posted and the animal stays.
    void departureBeforeArrivalIsRefused() {
        ServiceShop shop;
        TFrmCustomer workspace;
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        // The screen is built here and not opened by the workspace, so the test itself has to
        // start the new row that the screen fills in.
        Dm->DbInoutChk->Append();
        TFrmCheckOut form;
        // One day before the arrival on the 15th.
        QVERIFY(Typing::typeDate(form.DateEdit1, QStringLiteral("2024-05-14")));
        // Enter on the stay: leaving the date and the choice both say it.
        QVERIFY(Typing::clickList(form.DBGrid1));
        Typing::press(Qt::Key_Return);
        Typing::settle();
        // Only the last message is compared, because the same refusal can be shown more than once
        // on the way here.
        QCOMPARE(shop.prompter->lastText(), HotelStay::departureBeforeArrival());
        // No number of days exists for such a period, so there is nothing a charge could be worked
        // out from.
        QVERIFY(!form.dayDifference());
        // A charge and a way of paying are put in so that the period is what the button has to
        // object to.
        form.suiDBEdit5->setValue(-20000);
        ServiceShop::choose(form.suiDBComboBox1, QStringLiteral("현금"));
        // Cleared so that the exact comparison below sees only what the click on the button brings
        // up.
        shop.prompter->clear();
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QCOMPARE(shop.prompter->texts(), QStringList{HotelStay::departureBeforeArrival()});
        // Has to be checked before reject() is called. The result is 0 until a dialog finishes,
        // and Rejected is 0 too, so afterwards the check would prove nothing about the button.
        QCOMPARE(form.result(), 0);
        form.reject();
        QCOMPARE(ServiceShop::rows(QStringLiteral("InoutChk")), 0);
        QCOMPARE(ServiceShop::rows(QStringLiteral("Hotel")), 1);
        QCOMPARE(CustomerTotals::of(QStringLiteral("00002")).outpay, 0.0);
    }

    // At the keyboard: Enter on the boarded animal, Enter on the fee, and the part payment typed over the
    // charge filled in: the rest of the stay is owed, on the row and by the customer.
    void partPaymentAtCheckOut() {
        ServiceShop shop;
        // The same 5 percent as in checkOutOfAnotherCustomersAnimal, so both ways through the
        // screen must end in the same figures.
        shop.setSetting(QStringLiteral("CashHotel"), 5.0);
        TFrmCustomer workspace;
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        shop.onModal = [](QDialog& dialog) {
            auto* form = qobject_cast<TFrmCheckOut*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            [&] {
                QVERIFY(Typing::showActive(form));
                // The screen opens with the focus on the boarding list, so Enter works without a
                // click before it.
                QCOMPARE(Typing::focused(), form->DBGrid1);
                Typing::press(Qt::Key_Return);
                // The focus may move only once further events are handled, so the check is
                // repeated until it holds or times out.
                QTRY_COMPARE(Typing::focused(), form->DBGrid2);
                // Fee 1 is the one of 20,000 a day, which gives 60,000 for the three days.
                arrowTo(form->DBGrid2, *Dm->DbCarePay, 1);
                Typing::press(Qt::Key_Return);
                QCOMPARE(Typing::focused(), form->suiDBEdit6);
                // The whole amount must be selected. Otherwise the digits typed next would be
                // added to the 60,000 instead of replacing it.
                QCOMPARE(form->suiDBEdit6->selectedText(), QStringLiteral("60000"));
                Typing::keys(QStringLiteral("40000"));
                // The rest is worked out while the amount is being typed, before the box is left.
                QCOMPARE(form->suiDBEdit7->value(), 20000.0);
                Typing::press(Qt::Key_Return); // on to "미수금액", which shows the rest
                QCOMPARE(form->suiDBEdit7->text(), QStringLiteral("20000"));
                QVERIFY(Typing::click(form->suiButton1));
            }();
            return form->result();
        };
        QVERIFY(Typing::click(workspace.btnCheckout));
        Typing::settle();
        QCOMPARE(shop.prompter->texts(), QStringList());
        // Here the workspace still shows the owner himself. The row and the totals must match
        // those of a check-out made while someone else is shown.
        QCOMPARE(ServiceShop::rows(QStringLiteral("InoutChk")), 1);
        const auto stay = [](const char* f) {
            return ServiceShop::last(QStringLiteral("InoutChk"), QLatin1String(f));
        };
        QCOMPARE(stay("Term").toInt(), 3);
        QCOMPARE(stay("OutPay").toDouble(), 60000.0);
        QCOMPARE(stay("InPay").toDouble(), 40000.0);
        QCOMPARE(stay("MiPay").toDouble(), 20000.0);
        QCOMPARE(stay("BonusPoint").toDouble(), 2000.0);
        const CustomerTotals owner = CustomerTotals::of(QStringLiteral("00002"));
        QCOMPARE(owner.outpay, 60000.0);
        QCOMPARE(owner.owed, 20000.0);
        QCOMPARE(owner.points, 2000.0);
        QCOMPARE(owner.visits, 7);
        QCOMPARE(owner.lastDate, QStringLiteral("2024-05-17"));
    }

    // An emptied payment box at check-out is refused before anything is written.
    void emptiedCheckOutPaymentIsRefused() {
        ServiceShop shop;
        TFrmCustomer workspace;
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        // As above, the new row is started by hand because the workspace does not open this
        // screen.
        Dm->DbInoutChk->Append();
        TFrmCheckOut form;
        QVERIFY(Typing::showActive(&form));
        Typing::press(Qt::Key_Return);
        QTRY_COMPARE(Typing::focused(), form.DBGrid2);
        // Takes the fee on which the list opened. Which one it is does not matter here, since the
        // amount is deleted next.
        Typing::press(Qt::Key_Return);
        QCOMPARE(Typing::focused(), form.suiDBEdit6);
        // The amount is selected on entry, so one Backspace removes all of it and leaves the box
        // empty rather than at 0.
        Typing::press(Qt::Key_Backspace);
        QVERIFY(Typing::click(form.suiButton1));
        // Comparing the whole list also shows that there was just this one message.
        QCOMPARE(shop.prompter->texts(), QStringList{QStringLiteral("입금금액을 입력하세요.")});
        QCOMPARE(form.result(), 0);
        QCOMPARE(ServiceShop::rows(QStringLiteral("InoutChk")), 0);
        QCOMPARE(ServiceShop::rows(QStringLiteral("Hotel")), 1);
        // Still the 6 visits of the check-in: a refused check-out counts none.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00002")).visits, 6);
        form.reject();
    }

    // Leaving the departure date recomputes the days and the charge at the fee in the box; a way of
    // paying other than cash or card is refused.
    void changedDepartureAndWayOfPaying() {
        ServiceShop shop;
        TFrmCustomer workspace;
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        Dm->DbInoutChk->Append();
        TFrmCheckOut form;
        QVERIFY(Typing::showActive(&form));
        // Enter on the stay, then on the fee the list opened with.
        QVERIFY(Typing::clickList(form.DBGrid1));
        Typing::press(Qt::Key_Return);
        Typing::settle();
        QTRY_COMPARE(Typing::focused(), form.DBGrid2);
        // Fee 2 is 35,000 a day, so the three days first come to 105,000.
        QVERIFY(Dm->DbCarePay->Locate(QStringLiteral("Code"), {2}));
        Typing::press(Qt::Key_Return);
        QCOMPARE(form.suiDBEdit5->value(), 105000.0);
        QVERIFY(Typing::typeDate(form.DateEdit1, QStringLiteral("2024-05-19")));
        // Tab makes the date box lose the focus, and leaving the box is what starts the new
        // calculation.
        Typing::press(Qt::Key_Tab);
        Typing::settle();
        // From the 15th to the 19th are five days, and 5 times 35,000 is 175,000. The received
        // amount follows the new charge as well.
        QCOMPARE(form.suiDBEdit4->text(), QStringLiteral("5"));
        QCOMPARE(form.suiDBEdit5->value(), 175000.0);
        QCOMPARE(form.suiDBEdit6->value(), 175000.0);
        ServiceShop::choose(form.suiDBComboBox1, QStringLiteral("외상"));
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("입금구분을 선택하세요"));
        QCOMPARE(ServiceShop::rows(QStringLiteral("InoutChk")), 0);
        // The same screen is used again after the refusal, so a refusal must leave the stay, the
        // dates and the amounts as they were.
        ServiceShop::choose(form.suiDBComboBox1, QStringLiteral("신용카드"));
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ServiceShop::last(QStringLiteral("InoutChk"), QStringLiteral("OutTime")).toString(),
                 QStringLiteral("2024-05-19"));
        // Everything was paid, so the points come from the full 175,000. The 17,500 are 10 percent
        // of it, and this test does not set a rate of its own.
        QCOMPARE(ServiceShop::last(QStringLiteral("InoutChk"), QStringLiteral("BonusPoint")).toDouble(),
                 17500.0);
        // The last visit is the departure that was typed, not the 17th on which the clock stands.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00002")).lastDate, QStringLiteral("2024-05-19"));
    }

    // "수정" on the boarding list edits another customer's stay and leaves the workspace on the customer
    // shown, his pets listed.
    void editOfAnotherCustomersStayKeepsTheCustomerShown() {
        ServiceShop shop;
        TFrmCustomer workspace;
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));
        ServiceShop::goTo(QStringLiteral("00001"));
        // The window has to be active for its lists to get the keyboard focus.
        QVERIFY(Typing::showActive(&workspace));
        workspace.DBGrid5->setFocus();
        // btnEdit works on the list that focusedList() reports, so the test waits until that is
        // the boarding list.
        QTRY_COMPARE(workspace.focusedList(), workspace.DBGrid5);
        // The stay of 00002 is still the current row although 00001 is shown, so the edit below
        // concerns another customer's animal.
        QCOMPARE((*Dm->DbHotel)[QStringLiteral("Gono")].AsString(), QStringLiteral("00002"));
        // Only the departure is changed. The arrival, the animal and the memo stay as the check-in
        // left them.
        shop.onModal = [](QDialog& dialog) {
            auto* form = qobject_cast<TFrmCheckIn*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            if (!Typing::typeDate(form->DateEdit2, QStringLiteral("2024-05-20")))
                return int(QDialog::Rejected);
            if (!Typing::click(form->suiButton1))
                return int(QDialog::Rejected);
            return form->result();
        };
        QVERIFY(Typing::click(workspace.btnEdit));
        Typing::settle();
        QCOMPARE(ServiceShop::last(QStringLiteral("Hotel"), QStringLiteral("OutTime")).toString(),
                 QStringLiteral("2024-05-20"));
        // The customer and the list of pets are checked separately, since either dataset could
        // have moved to 00002 without the other.
        QCOMPARE((*Dm->DbGomast)[QStringLiteral("Gono")].AsString(), QStringLiteral("00001"));
        QCOMPARE((*Dm->DbPet)[QStringLiteral("Gono")].AsString(), QStringLiteral("00001"));
        QCOMPARE(Dm->DbPet->RecordCount(), 2);
        // Browse means that the edit was finished and no half-edited row is left behind for the
        // next action.
        QCOMPARE(Dm->DbHotel->State(), DataSetState::Browse);
    }

    // "수정" on the boarding list edits the stay; cancelling the check-in leaves no row.
    void editAndCancel() {
        ServiceShop shop;
        TFrmCustomer workspace;
        checkIn(shop, workspace, QStringLiteral("2024-05-15"));
        QVERIFY(Typing::showActive(&workspace));
        workspace.DBGrid5->setFocus();
        QTRY_COMPARE(workspace.focusedList(), workspace.DBGrid5);
        shop.onModal = [](QDialog& dialog) {
            auto* form = qobject_cast<TFrmCheckIn*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            // Wrapped for the same reason as in the check-out script: QCOMPARE cannot return from
            // a lambda that gives back an int.
            [&] { QCOMPARE(form->DateEdit1->text(), QStringLiteral("2024-05-15")); }();
            if (!Typing::typeDate(form->DateEdit2, QStringLiteral("2024-05-20")))
                return int(QDialog::Rejected);
            if (!Typing::click(form->suiButton1))
                return int(QDialog::Rejected);
            return form->result();
        };
        QVERIFY(Typing::click(workspace.btnEdit));
        Typing::settle();
        // Still one row, so saving changed the existing stay and did not add a second one.
        QCOMPARE(ServiceShop::rows(QStringLiteral("Hotel")), 1);
        QCOMPARE(ServiceShop::last(QStringLiteral("Hotel"), QStringLiteral("OutTime")).toString(),
                 QStringLiteral("2024-05-20"));
        // An edit is not a visit, so the count stays where the check-in left it.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00002")).visits, 6);

        // From here no script fills in the check-in screen, so it ends without being saved.
        shop.onModal = nullptr;
        ServiceShop::goTo(QStringLiteral("00001"));
        QVERIFY(Typing::click(workspace.btnCare));
        Typing::settle();
        QCOMPARE(ServiceShop::rows(QStringLiteral("Hotel")), 1);
        // The row started for the cancelled check-in must be dropped and not stay open in the
        // dataset.
        QCOMPARE(Dm->DbHotel->State(), DataSetState::Browse);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc file is included at the very end,
// after the whole class.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestHotel)
#include "tst_Hotel.moc"
