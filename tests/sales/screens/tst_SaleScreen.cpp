// The product sale screen driven by its keys and buttons.
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "platform/IniFile.h"
#include "sales/SaleBasket.h"
#include "sales/screens/FrmSangpumOut.h"
#include "sales/screens/FrmSangpumOutInput2.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {
const QString NoLine = QStringLiteral("상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요.");

// Three products, made before the screen binds its grids.
struct Shop : SalesFixture {
    // The fixture base is complete when this body runs, so the products can be written at once.
    // The last two arguments are price and stock: product 1 costs 3,000 with 5 in stock, and
    // product 3 starts at 0, so that selling one unit takes it to -1.
    Shop() {
        addProduct(1, "8800000000017", "강아지 사료", 3000, 5);
        addProduct(2, "8800000000024", "고양이 간식", 12345, 2);
        addProduct(3, "8800000000031", "목줄", 8000, 0);
    }
};
// The sale screen over the shop, shown so that focus and keys work.
struct Screen : Shop {
    // Built after the Shop base, so the products are already stored when the form opens its lists.
    // Rows that a test inserts come later than this form; a test that needs them at opening builds
    // a second one.
    TFrmSangpumOut form;
    // A failed QVERIFY returns from this helper alone; the test that called it carries on with its
    // next line. The same goes for the helpers below.
    void open() { QVERIFY(Typing::showActive(&form)); }
    // A barcode read into the product list as the reader types it: the list clicked, the digits, Enter.
    void scan(const QString& barcode) {
        QVERIFY(Typing::clickList(form.DBGrid1));
        Typing::keys(barcode);
        Typing::press(Qt::Key_Return);
    }
    // The keypad changes a line only while this list has the focus. scan() leaves the focus in the
    // product list, so this call belongs after the scan and before btn_Ok.
    void basketFocus() { QVERIFY(Typing::clickList(form.DBGrid2)); }
    // Types into the search box, clicked into first.
    void find(const QString& text) {
        QVERIFY(Typing::click(form.edtFind));
        typeText(Typing::focused(), text);
    }
    // Reads the stored lines, not the grid. The tests compare whole lists, so the order by No is
    // part of the check.
    QList<double> basketAmounts() {
        QList<double> amounts;
        for (const QString& v : column(QStringLiteral("SELECT SumPay FROM SangpumInTmp ORDER BY No")))
            amounts << v.toDouble();
        return amounts;
    }
};
} // namespace

