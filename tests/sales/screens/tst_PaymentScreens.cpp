// The payment and payout dialogs, on the SangpumOut rows the workspace prepares.
#include "customers/screens/BookingButtons.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/screens/FrmInPay.h"
#include "sales/screens/FrmServicePoint.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Picks an entry the way a user would. A text that is not in the list gives index -1, which leaves
// the box without a choice.
void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated(), which Qt sends only when a user picks an entry.
    // It is sent by hand for whatever listens to it.
    emit box->activated(index);
}

// A failed click ends only this helper and not the test, so callers check the result of the form
// or the store afterwards.
void clickButton(QPushButton* button) {
    QVERIFY(Typing::click(button));
}
} // namespace

// Works on the dialogs directly, without the workspace. The order is fixed: the SalesFixture comes
// first, then BookingButtons::prepare puts a new row into DbSangpumOut, and only then is the form
// built on that row. After the click on btnApply the tests compare the stored row, the customer's
// totals and LastBooking, and for a refusal they check that none of these has changed.
class TestPaymentScreens : public QObject {
    Q_OBJECT
private slots:
    // Every row pays 30,000, and the points are that amount times the rate. The first rate of a
    // pair is for cash and the second for card: a sale in cash gives 10 percent or 3,000, a
    // treatment by card 3 percent or 900.
    void payment_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rates"); // the button of "적립율 적용 구분"
        QTest::addColumn<double>("points");
        // The fixture's rates: sale 10 / 5, grooming 8 / 4, treatment 6 / 3, hotel 7 / 2, mating 9 / 1.
        QTest::newRow("cash, sale") << "현금" << int(PointRates::Kind::Sale) << 3000.0;
        QTest::newRow("cash, treatment") << "현금" << int(PointRates::Kind::Treatment) << 1800.0;
        QTest::newRow("card, treatment") << "카드" << int(PointRates::Kind::Treatment) << 900.0;
        QTest::newRow("card, grooming") << "카드" << int(PointRates::Kind::Grooming) << 1200.0;
        QTest::newRow("cash, hotel") << "현금" << int(PointRates::Kind::Hotel) << 2100.0;
        QTest::newRow("card, mating") << "카드" << int(PointRates::Kind::Mating) << 300.0;
    }
    void payment() {
        QFETCH(QString, kind);
        QFETCH(int, rates);
        QFETCH(double, points);
        SalesFixture shop;
        // Inserted before the form is built, so that its list of staff has this name to offer.
        SalesFixture::insert(QStringLiteral("Damdang"), {{"code", "01"}, {"Name", "박미용"}});
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        TFrmInPay form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("입금"));
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.PayGubun->currentText(), QStringLiteral("현금"));
        // The rates of a sale are chosen at the start. The rows with another kind show that the
        // button clicked below really takes effect.
        QCOMPARE(form.RadioGroup1->checkedId(), int(PointRates::Kind::Sale));
        QCOMPARE(form.Gono->text(), QStringLiteral("00012"));
        QCOMPARE(form.InPay->text(), QStringLiteral("0"));
        // A click into the right-aligned 0, near its left edge, then the amount: 30,000, not 300,000.
        Typing::clickAndType(form.InPay, QStringLiteral("30000"));
        Typing::clickInto(form.Bigo);
        typeText(Typing::focused(), QStringLiteral("외상 일부 입금"));
        choose(form.Damdang, QStringLiteral("박미용"));
        choose(form.PayGubun, kind);
        // Changes only the rate for the points. The row is stored as a payment whichever button is
        // chosen.
        QVERIFY(Typing::click(form.RadioGroup1->button(rates)));
        clickButton(form.btnApply);
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // value(0) gives an empty map when there is no row, so a missing row shows up as a failed
        // comparison and not as a crash.
        const QVariantMap row = SalesFixture::rows("SangpumOut").value(0);
        QCOMPARE(row.value("Ggubun").toString(), QStringLiteral("입금"));
        QCOMPARE(row.value("PayGubun").toString(), kind);
        QCOMPARE(row.value("InPay").toDouble(), 30000.0);
        // A payment sells nothing, so the charge, the amount owing and the quantity of the row
        // stay at 0.
        QCOMPARE(row.value("OutPay").toDouble(), 0.0);
        QCOMPARE(row.value("MiPay").toDouble(), 0.0);
        QCOMPARE(row.value("Su").toInt(), 0);
        QCOMPARE(row.value("BonusPoint").toDouble(), points);
        QCOMPARE(row.value("Bigo").toString(), QStringLiteral("외상 일부 입금"));
        QCOMPARE(row.value("Damdang").toString(), QStringLiteral("박미용"));
        QCOMPARE(row.value("GDate").toString(), QStringLiteral("2024-05-17"));
        // The customer owed 50,000, and the 30,000 paid leaves 20,000.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), 20000.0);
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), SalesFixture::Points + points);
        // Paying off a debt is not new spending, so the outpay does not grow.
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 입금"));
        QCOMPARE(LastBooking.Amount, 30000.0);
        QCOMPARE(LastBooking.Points, points);
        QCOMPARE(LastBooking.MonthDay, QStringLiteral("0517"));
    }

    void paymentWithoutItsKindIsRefused() {
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        (*Dm->DbSangpumOut)[QStringLiteral("PayGubun")].SetAsString(QString());
        // Built only after PayGubun was emptied, because prepare presets cash. The box then opens
        // without a choice.
        TFrmInPay form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.PayGubun->currentIndex(), -1);
        Typing::clickAndType(form.InPay, QStringLiteral("30000"));
        clickButton(form.btnApply);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("입금구분을 선택하세요"));
        // The dialog stays open after the refusal, so the missing choice can still be made.
        QVERIFY(form.isVisible());
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QVERIFY(!LastBooking.Posted);
    }

    // A payment box emptied, or left at 0, is refused before anything is written: no 0-won row, no visit
    // counted. The amount typed afterwards is booked once.
    void emptyPaymentIsRefused_data() {
        // The text "as shown" is never typed. It marks the row in which the box is left untouched
        // at its 0.
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("left as it was") << "as shown";
    }
    void emptyPaymentIsRefused() {
        QFETCH(QString, typed);
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        TFrmInPay form;
        QVERIFY(Typing::showActive(&form));
        if (typed != QStringLiteral("as shown")) {
            // The click selects what the box holds and Backspace removes it. Typing then adds
            // nothing in the first case and a 0 in the second.
            Typing::clickInto(form.InPay);
            Typing::press(Qt::Key_Backspace);
            Typing::keys(typed);
        }
        clickButton(form.btnApply);
        // The same single message is expected in all three cases, so an empty box and a 0 are
        // treated alike.
        QCOMPARE(shop.prompter->texts(), QStringList{QStringLiteral("입금액을 입력하세요.")});
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        QCOMPARE(Typing::focused(), form.InPay);
        // Neither the row nor the visit, the last date or the debt may change, because the amount
        // is checked before the first write.
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits);
        QCOMPARE(SalesFixture::customer("LastDate").toString(), QLatin1String(SalesFixture::LastDate));
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed);
        QVERIFY(!LastBooking.Posted);

        Typing::keys(QStringLiteral("30000")); // the refusal left the box entered and selected
        clickButton(form.btnApply);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::count("SangpumOut"), 1);
        QCOMPARE(SalesFixture::rows("SangpumOut").value(0).value("InPay").toDouble(), 30000.0);
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed - 30000);
        // One visit more and not two, so the refused attempt left no trace.
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits + 1);
    }

    // A payment cannot be negative: the minus is refused with a message and the digits stay the amount.
    void minusRefusedInPayment() {
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        TFrmInPay form;
        QVERIFY(Typing::showActive(&form));
        // Typed without a click, as the amount has the focus when the dialog opens.
        Typing::keys(QStringLiteral("-30000"));
        QCOMPARE(shop.prompter->texts(),
                 QStringList{QStringLiteral("입금액에는 마이너스(-) 금액을 입력할 수 없습니다.")});
        // Only the minus is dropped. The digits typed after it still make 30,000.
        QCOMPARE(form.InPay->value(), 30000.0);
        clickButton(form.btnApply);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed - 30000);
    }

    void cancelLeavesNoRow() {
        SalesFixture shop;
        for (BookingButtons::Button button :
             {BookingButtons::Button::Inpay, BookingButtons::Button::Service}) {
            // Each round prepares a new row. That works only if the dialog of the round before has
            // given up its own.
            BookingButtons::prepare(button);
            if (button == BookingButtons::Button::Inpay) {
                TFrmInPay form;
                QVERIFY(Typing::showActive(&form));
                Typing::keys(QStringLiteral("30000"));
                clickButton(form.btnCancel);
            } else {
                TFrmServicePoint form;
                QVERIFY(Typing::showActive(&form));
                Typing::keys(QStringLiteral("-5000"));
                // The payout is left by closing the window and the payment by its cancel button,
                // so both ways out are covered.
                form.close();
            }
            // Browse shows that the inserted row was discarded and is not still waiting to be
            // saved.
            QCOMPARE(Dm->DbSangpumOut->State(), DataSetState::Browse);
        }
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), SalesFixture::Points);
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed);
    }

    void payout_data() {
        // The customer starts with 8,000 points and the typed amount is added with its sign: 8,000
        // less 5,000 is 3,000.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("balance");
        QTest::newRow("payout of 5,000") << "-5000" << 3000.0;
        // 8,000 less 12,000 is -4,000. The balance may go below zero and the payout is not refused
        // for it.
        QTest::newRow("more than the balance") << "-12000" << -4000.0;
        QTest::newRow("typed positive adds points") << "2000" << 10000.0;
        // A minus typed after the digits turns the amount negative, with the same result as -5000.
        QTest::newRow("minus typed last") << "5000-" << 3000.0;
    }
    void payout() {
        QFETCH(QString, typed);
        QFETCH(double, balance);
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Service);
        TFrmServicePoint form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("지급( - 지급금액을 입력하세요)"));
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        // The box starts at 0 with the focus; what is typed replaces the 0.
        QCOMPARE(Typing::focused(), form.BonusPoint);
        QCOMPARE(form.BonusPoint->text(), QStringLiteral("0"));
        Typing::keys(typed);
        Typing::clickInto(form.Bigo);
        typeText(Typing::focused(), QStringLiteral("적립금 현금 지급"));
        clickButton(form.btnApply);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // No message at all, not even for the payout that is larger than the balance.
        QVERIFY(shop.prompter->texts().isEmpty());
        const QVariantMap row = SalesFixture::rows("SangpumOut").value(0);
        QCOMPARE(row.value("Ggubun").toString(), QStringLiteral("지급"));
        QCOMPARE(row.value("PayGubun").toString(), QStringLiteral("지급"));
        // Works back from the expected balance to the change: 3,000 less 8,000 is -5,000, which
        // the row must carry with its sign.
        const double points = balance - SalesFixture::Points;
        QCOMPARE(row.value("BonusPoint").toDouble(), points);
        // A payout moves points only, so each money field of the row stays at 0.
        for (const char* zero : {"OutPay", "InPay", "MiPay", "Danga"})
            QCOMPARE(row.value(zero).toDouble(), 0.0);
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), balance);
        // Unlike a refused payment, a payout counts as a visit and sets the last date to its own.
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits + 1);
        QCOMPARE(SalesFixture::customer("LastDate").toString(), QStringLiteral("2024-05-17"));
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay);
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 지급"));
        QCOMPARE(LastBooking.Amount, 0.0);
        QCOMPARE(LastBooking.Points, points);
    }

    // The store refuses the payment: the dialog stays open with its row, and a second try books once.
    void refusedPaymentCanBeRetried() {
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        TFrmInPay form;
        QVERIFY(Typing::showActive(&form));
        Typing::keys(QStringLiteral("30000"));
        // Lets the update of the customer fail, not the insert of the payment itself. This is how
        // the test sees whether the two are written together.
        SalesFixture::failWritesTo(QStringLiteral("Gomast"), QStringLiteral("UPDATE"));
        clickButton(form.btnApply);
        QVERIFY(form.isVisible());
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        // The payment row must not remain when the customer's totals could not be updated.
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        // The row is still being inserted and keeps its values, so a second click can save it
        // without typing it again.
        QCOMPARE(Dm->DbSangpumOut->State(), DataSetState::Insert);
        QCOMPARE((*Dm->DbSangpumOut)[QStringLiteral("Ggubun")].AsString(), QStringLiteral("입금"));
        QVERIFY(!LastBooking.Posted);
        // Must come before the second click, which would otherwise fail in the same way.
        SalesFixture::allowWrites();
        clickButton(form.btnApply);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::count("SangpumOut"), 1);
        // 50,000 less 30,000, taken off once although the button was clicked twice.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), 20000.0);
    }
};

// As Q_OBJECT is used in this .cpp, the moc file is included after the class.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestPaymentScreens)
#include "tst_PaymentScreens.moc"
