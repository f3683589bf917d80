// The payment and payout dialogs, on the SangpumOut rows the workspace prepares.
#include "SalesFixture.h"
#include "customers/BookingButtons.h"
#include "platform/AmountEdit.h"
#include "platform/DateEdit.h"
#include "sales/FrmInPay.h"
#include "sales/FrmServicePoint.h"
#include "support/Typing.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Setting the index from code makes a QComboBox emit currentIndexChanged at most, while activated
// comes only from a user's pick, so it is emitted by hand for handlers that listen to it. A text
// that is not in the list gives index -1 and clears the selection.
void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    emit box->activated(index);
}
} // namespace

// Each test makes its own shop, lets BookingButtons::prepare set up the SangpumOut row, and only
// then builds the dialog, which shows what that row holds. Expected amounts rest on the fixture's
// starting totals, so a change there has to be carried through the figures here.
class TestPaymentScreens : public QObject {
    Q_OBJECT
private slots:
    void payment_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rates"); // the button of "적립율 적용 구분"
        QTest::addColumn<double>("points");
        // The fixture's rates: sale 10 / 5, grooming 8 / 4, treatment 6 / 3, hotel 7 / 2, mating 9 / 1.
        QTest::newRow("cash, sale") << "현금" << int(PointRates::Kind::Sale) << 3000.0;
        // Each pair of rates is percent for cash, then for card. Treatment is 6 / 3, so 30000 in
        // cash earns 1800 and by card 900.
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
        // The staff member has to be stored before the form is built, or choose() below would not
        // find the name.
        SalesFixture::insert(QStringLiteral("Damdang"), {{"code", "01"}, {"Name", "박미용"}});
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        TFrmInPay form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("입금"));
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.PayGubun->currentText(), QStringLiteral("현금"));
        QCOMPARE(form.RadioGroup1->checkedId(), int(PointRates::Kind::Sale));
        QCOMPARE(form.Gono->text(), QStringLiteral("00012"));
        typeText(form.InPay, QStringLiteral("30000"));
        typeText(form.Bigo, QStringLiteral("외상 일부 입금"));
        choose(form.Damdang, QStringLiteral("박미용"));
        // In the first data row both the kind and the rates are already at their defaults, so this
        // covers a pick that changes nothing as well as real changes.
        choose(form.PayGubun, kind);
        form.RadioGroup1->button(rates)->click();
        form.btnApply->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // value(0) on an empty list gives an empty map, so a missing row fails the comparisons
        // below instead of reading out of range.
        const QVariantMap row = SalesFixture::rows("SangpumOut").value(0);
        QCOMPARE(row.value("Ggubun").toString(), QStringLiteral("입금"));
        QCOMPARE(row.value("PayGubun").toString(), kind);
        QCOMPARE(row.value("InPay").toDouble(), 30000.0);
        QCOMPARE(row.value("OutPay").toDouble(), 0.0);
        QCOMPARE(row.value("MiPay").toDouble(), 0.0);
        QCOMPARE(row.value("Su").toInt(), 0);
        QCOMPARE(row.value("BonusPoint").toDouble(), points);
        QCOMPARE(row.value("Bigo").toString(), QStringLiteral("외상 일부 입금"));
        QCOMPARE(row.value("Damdang").toString(), QStringLiteral("박미용"));
        QCOMPARE(row.value("GDate").toString(), QStringLiteral("2024-05-17"));
        // The row's own MiPay stays 0, and the 30000 received comes off the customer's debt
        // instead: 50000 owed before, 20000 after.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), 20000.0);
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), SalesFixture::Points + points);
        // Money received against a debt is not a new sale, so the customer's Outpay must not move.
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
        // The form is built after the field is emptied, so that it opens with no kind selected
        // instead of the prepared default.
        TFrmInPay form;
        form.show();
        QCOMPARE(form.PayGubun->currentIndex(), -1);
        typeText(form.InPay, QStringLiteral("30000"));
        form.btnApply->click();
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("입금구분을 선택하세요"));
        QVERIFY(form.isVisible());
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        // LastBooking is shared between the tests and payment() runs earlier, so this also needs
        // that nothing posted there carries over.
        QVERIFY(!LastBooking.Posted);
    }

    void cancelLeavesNoRow() {
        SalesFixture shop;
        // Both dialogs are left in one shop, one by its cancel button and the other by closing the
        // window, so the second prepare has to work on the dataset the first one left behind.
        for (BookingButtons::Button button : {BookingButtons::Button::Inpay, BookingButtons::Button::Service}) {
            BookingButtons::prepare(button);
            if (button == BookingButtons::Button::Inpay) {
                TFrmInPay form;
                form.show();
                typeText(form.InPay, QStringLiteral("30000"));
                form.btnCancel->click();
            } else {
                TFrmServicePoint form;
                form.show();
                typeText(form.BonusPoint, QStringLiteral("-5000"));
                form.close();
            }
            // The form is already destroyed here. Browse means the row begun by prepare was
            // dropped; a dataset still in Insert would hold it over into the next booking.
            QCOMPARE(Dm->DbSangpumOut->State(), DataSetState::Browse);
        }
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), SalesFixture::Points);
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed);
    }

    void payout_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("balance");
        QTest::newRow("payout of 5,000") << "-5000" << 3000.0;
        // The customer starts with 8000 points, and the payout is not capped at that: 8000 - 12000
        // leaves -4000.
        QTest::newRow("more than the balance") << "-12000" << -4000.0;
        QTest::newRow("typed positive adds points") << "2000" << 10000.0;
    }
    void payout() {
        QFETCH(QString, typed);
        QFETCH(double, balance);
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Service);
        TFrmServicePoint form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("지급( - 지급금액을 입력하세요)"));
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        typeText(form.BonusPoint, typed);
        typeText(form.Bigo, QStringLiteral("적립금 현금 지급"));
        form.btnApply->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QVariantMap row = SalesFixture::rows("SangpumOut").value(0);
        QCOMPARE(row.value("Ggubun").toString(), QStringLiteral("지급"));
        QCOMPARE(row.value("PayGubun").toString(), QStringLiteral("지급"));
        // The sign is kept as typed, and the balance is the old one plus this value, so -5000
        // gives 3000 and 2000 gives 10000.
        QCOMPARE(row.value("BonusPoint").toDouble(), typed.toDouble());
        for (const char* zero : {"OutPay", "InPay", "MiPay", "Danga"})
            QCOMPARE(row.value(zero).toDouble(), 0.0);
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), balance);
        // A payout counts as a visit even though no money column of its row is filled.
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits + 1);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 지급"));
        QCOMPARE(LastBooking.Amount, 0.0);
        QCOMPARE(LastBooking.Points, typed.toDouble());
    }

    // The store refuses the payment: the dialog stays open with its row, and a second try books once.
    void refusedPaymentCanBeRetried() {
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Inpay);
        TFrmInPay form;
        form.show();
        typeText(form.InPay, QStringLiteral("30000"));
        // Booking also updates the customer in Gomast, so the trigger makes it fail there, and the
        // count of 0 below shows that no sales row stays without its totals. It is created after
        // the form is up, so that the preparation is not hit. The trigger syntax is SQLite's.
        SalesFixture::sql(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON Gomast BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        form.btnApply->click();
        QVERIFY(form.isVisible());
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        // The failed booking must leave the dataset in Insert with its values, because the second
        // click sends the same row without anything typed again.
        QCOMPARE(Dm->DbSangpumOut->State(), DataSetState::Insert);
        QCOMPARE((*Dm->DbSangpumOut)[QStringLiteral("Ggubun")].AsString(), QStringLiteral("입금"));
        QVERIFY(!LastBooking.Posted);
        SalesFixture::sql(QStringLiteral("DROP TRIGGER refuse"));
        form.btnApply->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::count("SangpumOut"), 1);
        // The debt falls once for the two clicks; taken off twice, it would be 50000 - 60000 =
        // -10000.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), 20000.0);
    }
};

QTEST_MAIN(TestPaymentScreens)
#include "tst_PaymentScreens.moc"