// A scan, the search box or the dialog for an unlisted product puts a line into SangpumInTmp, the
// keypad changes it, and a booking button turns the lines into rows of SangpumOut and moves the
// stock and the customer's totals. Each test builds a new Screen, and the expected sums follow
// from the prices in Shop and the customer constants of SalesFixture.
class TestSaleScreen : public QObject {
    Q_OBJECT
private slots:
    void opening() {
        Screen s;
        // The form inside s was built before this row, so its staff list is of no use here. The
        // checks run on a second form, made once the name is stored.
        s.insert(QStringLiteral("Damdang"), {{"code", "01"}, {"Name", "박미용"}});
        TFrmSangpumOut form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("상품판매"));
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.searchMode(), TFrmSangpumOut::ByName); // no setting yet
        QCOMPARE(form.cbDamdang->findText(QStringLiteral("박미용")), 0);
        QCOMPARE(form.edtName->text(), QStringLiteral("김철수"));
        QCOMPARE(form.edtBonus->text(), QStringLiteral("8,000"));
        QCOMPARE(form.focusWidget(), form.DBGrid1);
        QVERIFY(!LastBooking.Posted);
        // The totals cannot be typed over.
        QVERIFY(form.edtTotal->isReadOnly());
        QCOMPARE(form.edtTotal->focusPolicy(), Qt::NoFocus);
    }

    void scanningAddsLines() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.scan(QStringLiteral("8800000000017"));
        QCOMPARE(s.basketAmounts(), (QList<double>{3000}));
        QCOMPARE(s.form.edtTotal->text(), QStringLiteral("3,000"));
        // The same barcode again makes a second line of one unit, not one line of two units: 3,000
        // + 3,000 = 6,000 in the total.
        s.scan(QStringLiteral("8800000000017"));
        QCOMPARE(s.basketAmounts(), (QList<double>{3000, 3000}));
        QCOMPARE(SalesFixture::column("SELECT Su FROM SangpumInTmp"), (QStringList{"1", "1"}));
        QCOMPARE(s.form.edtTotal->value(), 6000.0);
        s.scan(QStringLiteral("1234"));
        QCOMPARE(s.prompter->lastText(), QStringLiteral("등록된 상품이 없습니다."));
        QCOMPARE(s.basketAmounts().size(), 2);
        // Enter with nothing scanned adds the product the list stands on.
        Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {3});
        QCOMPARE(Typing::focused(), s.form.DBGrid1);
        Typing::press(Qt::Key_Return);
        QCOMPARE(s.basketAmounts(), (QList<double>{3000, 3000, 8000}));
    }

    void searchBox() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.find(QStringLiteral("8800000000024"));
        Typing::press(Qt::Key_Return);
        QCOMPARE(s.basketAmounts(), (QList<double>{12345}));
        QCOMPARE(s.form.edtFind->text(), QString());
        s.find(QStringLiteral("999"));
        Typing::press(Qt::Key_Return);
        QCOMPARE(s.prompter->lastText(), QStringLiteral("등록된 상품이 없습니다."));

        // By name the list moves as the name is typed; Enter hands the list the focus, a name scanned
        // into the list looks nothing up.
        s.form.setSearchMode(TFrmSangpumOut::ByName);
        QVERIFY(Typing::click(s.form.edtFind));
        // Whatever the failed search left in the box goes first, or the name would be typed onto
        // it.
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::press(Qt::Key_Delete);
        s.find(QStringLiteral("목"));
        // Of the three names only 목줄 contains the typed syllable, so the list has to stand on
        // product 3.
        QCOMPARE((*Dm->DbSangpum)[QStringLiteral("SangpumCode")].AsInteger(), 3);
        Typing::press(Qt::Key_Return);
        QCOMPARE(s.form.focusWidget(), s.form.DBGrid1);
        // Drops the message of the failed search above, so that an empty list of texts proves the
        // scan looked nothing up.
        s.prompter->clear();
        s.scan(QStringLiteral("8800000000017"));
        QCOMPARE(s.prompter->texts(), QStringList());
        QCOMPARE(s.basketAmounts().size(), 1);
    }

    void keypad() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.scan(QStringLiteral("8800000000017"));
        // Without the basket list's focus the keypad asks for a line first.
        QVERIFY(Typing::click(s.form.btnDigits[2]));
        QVERIFY(Typing::click(s.form.btn_Ok));
        QCOMPARE(s.prompter->lastText(), NoLine);
        QCOMPARE(s.basketAmounts(), (QList<double>{3000}));
        s.basketFocus();
        // The 2 keyed in before the refusal is still on the keypad and needs no second click: 2 x
        // 3,000 = 6,000.
        QVERIFY(Typing::click(s.form.btn_Ok));
        QCOMPARE(SalesFixture::column("SELECT Su FROM SangpumInTmp"), QStringList{"2"});
        QCOMPARE(s.basketAmounts(), (QList<double>{6000}));
        QCOMPARE(s.form.edtTotal->value(), 6000.0);
        QCOMPARE(s.form.keypad().value(), 0.0);
        // The unit price.
        for (int d : {2, 5, 0, 0})
            QVERIFY(Typing::click(s.form.btnDigits[d]));
        // This button takes the keypad number as the unit price and keeps the quantity: 2,500 x 2
        // = 5,000.
        QVERIFY(Typing::click(s.form.FlatSpeedButton1));
        QCOMPARE(SalesFixture::scalar("SELECT Danga FROM SangpumInTmp").toDouble(), 2500.0);
        QCOMPARE(s.basketAmounts(), (QList<double>{5000}));
        // "-" makes every later number negative, even after "Clear".
        QVERIFY(Typing::click(s.form.btn_minus));
        QVERIFY(Typing::click(s.form.btnDigits[1]));
        QCOMPARE(s.form.keypad().value(), -1.0);
        QVERIFY(Typing::click(s.form.btn_CL));
        QVERIFY(Typing::click(s.form.btnDigits[3]));
        QCOMPARE(s.form.keypad().value(), -3.0);
        QCOMPARE(s.form.edtKeypad->text(), QStringLiteral("-3"));
        QCOMPARE(s.form.btnDigits[3]->objectName(), QStringLiteral("Fbtn_3"));
    }

    // "-", "1", "수량 입력" books a return: the customer's sales go down, the points too, the stock up.
    void returnOfOneUnit() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.scan(QStringLiteral("8800000000017"));
        s.basketFocus();
        QVERIFY(Typing::click(s.form.btn_minus));
        QVERIFY(Typing::click(s.form.btnDigits[1]));
        QVERIFY(Typing::click(s.form.btn_Ok));
        // A quantity of -1 at 3,000 makes the line -3,000; the sums below follow from its sign.
        QCOMPARE(s.basketAmounts(), (QList<double>{-3000}));
        QVERIFY(Typing::click(s.form.btnOk_Cash));
        QCOMPARE(s.form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay - 3000);
        // Points are a tenth of the amount here, so -3,000 takes 300 away; the sale row keeps the
        // same -300.
        QCOMPARE(SalesFixture::customer("BonusJanPay").toDouble(), SalesFixture::Points - 300);
        QCOMPARE(SalesFixture::rows("SangpumOut").at(0).value("BonusPoint").toDouble(), -300.0);
        // Stock falls by the quantity sold, so a quantity of -1 raises it: 5 - (-1) = 6.
        QCOMPARE(SalesFixture::stock(1), 6.0);
    }

    void saleLowersStockPerLine() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.insert(QStringLiteral("Damdang"), {{"code", "01"}, {"Name", "박미용"}});
        // The screen was built before the name was stored, so the name is put into its list by
        // hand for choose() to pick.
        s.form.cbDamdang->addItem(QStringLiteral("박미용"));
        QVERIFY(Typing::choose(s.form.cbDamdang, s.form.cbDamdang->findText(QStringLiteral("박미용"))));
        s.scan(QStringLiteral("8800000000024"));
        s.basketFocus();
        QVERIFY(Typing::click(s.form.btnDigits[3]));
        QVERIFY(Typing::click(s.form.btn_Ok)); // 3 units of a product with 2 in stock
        s.scan(QStringLiteral("8800000000031"));
        // Books the whole amount as owed: 3 x 12,345 = 37,035 plus 8,000 makes the 45,035 added to
        // MiPay.
        QVERIFY(Typing::click(s.form.btnOK_Misu));
        QCOMPARE(s.form.result(), int(QDialog::Accepted));
        // Too little stock does not stop a sale: 2 - 3 = -1, and product 3 goes from 0 to -1.
        QCOMPARE(SalesFixture::stock(2), -1.0);
        QCOMPARE(SalesFixture::stock(3), -1.0);
        const QList<QVariantMap> rows = SalesFixture::rows("SangpumOut");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value("Su").toInt(), 3);
        QCOMPARE(rows.at(0).value("Danga").toDouble(), 12345.0);
        QCOMPARE(rows.at(0).value("OutPay").toDouble(), 37035.0);
        QCOMPARE(rows.at(0).value("Ggubun").toString(), QStringLiteral("판매"));
        QCOMPARE(rows.at(0).value("Damdang").toString(), QStringLiteral("박미용"));
        QCOMPARE(rows.at(1).value("SangpumName").toString(), QStringLiteral("목줄"));
        QCOMPARE(rows.at(1).value("Barcode").toString(), QStringLiteral("8800000000031"));
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed + 45035);
        QCOMPARE(SalesFixture::count("SangpumInTmp"), 0);
    }

    void unlistedProduct() {
        Screen s;
        s.open();
        // Acts as the operator in the dialog that btnAdd opens and hands the result back. It has
        // to be set before the click.
        s.onModal = [](QDialog& dialog) {
            auto& line = dynamic_cast<TFrmSangpumOutInput2&>(dialog);
            // The check macros leave with a plain return, which does not fit a lambda that returns
            // an int. This inner one returns nothing and can hold them.
            [&] {
                QVERIFY(Typing::showActive(&line));
                QCOMPARE(Typing::focused(), line.SangpumName);
                typeText(Typing::focused(), QStringLiteral("수제 간식"));
                Typing::press(Qt::Key_Return);
                QCOMPARE(Typing::focused(), line.Danga);
                Typing::keys(QStringLiteral("5000"));
                Typing::press(Qt::Key_Return); // the amount follows the price
                QCOMPARE(line.SumPay->value(), 5000.0);
                QCOMPARE(Typing::focused(), line.Su);
                Typing::keys(QStringLiteral("3")); // typed over the quantity shown
                Typing::press(Qt::Key_Return);     // price x quantity
                QCOMPARE(line.SumPay->value(), 15000.0);
                QVERIFY(Typing::click(line.btnApply));
            }();
            return line.result();
        };
        QVERIFY(Typing::click(s.form.btnAdd));
        Typing::settle();
        QCOMPARE(s.opened, QStringList{"TFrmSangpumOutInput2"});
        QCOMPARE(s.basketAmounts(), (QList<double>{15000}));
        QCOMPARE(s.form.edtTotal->value(), 15000.0);
        QVERIFY(Typing::click(s.form.btnOk_Cash));
        const QVariantMap row = SalesFixture::rows("SangpumOut").value(0);
        // A line typed by hand has no product behind it, so its code is 0.
        QCOMPARE(row.value("SangpumCode").toInt(), 0);
        QCOMPARE(row.value("SangpumName").toString(), QStringLiteral("수제 간식"));
        QCOMPARE(row.value("OutPay").toDouble(), 15000.0);

        // Cancelling the dialog drops its line.
        Screen t;
        t.open();
        QVERIFY(Typing::click(t.form.btnAdd)); // the fixture closes it as cancelled
        Typing::settle();
        QCOMPARE(SalesFixture::count("SangpumInTmp"), 0);
        // Browse means that the row started for the dialog was given up, not left half entered.
        QCOMPARE(Dm->DbSangpumIntmp->State(), DataSetState::Browse);
    }

    void emptyBasketBooksNothing() {
        Screen s;
        LastBooking.Posted = true; // from an earlier booking
        // Building the form clears the flag, so an earlier booking cannot be taken for one made
        // here.
        TFrmSangpumOut form;
        QVERIFY(!LastBooking.Posted);
        QVERIFY(Typing::showActive(&form));
        // Nothing to book is no error: the screen closes, but no sale is written and the visit is
        // not counted.
        QVERIFY(Typing::click(form.btnOk_Cash));
        QVERIFY(!form.isVisible());
        QVERIFY(!LastBooking.Posted);
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits);
    }

    void closingEmptiesTheBasketAndKeepsTheSearchMode() {
        Screen s;
        s.open();
        QVERIFY(Typing::click(s.form.rbBarcode));
        s.scan(QStringLiteral("8800000000017"));
        QCOMPARE(SalesFixture::count("SangpumInTmp"), 1);
        QVERIFY(Typing::click(s.form.FlatSpeedButton5));
        QCOMPARE(SalesFixture::count("SangpumInTmp"), 0);
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        // The fallback is "1", so the "0" of barcode mode has to come from an entry that was
        // really written.
        QCOMPARE(IniFile(DatabaseSetup::iniPath()).value(QStringLiteral("FindSangpum"), QStringLiteral("1")),
                 QStringLiteral("0"));
        TFrmSangpumOut again;
        again.show();
        QCOMPARE(again.searchMode(), TFrmSangpumOut::ByBarcode);
    }

    // A sale that the store refuses books nothing and leaves the screen open with its basket.
    void refusedSaleStaysOpen() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.scan(QStringLiteral("8800000000017"));
        s.scan(QStringLiteral("8800000000024"));
        // Makes the update of the customer's row fail, so the test can show that no sale rows stay
        // behind and the stock keeps its old value.
        s.failWritesTo(QStringLiteral("Gomast"), QStringLiteral("UPDATE"));
        QVERIFY(Typing::click(s.form.btnOk_Credit));
        QVERIFY(s.form.isVisible());
        QCOMPARE(s.prompter->shown().last().kind, QStringLiteral("error"));
        QVERIFY(s.prompter->lastText().contains(QStringLiteral("disk is full")));
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
        QCOMPARE(SalesFixture::stock(1), 5.0);
        QCOMPARE(s.basketAmounts(), (QList<double>{3000, 12345}));
        QCOMPARE(s.form.edtTotal->value(), 15345.0);
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay);
        QVERIFY(!LastBooking.Posted);

        s.allowWrites();
        // The same click works once writes go through, with nothing scanned again: the two kept
        // lines give two sale rows.
        QVERIFY(Typing::click(s.form.btnOk_Credit));
        QCOMPARE(s.form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::count("SangpumOut"), 2);
        QVERIFY(LastBooking.Posted);
    }

    void wrongDateIsRefused() {
        Screen s;
        s.open();
        s.form.setSearchMode(TFrmSangpumOut::ByBarcode);
        s.scan(QStringLiteral("8800000000017"));
        QVERIFY(Typing::click(s.form.edtDate));
        // Selects and deletes the whole date, so the booking meets an empty box. The scanned line
        // is needed too, as an empty basket would close the screen without a sale.
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::press(Qt::Key_Delete);
        QVERIFY(Typing::click(s.form.btnOk_Cash));
        QCOMPARE(s.prompter->lastText(), QStringLiteral("날짜를 바르게 입력하세요."));
        QVERIFY(s.form.isVisible());
        QCOMPARE(SalesFixture::count("SangpumOut"), 0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestSaleScreen)
#include "tst_SaleScreen.moc"
