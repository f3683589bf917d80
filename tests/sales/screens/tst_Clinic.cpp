/*
 * Operates the treatment screen with clicks and keys and checks what reaches the store. Items
 * added from the price list become lines in Clinictmp, where the chosen line's price and note can
 * be changed or the line deleted. A payment button turns the lines into Clinic rows, raises the
 * customer's totals, fills LastBooking and leaves the basket empty. Each test builds the
 * ServiceShop before the form, and the expected sums follow from its prices and from the starting
 * totals of customer 00001.
 */
#include "sales/screens/ServiceShop.h"

#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/TreatmentBasket.h"
#include "sales/screens/FrmClinic.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

// Treatment baskets booked through the screen into the real store.
class TestClinic : public QObject {
    Q_OBJECT

private:
    // Adds the price list's item with this code to the basket, as Enter in the list does.
    static void add(TFrmClinic& form, int code) {
        // addItem takes no argument: it works from the current row of DbClinicStyle, so the row is
        // located first.
        QVERIFY(Dm->DbClinicStyle->Locate(QStringLiteral("Code"), {code}));
        form.addItem();
    }
    // Where a person clicks to choose a line of the basket.
    static QPoint basketLine(TFrmClinic& form, int row) {
        // A hidden column has no area to click, so the first visible column is used. The point is
        // in the viewport's coordinates, which is why callers click on DBGrid2->viewport(); the
        // form should be shown by then so that the grid is laid out.
        for (int column = 0; column < form.DBGrid2->model()->columnCount(); ++column)
            if (!form.DBGrid2->isColumnHidden(column))
                return form.DBGrid2->visualRect(form.DBGrid2->model()->index(row, column)).center();
        return {};
    }
    static void fillThreeItems(TFrmClinic& form) {
        add(form, 1); // 20,000
        add(form, 2); // 15,000
        add(form, 3); // 30,000
        // Checked here so that a wrong basket is noticed before the payment: 20,000 + 15,000 +
        // 30,000.
        QCOMPARE(form.edtTotal->value(), 65000.0);
    }

private slots:
    void threeItems_data() {
        // The object name of the payment button, by which the test finds it in the form.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("payGubun");
        QTest::addColumn<double>("rate"); // CashClinic 10, CreditClinic 5
        QTest::addColumn<bool>("owed");
        QTest::newRow("현 금") << "btnOK_Cash"
                               << "현금" << 10.0 << false;
        QTest::newRow("카 드") << "btnOk_Credit"
                               << "신용카드" << 5.0 << false;
        // A sale left owing earns no points, hence the rate 0.
        QTest::newRow("외 상") << "btnOk_Misu"
                               << "미수금" << 0.0 << true;
    }
    void threeItems() {
        QFETCH(QString, button);
        QFETCH(QString, payGubun);
        QFETCH(double, rate);
        QFETCH(bool, owed);
        ServiceShop shop;
        // Only the card rate is set here; the cash row relies on the fixture's rate of 10.
        shop.setSetting(QStringLiteral("CreditClinic"), 5.0);
        TFrmClinic form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.edtGono->text(), QStringLiteral("00001"));
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        fillThreeItems(form);
        // The second pet and the second staff member are chosen, so a booking that simply took the
        // first of each would fail.
        ServiceShop::choose(form.cbPetName, QStringLiteral("몽이"));
        ServiceShop::choose(form.cbDamdang, QStringLiteral("최수의"));
        auto* pay = form.findChild<QPushButton*>(button);
        // findChild gives null when no button has that name; stop here instead of clicking on
        // null.
        QVERIFY(pay);
        QVERIFY(Typing::click(pay));
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // Ordering by No gives the lines in the order they were added, which the loop below relies
        // on to pair them with their prices.
        const QStringList names =
            ServiceShop::column(QStringLiteral("SELECT \"ClinicName\" FROM \"Clinic\" ORDER BY \"No\""));
        QCOMPARE(names, (QStringList{QStringLiteral("예방접종"), QStringLiteral("심장사상충"),
                                     QStringLiteral("피부치료")}));
        const double prices[] = {20000, 15000, 30000};
        for (int i = 0; i < 3; ++i) {
            // Reads one field of the i-th booked line: OFFSET 0 is the first item added, OFFSET 2
            // the third.
            const auto field = [i](const char* f) {
                return ServiceShop::scalar(
                    QStringLiteral("SELECT \"%1\" FROM \"Clinic\" ORDER BY \"No\" LIMIT 1 OFFSET %2")
                        .arg(QLatin1String(f))
                        .arg(i));
            };
            QCOMPARE(field("Gono").toString(), QStringLiteral("00001"));
            QCOMPARE(field("PetName").toString(), QStringLiteral("몽이"));
            QCOMPARE(field("Damdang").toString(), QStringLiteral("최수의"));
            QCOMPARE(field("PayGubun").toString(), payGubun);
            QCOMPARE(field("OutPay").toDouble(), prices[i]);
            // The price lands in InPay when paid and in MiPay when owed, with 0 in the other;
            // OutPay holds it in both cases.
            QCOMPARE(field("InPay").toDouble(), owed ? 0.0 : prices[i]);
            QCOMPARE(field("MiPay").toDouble(), owed ? prices[i] : 0.0);
            // Points are kept per line: at the cash rate of 10 the lines earn 2,000, 1,500 and
            // 3,000, together the 6,500 added to the customer below.
            QCOMPARE(field("BonusPoint").toDouble(), prices[i] * rate / 100);
            QCOMPARE(field("GDate").toString(), QStringLiteral("2024-05-17"));
            QCOMPARE(field("GWeek").toString(), QStringLiteral("금"));
        }
        QCOMPARE(ServiceShop::rows(QStringLiteral("Clinictmp")), 0);

