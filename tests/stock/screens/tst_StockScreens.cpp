/*
 * Drives the stock windows with clicks, typed text and keys, then checks the database rows, the
 * messages shown and the windows' own boxes. Each test builds a StockFixture before its windows:
 * the onModal hook acts for the user inside a dialog that a screen opens, prompter holds the
 * answers to questions and records what was asked, and opened lists the dialogs by class name.
 * Hooks and answers have to be set before the click or key that needs them, because the dialog
 * runs inside that action. The helpers at the top do the typing, clicking and picture taking.
 */
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "platform/IniFile.h"
#include "stock/ItemCatalogue.h"
#include "stock/PurchaseBasket.h"
#include "stock/SupplierAccounts.h"
#include "stock/screens/FrmBarPrint.h"
#include "stock/screens/FrmCompany.h"
#include "stock/screens/FrmCompanyOutpay.h"
#include "stock/screens/FrmDamdang.h"
#include "stock/screens/FrmDamdangInput.h"
#include "stock/screens/FrmSangpum.h"
#include "stock/screens/FrmSangpumIO.h"
#include "stock/screens/FrmSangpumInput.h"
#include "stock/screens/FrmSangpumipgo.h"
#include "stock/screens/FrmSelectPrnSangIpgo.h"
#include "stock/screens/FrmStyle.h"
#include "stock/screens/FrmStyleInput.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "support/StockFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {
// The captions of the window's own buttons, as they stand from left to right.
QStringList buttonCaptions(QWidget& form) {
    // Positions are read from a window that need not have been shown, so the layout is activated
    // first; without it the buttons might not have their places yet. The form must have a layout.
    form.layout()->activate();
    // Buttons inside nested panels are left out. Sorting by y before x gives the rows from top to
    // bottom, and left to right within a row.
    QList<QPushButton*> buttons = form.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList captions;
    for (const QPushButton* b : buttons)
        captions << b->text();
    return captions;
}

// Types into a box as a person does: a click into it (its window shown and active first), all selected,
// the text typed.
void type(QLineEdit* edit, const QString& text) {
    // The checks return from the function they stand in. Keeping them in a void helper lets the
    // dialog hooks, which return int, use them.
    QVERIFY(Typing::click(edit));
    QCOMPARE(Typing::focused(), edit);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    typeText(Typing::focused(), text);
}

// A picture of the window for a person to look at, when NUVIK_SHOTS names a folder.
void shoot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window.show();
    window.raise();
    // The wait gives the window system time to show and paint the window before it is grabbed.
    QTest::qWait(300);
    QVERIFY(window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A key pressed in a list as a person does: the window shown and active, the list clicked on its current
// row (which stays current) unless it has the focus already.
void keyInto(QAbstractItemView* list, Qt::Key key) {
    // The click is skipped when the list already has the focus, so keys typed into it just before,
    // such as a scanned barcode, are followed directly by this key.
    if (Typing::focused() != list || !list->window()->isActiveWindow())
        QVERIFY(Typing::clickList(list));
    Typing::press(key);
}

// A button clicked in the shown, active window, and what it opens let happen.
void click(QAbstractButton* button) {
    QVERIFY(Typing::click(button));
    Typing::settle();
}

// Reads the stored search mode back from the ini file; -1 stands for no stored value.
int findMode() {
    return IniFile(DatabaseSetup::iniPath()).intValue(QStringLiteral("FindSangpum"), QStringLiteral("0"), -1);
}
} // namespace

class TestStockScreens : public QObject {
    Q_OBJECT
private slots:
    void productScreen() {
        StockFixture f;
        TFrmSangpum form;
        QCOMPARE(form.windowTitle(), QStringLiteral("상품등록"));
        QCOMPARE(buttonCaptions(form), (QStringList{"등록", "수정", "삭제", "찾기", "닫기"}));
        QCOMPARE(form.DBGrid1->accessibleName(), QStringLiteral("상품 목록"));

        // Insert in the grid: the dialog comes up for product 1 and stores what is typed.
        f.onModal = [](QDialog& dialog) {
            // A dynamic_cast to a reference throws std::bad_cast if another dialog came up. A
            // dialog with the wrong title or code is rejected just below, so nothing is stored and
            // the comparisons after the key press fail.
            auto& input = dynamic_cast<TFrmSangpumInput&>(dialog);
            if (input.windowTitle() != QStringLiteral("상품등록") || input.edtSangpumCode->text() != u"1")
                return int(QDialog::Rejected);
            type(input.edtSangPumName, QStringLiteral("강아지 사료"));
            type(input.edtOutPay, QStringLiteral("15000"));
            click(input.btnOk);
            return input.result();
        };
        keyInto(form.DBGrid1, Qt::Key_Insert);
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT SangPumName FROM Sangpum WHERE SangpumCode = 1"))
                     .toString(),
                 QStringLiteral("강아지 사료"));
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT OutPay FROM Sangpum")).toDouble(), 15000.0);

