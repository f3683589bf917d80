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
    form.layout()->activate();
    QList<QPushButton*> buttons = form.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList captions;
    for (const QPushButton* b : buttons)
        captions << b->text();
    return captions;
}

// Types into a box as a person does, so its bindings see the edit.
void type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    edit->insert(text);
}

// A picture of the window for a person to look at, when NUVIK_SHOTS names a folder.
void shoot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window.show();
    window.raise();
    QTest::qWait(300);
    QVERIFY(window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void keyInto(QWidget* widget, Qt::Key key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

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
            auto& input = dynamic_cast<TFrmSangpumInput&>(dialog);
            if (input.windowTitle() != QStringLiteral("상품등록") || input.edtSangpumCode->text() != u"1")
                return int(QDialog::Rejected);
            type(input.edtSangPumName, QStringLiteral("강아지 사료"));
            type(input.edtOutPay, QStringLiteral("15000"));
            input.btnOkClick();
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
        form.btnEditClick();
        QCOMPARE(Dm->DbSangpum->State(), DataSetState::Browse);
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT SangPumName FROM Sangpum")).toString(),
                 QStringLiteral("강아지 사료"));
        QCOMPARE(f.opened, (QStringList{"TFrmSangpumInput", "TFrmSangpumInput"}));

        // Delete acts only with the focus in the grid, and only on Yes.
        StockFixture::addProduct(QStringLiteral("고양이 모래"));
        form.btnClose->setFocus();
        f.prompter->yes();
        form.btnDeleteClick();
        QVERIFY(f.prompter->shown().isEmpty());
        form.DBGrid1->setFocus();
        f.prompter->clear();
        f.prompter->no();
        form.btnDeleteClick();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("상품을 삭제 하시겠습니까?"));
        QCOMPARE(StockFixture::count(QStringLiteral("Sangpum")), 2);
        f.prompter->yes();
        keyInto(form.DBGrid1, Qt::Key_Delete);
        QCOMPARE(StockFixture::count(QStringLiteral("Sangpum")), 1);

        // Space finds by name; the order chosen goes back to what it was when the screen closes.
        StockFixture::addProduct(QStringLiteral("가나다"));
        f.prompter->type(QStringLiteral("강"));
        keyInto(form.DBGrid1, Qt::Key_Space, QStringLiteral(" "));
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
            TFrmSangpum form;
            form.setOrder(QStringLiteral("ISANGPUMNAME"));
        }
        QCOMPARE(Dm->DbSangpum->IndexName(), QString());
    }

    void automaticBarcode() {
        StockFixture f;
        StockFixture::sql(
            QStringLiteral("INSERT INTO Sangpum (SangpumCode, SangPumName) VALUES (249, '기존')"));
        Dm->DbSangpum->Refresh();
        ItemCatalogue::appendItem(ItemCatalogue::Kind::Sangpum);
        TFrmSangpumInput input(true);
        QCOMPARE(input.edtSangpumCode->text(), QStringLiteral("250"));
        QCOMPARE(input.cbPrnstatus->currentText(), QStringLiteral("False"));
        f.prompter->no();
        input.edtBarCodeExit();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("바코드를 자동으로 생성할까요?"));
        QVERIFY(input.edtBarCode->text().isEmpty());
        f.prompter->yes();
        input.edtBarCodeExit();
        QCOMPARE(input.edtBarCode->text(), QStringLiteral("8800000002507"));
        QCOMPARE(input.cbPrnstatus->currentText(), QStringLiteral("True"));
        // A barcode typed by hand is kept as typed, and the box no longer asks.
        type(input.edtBarCode, QStringLiteral("123"));
        input.edtBarCodeExit();
        QCOMPARE(f.prompter->shown().size(), 2);
        input.btnOkClick();
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT BarCode FROM Sangpum WHERE SangpumCode = 250"))
                     .toString(),
                 QStringLiteral("123"));
    }

    void amountBoxDropsSeparatorsOnEntry() {
        StockFixture f;
        StockFixture::addProduct(QStringLiteral("간식"), 1000, 1500);
        Dm->DbSangpum->Edit();
        TFrmSangpumInput input(false);
        QCOMPARE(input.windowTitle(), QStringLiteral("상품수정"));
        input.show();
        input.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&input));
        QCOMPARE(input.edtOutPay->text(), QStringLiteral("1,500"));
        input.edtOutPay->setFocus(Qt::TabFocusReason);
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
            type(input.edtInDate, QStringLiteral("20240102"));
            input.btnOkClick();
            if (input.result() != QDialog::Accepted)
                ++stayedOpen;
            return input.result();
        };
        form.btnInsertClick();
        QCOMPARE(
            StockFixture::scalar(QStringLiteral("SELECT InDate FROM Damdang WHERE code = '100'")).toString(),
            QStringLiteral("2024-01-02"));
        form.btnInsertClick();
        QCOMPARE(stayedOpen, 1);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("사원번호가 중복되었습니다."));
        QCOMPARE(StockFixture::count(QStringLiteral("Damdang")), 1);
        QCOMPARE(Dm->DbDamdang->State(), DataSetState::Browse);
    }

    // The grooming screen does nothing for "수정" on an empty list; deleting asks its own question.
    void groomingScreen() {
        StockFixture f;
        TFrmStyle form;
        form.btnEditClick();
        QVERIFY(f.opened.isEmpty());
        f.onModal = [](QDialog& dialog) {
            auto& input = dynamic_cast<TFrmStyleInput&>(dialog);
            type(input.edtStyleName, QStringLiteral("전체 미용"));
            type(input.edtOutPay, QStringLiteral("35000"));
            input.btnOkClick();
            return input.result();
        };
        form.btnInsertClick();
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT Code FROM Style")).toInt(), 1);
        form.DBGrid1->setFocus();
        f.prompter->yes();
        form.btnDeleteClick();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("선택된 미용스타일이 삭제됩니다.삭제할까요?"));
        QCOMPARE(StockFixture::count(QStringLiteral("Style")), 0);
    }

    void supplierScreenWithoutSuppliers() {
        StockFixture f;
        TFrmSangpumIO form;
        QCOMPARE(form.windowTitle(), QStringLiteral("상품관리"));
        QCOMPARE(buttonCaptions(form),
                 (QStringList{"등록", "수정3", "삭제", "입고", "찾기", "출력4", "결제5", "닫기"}));
        form.btnEditClick();
        form.btnPayClick();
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
            input.btnOkClick();
            return input.result();
        };
        keyInto(form.DBGrid1, Qt::Key_Insert);
        QCOMPARE(form.edtSangho->text(), QStringLiteral("멍멍상사"));
        QCOMPARE(form.edtJanPay->text(), QStringLiteral("12,000"));

        // A payment without an amount is refused; then 5,000 is booked.
        f.onModal = [&](QDialog& dialog) {
            auto& pay = dynamic_cast<TFrmCompanyOutpay&>(dialog);
            if (pay.edtCompany->text() != u"멍멍상사" || pay.edtDate->text() != u"2024-05-17")
                return int(QDialog::Rejected);
            pay.btnOkClick();
            type(pay.edtPay, QStringLiteral("5천"));
            type(pay.edtPay, QStringLiteral("5000"));
            pay.btnOkClick();
            return pay.result();
        };
        keyInto(form.DBGrid2, Qt::Key_F5);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("결제금액을 입력하세요."));
        QCOMPARE(form.edtOutPay->text(), QStringLiteral("5,000"));
        QCOMPARE(form.edtJanPay->text(), QStringLiteral("7,000"));
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 1);

        // A payment dialog closed without "적  용" leaves nothing behind.
        f.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        form.btnPayClick();
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 1);
        QCOMPARE(Dm->DbSangpumIn->State(), DataSetState::Browse);

        // "삭제" deletes from the grid that has the focus.
        form.DBGrid2->setFocus();
        f.prompter->yes();
        form.btnDeleteClick();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("거래내역을 삭제 하시겠습니까?"));
        QCOMPARE(form.edtJanPay->text(), QStringLiteral("12,000"));
        QCOMPARE(StockFixture::count(QStringLiteral("Company")), 1);
        form.DBGrid1->setFocus();
        f.prompter->yes();
        form.btnDeleteClick();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("거래처을 삭제 하시겠습니까?"));
        QCOMPARE(StockFixture::count(QStringLiteral("Company")), 0);
    }

    void supplierSearch() {
        StockFixture f;
        StockFixture::addSupplier(QStringLiteral("야옹유통"));
        StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        TFrmSangpumIO form;
        f.prompter->type(QStringLiteral("야"));
        keyInto(form.DBGrid1, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(f.prompter->shown().last().title, QStringLiteral("거래처 검색"));
        QCOMPARE(form.edtSangho->text(), QStringLiteral("야옹유통"));
    }

    void purchaseScreen() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 2);
        StockFixture::addProduct(QStringLiteral("간식"), 500, 900, 0);
        const int supplier = StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        IniFile::write(DatabaseSetup::iniPath(), QStringLiteral("FindSangpum"), QStringLiteral("0"),
                       QStringLiteral("0"));
        TFrmSangpumipgo form;
        QCOMPARE(form.windowTitle(), QStringLiteral("상품입고"));
        form.FormActivate();
        QCOMPARE(form.searchMode(), TFrmSangpumipgo::ByBarcode);
        QCOMPARE(form.edtDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.edtCompany->text(), QStringLiteral("멍멍상사"));

        // A scanner typing into the product grid: an unknown code adds nothing, a known one adds its line.
        QTest::keyClicks(form.DBGrid1, QStringLiteral("8809999999997"));
        keyInto(form.DBGrid1, Qt::Key_Return);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("등록된 상품이 없습니다."));
        QVERIFY(PurchaseBasket::isEmpty());
        QTest::keyClicks(form.DBGrid1, ItemCatalogue::productBarcode(feed));
        keyInto(form.DBGrid1, Qt::Key_Return);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 1);
        form.edtFind->setText(ItemCatalogue::productBarcode(feed));
        keyInto(form.edtFind, Qt::Key_Return);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 2);
        QVERIFY(form.edtFind->text().isEmpty());
        QCOMPARE(form.edtTotal->value(), 2000.0);

        // By name: typing finds, Enter in the grid adds the product it stands on.
        form.setSearchMode(TFrmSangpumipgo::ByName);
        form.edtFind->setText(QStringLiteral("간"));
        QCOMPARE(Dm->DbSangpum->FieldByName(QStringLiteral("SangPumName")).AsString(),
                 QStringLiteral("간식"));
        keyInto(form.DBGrid1, Qt::Key_Return);
        QCOMPARE(StockFixture::count(QStringLiteral("SangpumInTmp")), 3);
        QCOMPARE(form.edtTotal->value(), 2500.0);

        // The keypad sets the quantity of the basket line the grid stands on.
        form.digitClick(1);
        form.digitClick(2);
        QCOMPARE(form.edtSu->value(), 12.0);
        form.edtFind->setFocus();
        form.btnQuantityClick();
        QCOMPARE(f.prompter->lastText(),
                 QStringLiteral("상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요."));
        form.DBGrid2->setFocus();
        Dm->DbSangpumIntmp->First();
        form.btnQuantityClick();
        QCOMPARE(form.edtSu->value(), 0.0);
        QCOMPARE(form.edtTotal->value(), 13500.0);
        keyInto(form.DBGrid2, Qt::Key_Delete); // the first line, 12 x 1,000
        QCOMPARE(form.edtTotal->value(), 1500.0);
        form.setSearchMode(TFrmSangpumipgo::ByName);

        form.btnPurchaseClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(StockFixture::stockOf(feed), 3.0);
        QCOMPARE(StockFixture::supplierField(supplier, QStringLiteral("JanPay")), 1500.0);
        QVERIFY(PurchaseBasket::isEmpty());
        QCOMPARE(findMode(), int(TFrmSangpumipgo::ByName));
    }

    void closingThePurchaseScreenDropsTheBasket() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("사료"), 1000, 1500, 2);
        StockFixture::addSupplier(QStringLiteral("멍멍상사"));
        TFrmSangpumipgo form;
        form.FormActivate();
        QCOMPARE(form.searchMode(), TFrmSangpumipgo::ByName); // nothing kept yet: by name
        form.btnBarPrintClick();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("인쇄할 상품이 었습니다."));
        form.btnAddClick();
        form.btnBarPrintClick();
        QCOMPARE(f.opened, QStringList{QStringLiteral("TFrmBarPrint")});
        form.setSearchMode(TFrmSangpumipgo::ByBarcode);
        form.btnCancel->click();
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
            PurchaseBasket::setQuantity(6);
            form.FormActivate();
            form.recomputeTotal();
            shoot(form, QStringLiteral("purchase-basket"));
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
            form.rbReports.at(4)->setChecked(true);
            f.onModal = [](QDialog& dialog) {
                dialog.resize(1100, 900);
                shoot(dialog, QStringLiteral("report-preview"));
                return int(QDialog::Accepted);
            };
            form.btnPrintClick();
            form.rbReports.at(0)->setChecked(true);
            f.onModal = [](QDialog& dialog) {
                dialog.resize(1100, 900);
                shoot(dialog, QStringLiteral("report-preview-period"));
                return int(QDialog::Accepted);
            };
            form.btnPrintClick();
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