        const CustomerTotals after = CustomerTotals::of(QStringLiteral("00001"));
        // Outpay grows by the full 65,000 even when the sale is owed; the debt is counted
        // separately in MiPay.
        QCOMPARE(after.outpay, 165000.0);
        QCOMPARE(after.owed, owed ? 65000.0 : 0.0);
        // From 5,000 points: 11,500 after cash, 8,250 after card, unchanged when owed.
        QCOMPARE(after.points, 5000.0 + 65000.0 * rate / 100);
        // Three lines booked together count as one visit: 3 becomes 4.
        QCOMPARE(after.visits, 4);
        QVERIFY(LastBooking.Posted);
        QCOMPARE(LastBooking.Amount, 65000.0);
        QCOMPARE(LastBooking.Points, 65000.0 * rate / 100);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 진료"));
    }

    // A line's price and note are changed while a basket line is chosen; otherwise the operator is told.
    void priceAndNoteOfALine() {
        ServiceShop shop;
        TFrmClinic form;
        // Both lines are in the basket before the form is shown and none has been clicked, so the
        // price and note buttons have no chosen line to work on yet.
        add(form, 1);
        add(form, 2);
        QVERIFY(Typing::showActive(&form));
        Typing::clickInto(form.edtPay);
        QCOMPARE(Typing::focused(), form.edtPay);
        Typing::keys(QStringLiteral("18000"));
        QCOMPARE(form.edtPay->value(), 18000.0);
        QVERIFY(Typing::click(form.btnPay));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("진료품목을 선택한 후 수정하세요.."));
        QVERIFY(Typing::click(form.FlatSpeedButton2));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("진료품목을 선택한 후 입력하세요.."));
        // The refused change left both lines alone: 20,000 + 15,000.
        QCOMPARE(form.edtTotal->value(), 35000.0);

        // The operator stands on the first basket line; the price typed before goes to it.
        QVERIFY(Typing::click(form.DBGrid2->viewport(), Qt::LeftButton, Qt::NoModifier, basketLine(form, 0)));
        QCOMPARE(Typing::focused(), form.DBGrid2);
        QVERIFY(Typing::click(form.btnPay));
        // The 18,000 typed before the refusal was kept in the box and now replaces the first
        // line's 20,000: 18,000 + 15,000.
        QCOMPARE(form.edtTotal->value(), 33000.0);
        // The box goes back to 0 once its price is taken over, ready for the next line.
        QCOMPARE(form.edtPay->value(), 0.0);
        Typing::clickInto(form.edtBigo);
        typeText(Typing::focused(), QStringLiteral("왼쪽 귀"));
        QCOMPARE(form.edtBigo->text(), QStringLiteral("왼쪽 귀"));
        QVERIFY(Typing::click(form.FlatSpeedButton2));
        QVERIFY(form.edtBigo->text().isEmpty());
        // The note is already in the basket table before payment; the lowest No is the first line.
        QCOMPARE(
            ServiceShop::scalar(QStringLiteral("SELECT \"Bigo\" FROM \"Clinictmp\" ORDER BY \"No\" LIMIT 1"))
                .toString(),
            QStringLiteral("왼쪽 귀"));

        // Delete in the basket list removes the line clicked on.
        QVERIFY(Typing::click(form.DBGrid2->viewport(), Qt::LeftButton, Qt::NoModifier, basketLine(form, 1)));
        QCOMPARE(Typing::focused(), form.DBGrid2);
        // The key goes to the focused widget, so the focus is checked first. The 15,000 line goes
        // and the changed 18,000 line stays.
        Typing::press(Qt::Key_Delete);
        QCOMPARE(form.edtTotal->value(), 18000.0);

        QVERIFY(Typing::click(form.btnOK_Cash));
        // One line is left in the basket, so the last Clinic row is the whole booking, carrying
        // the changed price and the note.
        QCOMPARE(ServiceShop::last(QStringLiteral("Clinic"), QStringLiteral("OutPay")).toDouble(), 18000.0);
        QCOMPARE(ServiceShop::last(QStringLiteral("Clinic"), QStringLiteral("Bigo")).toString(),
                 QStringLiteral("왼쪽 귀"));
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).outpay, 118000.0);
    }

    // "금액 수정" at the mouse: a click on the basket line, a click into the price box showing 0, the new
    // price typed: 18,000 replaces the line's 20,000 (not 180,000). An emptied box changes nothing.
    void linePriceTypedAfterAClick_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed") << "18000" << 33000.0 << "";
        // With no price typed the basket keeps its 35,000; the typed row expects an empty text,
        // meaning no message at all.
        QTest::newRow("emptied") << "" << 35000.0 << "금액을 입력하세요.";
    }
    void linePriceTypedAfterAClick() {
        QFETCH(QString, typed);
        ServiceShop shop;
        TFrmClinic form;
        add(form, 1);
        add(form, 2);
        QVERIFY(Typing::showActive(&form));
        Dm->DbClinictmp->First();
        // Measured after the form is shown, since the rectangle depends on the grid's layout.
        const QRect firstLine = form.DBGrid2->visualRect(form.DBGrid2->model()->index(0, 0));
        QVERIFY(Typing::click(form.DBGrid2->viewport(), Qt::LeftButton, Qt::NoModifier, firstLine.center()));
        // Choosing a line does not copy its price into the box: it shows 0, not 20,000.
        QCOMPARE(form.edtPay->text(), QStringLiteral("0"));
        Typing::clickInto(form.edtPay);
        // Backspace removes the 0 the box shows, leaving it empty, which is refused with a message
        // and not taken as a price of 0.
        if (typed.isEmpty())
            Typing::press(Qt::Key_Backspace);
        else
            Typing::keys(typed);
        QVERIFY(Typing::click(form.btnPay));
        QTEST(shop.prompter->lastText(), "message");
        QTEST(form.edtTotal->value(), "total");
        QCOMPARE(ServiceShop::scalar(
                     QStringLiteral("SELECT \"OutPay\" FROM \"Clinictmp\" ORDER BY \"No\" LIMIT 1"))
                     .toDouble(),
                 typed.isEmpty() ? 20000.0 : 18000.0);
    }

    // The total box only shows the basket's sum: it cannot be typed over.
    void totalIsReadOnly() {
        ServiceShop shop;
        TFrmClinic form;
        add(form, 3);
        QVERIFY(form.edtTotal->isReadOnly());
        // Read-only alone would still let the box take the focus; with NoFocus neither Tab nor a
        // click can put it there.
        QCOMPARE(form.edtTotal->focusPolicy(), Qt::NoFocus);
        QVERIFY(Typing::showActive(&form));
        Typing::clickInto(form.edtTotal); // a click does not give it the focus
        QVERIFY(Typing::focused() != form.edtTotal);
        // The keys go to whichever widget has the focus, and the total must not react to them.
        Typing::keys(QStringLiteral("99"));
        QCOMPARE(form.edtTotal->value(), 30000.0);
    }

    // Closing with lines books nothing and empties the basket; paying an empty basket books nothing.
    void closingAndEmptyBasket() {
        ServiceShop shop;
        {
            // The inner block destroys this form before the next one is built, so the second form
            // starts on the emptied basket.
            TFrmClinic form;
            fillThreeItems(form);
            QVERIFY(Typing::showActive(&form));
            QVERIFY(Typing::click(form.btnCancel));
            QCOMPARE(ServiceShop::rows(QStringLiteral("Clinictmp")), 0);
        }
        // Set by hand so that the check below can see the new form's constructor clear it.
        LastBooking.Posted = true;
        TFrmClinic form;
        QVERIFY(!LastBooking.Posted);
        // Set again, this time to see that paying clears it when there is nothing to book.
        LastBooking.Posted = true;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Typing::click(form.btnOK_Cash));
        QVERIFY(!LastBooking.Posted);
        QCOMPARE(ServiceShop::rows(QStringLiteral("Clinic")), 0);
        // Neither the closed basket nor the empty payment counts as a visit; the seeded 3 remains.
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).visits, 3);
    }

    // The search box moves the price list to the nearest name.
    void findByName() {
        ServiceShop shop;
        TFrmClinic form;
        QVERIFY(Typing::showActive(&form));
        Typing::clickInto(form.edtFind);
        typeText(Typing::focused(), QStringLiteral("피"));
        QCOMPARE((*Dm->DbClinicStyle)[QStringLiteral("ClinicName")].AsString(), QStringLiteral("피부치료"));
        Typing::press(Qt::Key_Backspace);
        QVERIFY(form.edtFind->text().isEmpty());
        // An emptied search goes to the first name in alphabetical order, 심장사상충, and not to the
        // item with code 1, 예방접종.
        QCOMPARE((*Dm->DbClinicStyle)[QStringLiteral("ClinicName")].AsString(), QStringLiteral("심장사상충"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestClinic)
#include "tst_Clinic.moc"