        // A dialog closed any other way stores nothing.
        f.onModal = [](QDialog& dialog) {
            type(dynamic_cast<TFrmSangpumInput&>(dialog).edtSangPumName, QStringLiteral("버려질 이름"));
            return int(QDialog::Rejected);
        };
        click(form.btnEdit);
        // Cancelling has to end the edit on the dataset as well, not just close the dialog,
        // because the dataset outlives it and the grid goes on using it.
        QCOMPARE(Dm->DbSangpum->State(), DataSetState::Browse);
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT SangPumName FROM Sangpum")).toString(),
                 QStringLiteral("강아지 사료"));
        QCOMPARE(f.opened, (QStringList{"TFrmSangpumInput", "TFrmSangpumInput"}));

        // Delete acts only with the focus in the grid, and only on Yes.
        StockFixture::addProduct(QStringLiteral("고양이 모래"));
        QVERIFY(Typing::showActive(&form));
        form.btnClose->setFocus(); // the grid keeps Tab for its cells: the focus put elsewhere by hand
        QVERIFY(Typing::focused() != form.DBGrid1);
        // This Yes waits for a question that must not come. The clear() further down removes it,
        // or it would answer the next question in place of the No.
        f.prompter->yes();
        click(form.btnDelete);
        QVERIFY(f.prompter->shown().isEmpty());
        QVERIFY(Typing::clickList(form.DBGrid1));
        f.prompter->clear();
        f.prompter->no();
        // The button click has to leave the focus in the grid, otherwise no question would appear.
        click(form.btnDelete);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("상품을 삭제 하시겠습니까?"));
        QCOMPARE(StockFixture::count(QStringLiteral("Sangpum")), 2);
        f.prompter->yes();
        keyInto(form.DBGrid1, Qt::Key_Delete);
        QCOMPARE(StockFixture::count(QStringLiteral("Sangpum")), 1);

        // Space finds by name; the order chosen goes back to what it was when the screen closes.
        StockFixture::addProduct(QStringLiteral("가나다"));
        // One syllable is enough, as "강" finds "강아지 사료"; the answer is set before Space opens the
        // prompt.
        f.prompter->type(QStringLiteral("강"));
        keyInto(form.DBGrid1, Qt::Key_Space);
        QCOMPARE(f.prompter->shown().last().title, QStringLiteral("상품 검색"));
        QCOMPARE(f.prompter->shown().last().text, QStringLiteral("상품명을 입력하세요"));
        QCOMPARE(Dm->DbSangpum->FieldByName(QStringLiteral("SangPumName")).AsString(),
                 QStringLiteral("강아지 사료"));
        form.setOrder(QStringLiteral("IBarcode"));
        QCOMPARE(Dm->DbSangpum->IndexName(), QStringLiteral("IBarcode"));
    }

    void productScreenRestoresTheOrder() {
        StockFixture f;
        {
            // The inner block destroys the screen, and by its end the order must be back to what
            // it was.
            TFrmSangpum form;
            form.setOrder(QStringLiteral("ISANGPUMNAME"));
        }
        QCOMPARE(Dm->DbSangpum->IndexName(), QString());
    }

    void automaticBarcode() {
        StockFixture f;
        // The row is inserted by SQL, past the open dataset, so Refresh has to follow before the
        // new item is appended. The new item then gets the next number, 249 + 1 = 250.
        StockFixture::sql(
            QStringLiteral("INSERT INTO Sangpum (SangpumCode, SangPumName) VALUES (249, '기존')"));
        Dm->DbSangpum->Refresh();
        ItemCatalogue::appendItem(ItemCatalogue::Kind::Sangpum);
        TFrmSangpumInput input(true);
        QCOMPARE(input.edtSangpumCode->text(), QStringLiteral("250"));
        QCOMPARE(input.cbPrnstatus->currentText(), QStringLiteral("False"));
        // Leaving the empty barcode box asks; No leaves it empty, Yes makes one.
        f.prompter->no();
        // The question comes when the box loses the focus, so Tab triggers it, and QTRY_COMPARE
        // keeps the event loop running until the question has been asked.
        QVERIFY(Typing::click(input.edtBarCode));
        Typing::press(Qt::Key_Tab);
        QTRY_COMPARE(f.prompter->lastText(), QStringLiteral("바코드를 자동으로 생성할까요?"));
        QVERIFY(input.edtBarCode->text().isEmpty());
        f.prompter->yes();
        QVERIFY(Typing::click(input.edtBarCode));
        Typing::press(Qt::Key_Tab);
        // The first twelve digits end in the product code 250, and the thirteenth is the EAN-13
        // check digit: the digits in odd places add up to 13, those in even places to 10, so 13 +
        // 3 x 10 = 43, and 7 more makes 50.
        QTRY_COMPARE(input.edtBarCode->text(), QStringLiteral("8800000002507"));
        QCOMPARE(input.cbPrnstatus->currentText(), QStringLiteral("True"));
        // A barcode typed by hand is kept as typed, and the box no longer asks.
        type(input.edtBarCode, QStringLiteral("123"));
        Typing::press(Qt::Key_Tab);
        Typing::settle();
        // The count stays at the two questions answered above, so leaving a filled box asked
        // nothing.
        QCOMPARE(f.prompter->shown().size(), 2);
        click(input.btnOk);
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT BarCode FROM Sangpum WHERE SangpumCode = 250"))
                     .toString(),
                 QStringLiteral("123"));
    }

    void amountBoxDropsSeparatorsOnEntry() {
        StockFixture f;
        StockFixture::addProduct(QStringLiteral("간식"), 1000, 1500);
        // The dialog works on the current record, so the dataset is put into edit state before the
        // dialog is built.
        Dm->DbSangpum->Edit();
        TFrmSangpumInput input(false);
        QCOMPARE(input.windowTitle(), QStringLiteral("상품수정"));
        QVERIFY(Typing::showActive(&input));
        QCOMPARE(input.edtOutPay->text(), QStringLiteral("1,500"));
        // Until the box is entered the amount reads 1,500; with the focus the comma goes, leaving
        // plain digits to edit.
        QVERIFY(Typing::click(input.edtOutPay));
        QTRY_VERIFY(input.edtOutPay->hasFocus());
        QCOMPARE(input.edtOutPay->text(), QStringLiteral("1500"));
        input.reject();
    }

    void staffScreen() {
        StockFixture f;
        TFrmDamdang form;
        QCOMPARE(form.windowTitle(), QStringLiteral("담당자 등록"));
        int stayedOpen = 0;
        f.onModal = [&](QDialog& dialog) {
            auto& input = dynamic_cast<TFrmDamdangInput&>(dialog);
            type(input.edtCode, QStringLiteral("100"));
            type(input.edtName, QStringLiteral("김미용"));
            // On failure QVERIFY expands to a plain return, which does not compile in a hook that
            // returns int, so it sits in a void lambda of its own, called at once.
            [&] { QVERIFY(Typing::typeDate(input.edtInDate, QStringLiteral("2024-01-02"))); }();
            click(input.btnOk);
            // The first run is accepted. The second enters number 100 again, is refused and stays
            // open, so the hook counts it and ends it with the result it still has, which is not
            // Accepted.
            if (input.result() != QDialog::Accepted)
                ++stayedOpen;
            return input.result();
        };
        click(form.btnInsert);
        QCOMPARE(
            StockFixture::scalar(QStringLiteral("SELECT InDate FROM Damdang WHERE code = '100'")).toString(),
            QStringLiteral("2024-01-02"));
        click(form.btnInsert);
        QCOMPARE(stayedOpen, 1);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("사원번호가 중복되었습니다."));
        QCOMPARE(StockFixture::count(QStringLiteral("Damdang")), 1);
        // The refused insert must also be cancelled in the dataset, with just the first row
        // stored.
        QCOMPARE(Dm->DbDamdang->State(), DataSetState::Browse);
    }

    // The grooming screen does nothing for "수정" on an empty list; deleting asks its own question.
    void groomingScreen() {
        StockFixture f;
        TFrmStyle form;
        click(form.btnEdit);
        QVERIFY(f.opened.isEmpty());
        f.onModal = [](QDialog& dialog) {
            auto& input = dynamic_cast<TFrmStyleInput&>(dialog);
            type(input.edtStyleName, QStringLiteral("전체 미용"));
            type(input.edtOutPay, QStringLiteral("35000"));
            click(input.btnOk);
            return input.result();
        };
        click(form.btnInsert);
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT Code FROM Style")).toInt(), 1);
        QVERIFY(Typing::clickList(form.DBGrid1));
        f.prompter->yes();
        click(form.btnDelete);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("선택된 미용스타일이 삭제됩니다.삭제할까요?"));
        QCOMPARE(StockFixture::count(QStringLiteral("Style")), 0);
    }

    void supplierScreenWithoutSuppliers() {
        StockFixture f;
        TFrmSangpumIO form;
        QCOMPARE(form.windowTitle(), QStringLiteral("상품관리"));
        QCOMPARE(buttonCaptions(form),
                 (QStringList{"등록", "수정3", "삭제", "입고", "찾기", "출력4", "결제5", "닫기"}));
        // Edit, pay and Enter on an empty supplier list each give their own message, compared in
        // this order and with the program's own spelling. No dialog opens and no transaction row
        // is left behind.
        click(form.btnEdit);
        click(form.btnPay);
        keyInto(form.DBGrid1, Qt::Key_Return);
        QCOMPARE(f.prompter->texts(), (QStringList{"등록된 거처가 없습니다.", "등록된 거래처가 없습니다.",
                                                   "거래처을 등록 하신후 입고을 하세요"}));
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 0);
    }

    void supplierEntryPaymentAndDeletes() {
        StockFixture f;
        TFrmSangpumIO form;
        f.onModal = [](QDialog& dialog) {
            auto& input = dynamic_cast<TFrmCompany&>(dialog);
            type(input.edtSangho, QStringLiteral("멍멍상사"));
            type(input.edtJanPay, QStringLiteral("12000"));
            click(input.btnOk);
            return input.result();
        };
        keyInto(form.DBGrid1, Qt::Key_Insert);
        QCOMPARE(form.edtSangho->text(), QStringLiteral("멍멍상사"));
        QCOMPARE(form.edtJanPay->text(), QStringLiteral("12,000"));

        // A payment without an amount is refused; then 5,000 is booked.
        f.onModal = [&](QDialog& dialog) {
            auto& pay = dynamic_cast<TFrmCompanyOutpay&>(dialog);
            // The dialog must come up with the supplier and the fixture's day already filled in;
            // otherwise it is rejected and the balance checks below fail.
            if (pay.edtCompany->text() != u"멍멍상사" || pay.edtDate->text() != u"2024-05-17")
                return int(QDialog::Rejected);
            click(pay.btnOk);
            // The click before this finds no amount and leaves the dialog open. "5천" is then
            // replaced as a whole by "5000", because type() selects everything first, and the next
            // click books that.
            type(pay.edtPay, QStringLiteral("5천"));
            type(pay.edtPay, QStringLiteral("5000"));
            click(pay.btnOk);
            return pay.result();
        };
        keyInto(form.DBGrid2, Qt::Key_F5);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("결제금액을 입력하세요."));
        // A balance of 12,000 less the 5,000 paid leaves 7,000, and the payment is a row of its
        // own among the supplier's transactions.
        QCOMPARE(form.edtOutPay->text(), QStringLiteral("5,000"));
        QCOMPARE(form.edtJanPay->text(), QStringLiteral("7,000"));
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 1);

        // A payment dialog closed without "적  용" leaves nothing behind.
        f.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        click(form.btnPay);
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 1);
        QCOMPARE(Dm->DbSangpumIn->State(), DataSetState::Browse);

        // "삭제" deletes from the grid that has the focus.
        QVERIFY(Typing::clickList(form.DBGrid2));
        f.prompter->yes();
        click(form.btnDelete);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("거래내역을 삭제 하시겠습니까?"));
        QCOMPARE(form.edtJanPay->text(), QStringLiteral("12,000"));
        QCOMPARE(StockFixture::count(QStringLiteral("Company")), 1);
        QVERIFY(Typing::clickList(form.DBGrid1));
        f.prompter->yes();
        click(form.btnDelete);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("거래처을 삭제 하시겠습니까?"));
        QCOMPARE(StockFixture::count(QStringLiteral("Company")), 0);
    }

    void supplierSearch() {
        StockFixture f;
        StockFixture::addSupplier(QStringLiteral("야옹유통"));
        StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        TFrmSangpumIO form;
        f.prompter->type(QStringLiteral("야"));
        keyInto(form.DBGrid1, Qt::Key_Space);
        QCOMPARE(f.prompter->shown().last().title, QStringLiteral("거래처 검색"));
        QCOMPARE(form.edtSangho->text(), QStringLiteral("야옹유통"));
    }

    void purchaseScreen() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 2);
        StockFixture::addProduct(QStringLiteral("간식"), 500, 900, 0);
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        // Stored before the screen is built, because the screen takes its search mode from here;
        // the stored 0 means by barcode.
        IniFile::write(DatabaseSetup::iniPath(), QStringLiteral("FindSangpum"), QStringLiteral("0"),
                       QStringLiteral("0"));
        TFrmSangpumipgo form;
        QCOMPARE(form.windowTitle(), QStringLiteral("상품입고"));
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.searchMode(), TFrmSangpumipgo::ByBarcode);
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.edtCompany->text(), QStringLiteral("멍멍상사"));

        // A scanner typing into the product grid: an unknown code adds nothing, a known one adds its line.
        QVERIFY(Typing::clickList(form.DBGrid1));
        // The digits are typed with the focus in the grid, and Enter ends the code. In barcode
        // mode the typed code decides, so an unknown one must not add the product the grid stands
        // on.
        Typing::keys(QStringLiteral("8809999999997"));
        keyInto(form.DBGrid1, Qt::Key_Return);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("등록된 상품이 없습니다."));
        QVERIFY(PurchaseBasket::isEmpty());
        QVERIFY(Typing::clickList(form.DBGrid1));
        Typing::keys(ItemCatalogue::productBarcode(feed));
        keyInto(form.DBGrid1, Qt::Key_Return);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 1);
        type(form.edtFind, ItemCatalogue::productBarcode(feed));
        Typing::press(Qt::Key_Return);
        // The same product scanned again gets a line of its own, not a higher quantity: two lines
        // at 1,000 make 2,000.
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 2);
        QVERIFY(form.edtFind->text().isEmpty());
        QCOMPARE(form.edtTotal->value(), 2000.0);

        // By name: typing finds, Enter in the grid adds the product it stands on.
        form.setSearchMode(TFrmSangpumipgo::ByName);
        type(form.edtFind, QStringLiteral("간"));
        QCOMPARE(Dm->DbSangpum->FieldByName(QStringLiteral("SangPumName")).AsString(),
                 QStringLiteral("간식"));
        QVERIFY(Typing::clickList(form.DBGrid1));
        Typing::press(Qt::Key_Return);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 3);
        QCOMPARE(form.edtTotal->value(), 2500.0);

        // The keypad sets the quantity of the basket line the grid stands on.
        click(form.btnDigits[1]);
        click(form.btnDigits[2]);
        QCOMPARE(form.edtSu->value(), 12.0);
        // With the focus in the search box no basket line counts as chosen, so the quantity is
        // refused, and the 12 stays in the keypad box for the second try.
        QVERIFY(Typing::click(form.edtFind));
        click(form.btnQuantity);
        QCOMPARE(f.prompter->lastText(),
                 QStringLiteral("상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요."));
        // The first line becomes 12 x 1,000, so the total is 12,000 + 1,000 + 500 = 13,500, and
        // the keypad box goes back to 0 once the quantity is used.
        Dm->DbSangpumIntmp->First();
        QVERIFY(Typing::clickList(form.DBGrid2));
        click(form.btnQuantity);
        QCOMPARE(form.edtSu->value(), 0.0);
        QCOMPARE(form.edtTotal->value(), 13500.0);
        keyInto(form.DBGrid2, Qt::Key_Delete); // the first line, 12 x 1,000
        QCOMPARE(form.edtTotal->value(), 1500.0);
        form.setSearchMode(TFrmSangpumipgo::ByName);

        // One feed and one treat are left to book: the feed's stock goes from 2 to 3, and the
        // supplier's balance from 0 to 1,000 + 500 = 1,500.
        click(form.btnPurchase);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(StockFixture::stockOf(feed), 3.0);
        QCOMPARE(StockFixture::supplierField(supplier, QStringLiteral("JanPay")), 1500.0);
        QVERIFY(PurchaseBasket::isEmpty());
        // The mode in use when the screen closes is the one the ini file keeps.
        QCOMPARE(findMode(), int(TFrmSangpumipgo::ByName));
    }

    void closingThePurchaseScreenDropsTheBasket() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 2);
        StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        TFrmSangpumipgo form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.searchMode(), TFrmSangpumipgo::ByName); // nothing kept yet: by name
        // Label printing needs something in the basket: an empty one gives a message, while one
        // added line opens the dialog.
        click(form.btnBarPrint);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("인쇄할 상품이 었습니다."));
        click(form.btnAdd);
        click(form.btnBarPrint);
        QCOMPARE(f.opened, QStringList{QStringLiteral("TFrmBarPrint")});
        form.setSearchMode(TFrmSangpumipgo::ByBarcode);
        // Cancel throws the basket away without booking, so the stock stays at 2 and no
        // transaction is written, yet the search mode is still saved.
        click(form.btnCancel);
        QVERIFY(PurchaseBasket::isEmpty());
        QCOMPARE(StockFixture::stockOf(feed), 2.0);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumIn")), 0);
        QCOMPARE(findMode(), int(TFrmSangpumipgo::ByBarcode));
    }

    // Pictures of the finished screens, for a person to look at (NUVIK_SHOTS=folder).
    void screenshots() {
        if (qEnvironmentVariableIsEmpty("NUVIK_SHOTS"))
            QSKIP("NUVIK_SHOTS is not set");
        StockFixture f;
        const char* names[] = {"강아지 사료 (소형견용) 2kg",
                               "고양이 모래 5L",
                               "애견 샴푸 500ml",
                               "츄르 간식 20개입",
                               "리드줄 M",
                               "하네스 L",
                               "고양이 스크래처",
                               "배변패드 100매"};
        for (int i = 0; i < 8; ++i)
            StockFixture::addProduct(QString::fromUtf8(names[i]), 1000 + 700 * i, 1500 + 1000 * i, 3 * i,
                                     i % 2 == 0);
        StockFixture::addSupplier(QStringLiteral("야옹유통"), 0, QStringLiteral("031-555-6666"));
        StockFixture::addSupplier(QStringLiteral("멍멍상사"), 150000, QStringLiteral("02-111-2222"),
                                  QStringLiteral("02-111-3333"));
        {
            TFrmSangpum form;
            shoot(form, QStringLiteral("product-list"));
            Dm->DbSangpum->First();
            Dm->DbSangpum->Edit();
            TFrmSangpumInput input(false);
            shoot(input, QStringLiteral("product-input"));
            input.reject();
        }
        {
            TFrmSangpumipgo form; // starts with an empty basket
            for (int code : {1, 3, 4}) {
                StockFixture::goToProduct(code);
                PurchaseBasket::addCurrentProduct();
            }
            // Sets the quantity of the line added last, product 4. The basket was filled without
            // going through the screen, so FormActivate and recomputeTotal are called by hand to
            // bring the window up to date.
            PurchaseBasket::setQuantity(6);
            form.FormActivate();
            form.recomputeTotal();
            shoot(form, QStringLiteral("purchase-basket"));
            // Booked after the picture is taken, because booking empties the basket. This purchase
            // and the payment after it give the supplier screen transactions to show.
            PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17"));
        }
        SupplierAccounts::beginPayment();
        SupplierAccounts::applyPayment(QStringLiteral("2024-05-20"), 50000);
        {
            TFrmSangpumIO form;
            shoot(form, QStringLiteral("supplier-screen"));
            TFrmCompany input(false);
            Dm->DbCompany->Edit();
            shoot(input, QStringLiteral("supplier-input"));
            input.reject();
        }
        {
            TFrmSelectPrnSangIpgo form;
            shoot(form, QStringLiteral("report-choice"));
            QVERIFY(Typing::click(form.rbReports.at(4)));
            // The preview runs while the print button is being clicked, so it has to be resized
            // and pictured from the hook. A hook stays in force until it is replaced, so the
            // second report sets its own, with another picture name.
            f.onModal = [](QDialog& dialog) {
                dialog.resize(1100, 900);
                shoot(dialog, QStringLiteral("report-preview"));
                return int(QDialog::Accepted);
            };
            click(form.btnPrint);
            QVERIFY(Typing::click(form.rbReports.at(0)));
            f.onModal = [](QDialog& dialog) {
                dialog.resize(1100, 900);
                shoot(dialog, QStringLiteral("report-preview-period"));
                return int(QDialog::Accepted);
            };
            click(form.btnPrint);
        }
        {
            TFrmDamdang staff;
            ItemCatalogue::appendItem(ItemCatalogue::Kind::Damdang);
            TFrmDamdangInput input;
            shoot(input, QStringLiteral("staff-input"));
            input.reject();
            TFrmBarPrint print;
            shoot(print, QStringLiteral("label-dialog"));
        }
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestStockScreens)
#include "tst_StockScreens.moc"
