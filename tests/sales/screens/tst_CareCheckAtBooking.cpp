/*
 * Books boarding and grooming through the screens and checks what the saved CareCheck policy lets
 * through. Each test builds a ServiceShop, saves a policy with one required vaccine and only then
 * operates the screen. The outcome is read from the texts the prompter recorded, from the rows in
 * Hotel or Inout and from the customer's totals. For boarding, a table of cases feeds the test,
 * and a helper of the same name opens the dialog from the customer screen and fills it in through
 * shop.onModal.
 */
#include "sales/screens/ServiceShop.h"

#include "care/CareCheck.h"
#include "care/CareRecords.h"
#include "customers/screens/BookingButtons.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/DateEdit.h"
#include "platform/Clock.h"
#include "sales/screens/FrmCheckIn.h"
#include "sales/screens/FrmSisul.h"

#include <QPushButton>
#include <QTest>

// Before a pet is boarded or groomed, its vaccinations: the shop that warns is asked whether to book
// anyway, the shop that refuses books nothing; a current vaccination asks nothing.
class TestCareCheckAtBooking : public QObject {
    Q_OBJECT

private:
    // 보리 of 00002 had the combined vaccine on 2025-10-01, due again on 2026-10-01.
    static void vaccinate() {
        // Looks the pet up by customer number and pet name, so the ServiceShop that inserts the
        // pet must exist first.
        CareRecord r;
        r.petNo = CareRecords::petNumber(QStringLiteral("00002"), QStringLiteral("보리"));
        r.itemName = QStringLiteral("종합백신");
        r.date = QStringLiteral("2025-10-01");
        // The cases turn on this date: a check-in on 2026-10-01 itself still counts as current,
        // one on 2026-10-02 is overdue.
        r.nextDate = QStringLiteral("2026-10-01");
        CareRecords::add(r);
    }

    // Check-in of 보리 through "입실F6" on the day, clicking "입실" in the shown screen.
    static void checkIn(ServiceShop& shop, TFrmCustomer& workspace, const QDate& day) {
        // Set after the shop is built, whose own day is in 2024, and before the dialog opens, so
        // that the case's day is the one judged.
        Clock::setNow(QDateTime(day, QTime(9, 0)));
        ServiceShop::goTo(QStringLiteral("00002"));
        // Installed before the click on btnCare, because the dialog opens during that click and is
        // operated from in here. The value returned is the dialog's result; each step that fails
        // gives Rejected.
        shop.onModal = [](QDialog& dialog) {
            auto* form = qobject_cast<TFrmCheckIn*>(&dialog);
            if (!form || !Typing::showActive(form))
                return int(QDialog::Rejected);
            ServiceShop::choose(form->DBComboBox1, QStringLiteral("말티즈"));
            ServiceShop::choose(form->DBComboBox2, QStringLiteral("보리"));
            // The second date is typed equal to the first, so the helper works for whatever day
            // the case uses.
            if (!Typing::typeDate(form->DateEdit2, form->DateEdit1->text()))
                return int(QDialog::Rejected);
            if (!Typing::click(form->suiButton1))
                return int(QDialog::Rejected);
            // A form still visible after the click has not closed itself, which counts as
            // rejected; a form that closed gives its own result.
            return form->isVisible() ? int(QDialog::Rejected) : form->result();
        };
        QVERIFY(Typing::click(workspace.btnCare));
        Typing::settle();
        // Removed so that a later dialog is not filled in by this handler.
        shop.onModal = nullptr;
    }

private slots:
    void checkIn_data() {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("vaccinated");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("answer"); // to the warning's question
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("boarded");
        // The enum values travel through the table as int columns and are cast back in the test.
        const int warn = int(CareCheck::Policy::Warn), refuse = int(CareCheck::Policy::Refuse);
        const int yes = int(Prompter::Answer::Yes), no = int(Prompter::Answer::No);
        // The date in this text is the day the vaccine was due again, not the day it was given.
        const QString overdue = QStringLiteral("보리: 종합백신 접종일이 지났습니다 (2026-10-01)\r\r");
        const QString missing = QStringLiteral("보리: 종합백신 접종 기록이 없습니다\r\r");
        // The prepared answer is no, so a question asked by mistake would show up twice: as a
        // recorded text and as a missing boarding.
        QTest::newRow("current") << warn << true << QDate(2026, 10, 1) << no << QStringList() << 1;
        QTest::newRow("overdue, booked anyway")
            << warn << true << QDate(2026, 10, 2) << yes << QStringList{overdue + "그래도 예약할까요?"} << 1;
        QTest::newRow("overdue, not booked")
            << warn << true << QDate(2026, 10, 2) << no << QStringList{overdue + "그래도 예약할까요?"} << 0;
        // The refusing rows have yes prepared: even that answer must not lead to a booking.
        QTest::newRow("never given, refused")
            << refuse << false << QDate(2026, 10, 2) << yes
            << QStringList{missing + "접종을 마친 후에 예약할 수 있습니다."} << 0;
        QTest::newRow("overdue, refused")
            << refuse << true << QDate(2026, 10, 2) << yes
            << QStringList{overdue + "접종을 마친 후에 예약할 수 있습니다."} << 0;
    }
    void checkIn() {
        QFETCH(int, policy);
        QFETCH(bool, vaccinated);
        QFETCH(QDate, day);
        QFETCH(int, answer);
        ServiceShop shop;
        CareCheck::saveSettings({CareCheck::Policy(policy), {QStringLiteral("종합백신")}});
        if (vaccinated)
            vaccinate();
        TFrmCustomer workspace;
        // The answer has to be ready before the check-in, since the question comes up while the
        // button click is being handled.
        shop.prompter->answer(Prompter::Answer(answer));
        checkIn(shop, workspace, day);
        QTEST(shop.prompter->texts(), "shown");
        QTEST(ServiceShop::rows(QStringLiteral("Hotel")), "boarded");
        // 00002 starts with 5 visits; a boarding makes it 6 and a refused one leaves it at 5.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00002")).visits,
                 ServiceShop::rows(QStringLiteral("Hotel")) ? 6 : 5);
    }

    // Grooming of 초코, who never had the vaccine, in a shop that refuses: nothing is booked.
    void groomingRefused() {
        ServiceShop shop;
        // No vaccination is recorded in this test, and 초코 belongs to 00001, the customer the shop
        // starts on.
        CareCheck::saveSettings({CareCheck::Policy::Refuse, {QStringLiteral("종합백신")}});
        BookingButtons::prepare(BookingButtons::Button::Sisul);
        TFrmSisul form;
        QVERIFY(Typing::showActive(&form));
        // pickStyle takes no argument, so the style wanted is made the current row of the price
        // list first.
        QVERIFY(Dm->DbStyle->Locate(QStringLiteral("Code"), {1}));
        form.showPriceList();
        form.pickStyle();
        ServiceShop::choose(form.PetName, QStringLiteral("초코"));
        // Style, pet and payment are all chosen, so the vaccination is the one thing left to
        // object to; the exact list of texts below confirms that no other message came.
        ServiceShop::choose(form.PayGubun, QStringLiteral("현금"));
        QVERIFY(Typing::click(form.btnApply));
        // A refusal leaves the form open with nothing stored.
        QVERIFY(form.isVisible());
        QCOMPARE(shop.prompter->texts(),
                 QStringList{"초코: 종합백신 접종 기록이 없습니다\r\r접종을 마친 후에 예약할 수 있습니다."});
        QCOMPARE(ServiceShop::rows(QStringLiteral("Inout")), 0);
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).outpay, 100000.0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareCheckAtBooking)
#include "tst_CareCheckAtBooking.moc"
