/*
 * Checks the sale contract two ways: as data turned into a PDF and read back as text, and through
 * the contract screen driven by clicks and keys. Data flows from the store through
 * ContractReport::fromStore and ContractReport::document into a ReportPainter, whose pages go to a
 * PDF or an image. Each test builds its ServiceShop before anything else, so forms declared after
 * it are destroyed first. The tests share the current rows of the Dm datasets, the permission set
 * by ResidentSeal::allowWhole and the ChangeLog rows, so rows and permission must be set before
 * the contract is read or the screen built.
 */
#include "sales/screens/ServiceShop.h"
#include "store/Dm.h"

#include "customers/screens/FrmCustomer.h"
#include "forms/ReportOutput.h"
#include "platform/ReportPainter.h"
#include "sales/ContractReport.h"
#include "sales/screens/FrmContract.h"
#include "store/ResidentSeal.h"
#include "store/StoreError.h"
#include "support/PdfProbe.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The sale contract rendered to PDF from the store and read back as text.
class TestContract : public QObject {
    Q_OBJECT

private:
    // The two body texts are fixed and only title and tail vary, so a test with several contracts
    // can tell from those two which one was printed.
    static void addContract(const QString& title, const QString& tail) {
        ShopFixture::insert(QStringLiteral("Contract"),
                            {{"Title", title},
                             {"Memo1", QStringLiteral("분양자와 입양자는 아래 동물의 분양에 합의한다.")},
                             {"Memo2", QStringLiteral("분양 후 7일 이내 질병 발생 시 교환한다.")},
                             {"Tail", tail}});
    }
    static void shopDetails() {
        const QVariantList values{QStringLiteral("해피펫샵"), QStringLiteral("123-45-67890"),
                                  QStringLiteral("서울시 강남구 역삼동"), QStringLiteral("45-6"),
                                  QStringLiteral("02-555-6666")};
        // An UPDATE on an empty table changes nothing, so a row has to exist before the details
        // are written.
        if (ServiceShop::rows(QStringLiteral("User")) == 0)
            ShopFixture::insert(QStringLiteral("User"), {{"Sangho", ""}});
        // There is no WHERE, so every User row gets the same details. The values bind by position
        // and must stay in the order of the columns named here.
        ShopFixture::sql(QStringLiteral("UPDATE \"User\" SET \"Sangho\" = ?, \"SaNo\" = ?, \"Juso1\" = ?, "
                                        "\"Juso2\" = ?, \"Tel\" = ?"),
                         values);
        ShopFixture::refreshAll();
    }
    // The customer's number, stored whole by the fixture as an older program did, sealed as the start
    // seals it.
    static void sealAsTheStartDoes() {
        // The count of 1 pins that exactly one stored number was still whole. A failed QCOMPARE
        // ends only this helper by default, not the test that called it.
        QCOMPARE(ResidentSeal::sealStoredRows(), 1);
        ShopFixture::refreshAll();
    }
    // Returns what was recorded for each showing of a whole number, oldest first by No. Comparing
    // the full list checks how many there were as well as what they say; an empty list means no
    // showing was recorded.
    static QStringList showings() {
        return ShopFixture::column(QStringLiteral("SELECT After FROM ChangeLog WHERE Kind = ? ORDER BY No"),
                                   {QStringLiteral("주민번호 보기")});
    }
    // The contract as the screen prints it, written to a PDF, read back.
    static QString printed(const QTemporaryDir& dir, const ContractReport::Data& data) {
        // The name is fixed, so a second print into the same directory takes the place of the
        // first, and a test can open the file again under this name to count its pages.
        const QString pdf = dir.filePath(QStringLiteral("contract.pdf"));
        QString error;
        // On failure the error message is returned in place of the text. The caller's search for
        // an expected line then fails, and where the text is passed to QVERIFY2 the reason shows
        // in the test output.
        if (!ReportOutput::writePdf(ReportPainter(ContractReport::document(data)), pdf, &error))
            return error;
        return PdfProbe::text(pdf);
    }

    // "추가" on the navigator, then the title typed into the box it puts the caret in.
    static void startText(TFrmContract& form, const QString& title) {
        // Keys go to whatever holds the focus, so the focus is checked before typing; otherwise
        // the title could land in another box and fail later with a less telling message.
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Typing::click(form.navButtons[int(TFrmContract::Nav::Insert)]));
        QCOMPARE(Typing::focused(), form.Title);
        typeText(Typing::focused(), title);
        QCOMPARE(form.Title->text(), title);
    }
    // A new contract text written and saved with the navigator, a remark typed for this print, "출력".
    static void writeTextAndPrint(TFrmContract& form) {
        startText(form, QStringLiteral("분양 계약서"));
        Typing::clickInto(form.Tail);
        QCOMPARE(Typing::focused(), form.Tail);
        typeText(Typing::focused(), QStringLiteral("끝."));
        // Post comes before the remark, so the contract text is already a saved row when the print
        // starts.
        QVERIFY(Typing::click(form.navButtons[int(TFrmContract::Nav::Post)]));
        Typing::clickInto(form.edtRemark2);
        QCOMPARE(Typing::focused(), form.edtRemark2);
        typeText(Typing::focused(), QStringLiteral("매우 건강"));
        QVERIFY(Typing::click(form.btnPrint));
        Typing::settle(); // the preview opens once the click is answered
    }

private slots:
    void initTestCase() {
        // QSKIP in initTestCase skips all the tests of the class, including those that drive only
        // the screen.
        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
    }

    void contractOfTheCurrentPet() {
        ServiceShop shop;
        shopDetails();
        sealAsTheStartDoes();
        addContract(QStringLiteral("애완동물 분양 계약서"),
                    QStringLiteral("위 계약을 증명하기 위하여 서명 날인한다."));
        // fromStore takes the pet that is current in DbPet, so the cursor is placed first and the
        // name checked; the breed, sex, birth date and price expected below belong to this row.
        Dm->DbPet->First();
        QCOMPARE((*Dm->DbPet)[QStringLiteral("PetName")].AsString(), QStringLiteral("초코"));
        QTemporaryDir dir;
        const QString text =
            printed(dir, ContractReport::fromStore(QStringLiteral("종합백신 2차"), QStringLiteral("양호"),
                                                   QStringLiteral("사료 1포 증정")));
        // The lines come from four sources: the contract text, the current pet, the shop and
        // customer rows, and the three arguments, which land in 라, 마 and 사 in that order. In the
        // signature part the two parties stand side by side, so one line of text holds the shop's
        // value and then the customer's, as in "02-555-6666 02-123-4567".
        const QStringList expected{
            QStringLiteral("애완동물 분양 계약서"),
            QStringLiteral("계약일 : 2024-05-17 10:30"),
            QStringLiteral("분양자와 입양자는 아래 동물의 분양에 합의한다."),
            QStringLiteral("가. 종 류 : 푸들"),
            QStringLiteral("나. 성 별 : 수"),
            QStringLiteral("다. 생년월일 : 2023-02-01"),
            QStringLiteral("라. 예방접종 유무 : 종합백신 2차"),
            QStringLiteral("마. 건강상태 : 양호"),
            QStringLiteral("바. 분양(입양) 금액 : 300,000원"),
            QStringLiteral("사. 기타 내용 : 사료 1포 증정"),
            QStringLiteral("분양 후 7일 이내 질병 발생 시 교환한다."),
            QStringLiteral("위 계약을 증명하기 위하여 서명 날인한다."),
            QStringLiteral("갑(분양자) 을(입양자)"),
            QStringLiteral("주민(사업자)번호 123-45-67890 800101-1******"),
            QStringLiteral("전화번호 02-555-6666 02-123-4567"),
            QStringLiteral("성 명 해피펫샵 (인) 김철수 (인)"),
        };
        for (const QString& line : expected)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
        // Each address is stored in two parts and expected joined by a space: "서울시 강남구 역삼동" and
        // "45-6" give "서울시 강남구 역삼동 45-6".
        QVERIFY2(text.contains(QStringLiteral("서울시 강남구 역삼동 45-6")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("서울시 중구 명동 12-3")), qPrintable(text));
        // Title, body, pet, body, tail and signatures in that order.
        QVERIFY(text.indexOf(QStringLiteral("계약일")) < text.indexOf(QStringLiteral("합의한다")));
        // indexOf gives -1 for a missing string, which would count as coming first. The loop above
        // has already found these strings, so the comparison speaks only of their order.
        QVERIFY(text.indexOf(QStringLiteral("사. 기타")) < text.indexOf(QStringLiteral("교환한다")));
        QVERIFY(text.indexOf(QStringLiteral("날인한다")) < text.indexOf(QStringLiteral("갑(분양자)")));
        QCOMPARE(PdfProbe::pageCount(dir.filePath(QStringLiteral("contract.pdf"))), 1);
    }

    // The master may print the buyer's number whole, each such print recorded; a restricted operator
    // may not.
    void theMasterMayPrintTheNumberWhole() {
        ServiceShop shop;
        shopDetails();
        sealAsTheStartDoes();
        QTemporaryDir dir;
        ContractReport::Data data = ContractReport::fromStore({}, {}, {});
        QCOMPARE(data.buyer.number, QStringLiteral("800101-1******"));
        ResidentSeal::allowWhole(false);
        // The refusal must come before any effect: the two checks that follow see the number still
        // masked and no showing recorded.
        QVERIFY_THROWS_EXCEPTION(StoreError, ContractReport::showWholeNumber(data));
        QCOMPARE(data.buyer.number, QStringLiteral("800101-1******"));
        QCOMPARE(showings(), QStringList());
        ResidentSeal::allowWhole(true);
        QVERIFY(ContractReport::showWholeNumber(data));
        // The permission is needed only while the number is fetched. The whole number is now in
        // data, so the print below shows it with the permission withdrawn, and the next test
        // starts without it.
        ResidentSeal::allowWhole(false);
        const QString text = printed(dir, data);
        QVERIFY2(text.contains(QStringLiteral("주민(사업자)번호 123-45-67890 800101-1234567")),
                 qPrintable(text));
        QCOMPARE(showings(), QStringList{QStringLiteral("계약서 인쇄")});
    }

    // On the screen the choice is the master's and holds for one print.
    void theScreensChoiceIsForOnePrint() {
        ServiceShop shop;
        sealAsTheStartDoes();
        // Every modal dialog is answered at once with Rejected, so the preview opened by each
        // print does not hold up the test.
        shop.onModal = [](QDialog&) { return int(QDialog::Rejected); }; // the preview
        {
            ResidentSeal::allowWhole(false);
            TFrmContract form;
            QVERIFY(Typing::showActive(&form));
            QVERIFY(!form.chkWholeJuno->isEnabled());
            // The click itself is expected to succeed even on the disabled box; what matters is
            // that the box stays unchecked and the print then records nothing.
            QVERIFY(Typing::click(form.chkWholeJuno));
            QVERIFY(!form.chkWholeJuno->isChecked());
            QVERIFY(Typing::click(form.btnPrint));
            Typing::settle();
            QCOMPARE(showings(), QStringList());
        }
        ResidentSeal::allowWhole(true);
        // A new form is built after the permission changes, and its box is expected to be enabled
        // from the start.
        TFrmContract form;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(form.chkWholeJuno->isEnabled());
        QVERIFY(Typing::click(form.chkWholeJuno));
        QVERIFY(form.chkWholeJuno->isChecked());
        QVERIFY(Typing::click(form.btnPrint));
        Typing::settle();
        QCOMPARE(showings(), QStringList{QStringLiteral("계약서 인쇄")});
        QVERIFY(!form.chkWholeJuno->isChecked());
        QVERIFY(Typing::click(form.btnPrint)); // the next print masked again
        Typing::settle();
        // Still one entry after two prints: the first recorded its showing and cleared the box, so
        // the second ran masked and added none.
        QCOMPARE(showings(), QStringList{QStringLiteral("계약서 인쇄")});
        ResidentSeal::allowWhole(false);
    }

    // Without a contract text the pet, shop and customer are printed all the same; of two texts the one
    // current is printed.
    void whichText() {
        ServiceShop shop;
        shopDetails();
        QTemporaryDir dir;
        QString text = printed(dir, ContractReport::fromStore({}, {}, {}));
        QVERIFY2(text.contains(QStringLiteral("가. 종 류 : 푸들")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("성 명 해피펫샵 (인) 김철수 (인)")), qPrintable(text));

        addContract(QStringLiteral("첫째 계약서"), QStringLiteral("꼬리 하나"));
        addContract(QStringLiteral("둘째 계약서"), QStringLiteral("꼬리 둘"));
        // With two texts stored, the cursor decides which is printed; Last puts it on the second,
        // and the first title must then be absent from the page.
        Dm->DbContract->Last();
        text = printed(dir, ContractReport::fromStore({}, {}, {}));
        QVERIFY(text.contains(QStringLiteral("둘째 계약서")));
        QVERIFY(text.contains(QStringLiteral("꼬리 둘")));
        QVERIFY(!text.contains(QStringLiteral("첫째 계약서")));
    }

    // The pet's photo is drawn in its box; a pet without one gets an empty box.
    void photo() {
        ServiceShop shop;
        QImage picture(200, 130, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray bytes;
        // The buffer writes straight into bytes, which then holds the whole BMP file as the pet's
        // Pic field is to store it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        Dm->DbPet->First();
        Dm->DbPet->Edit();
        (*Dm->DbPet)[QStringLiteral("Pic")].SetAsBytes(bytes);
        Dm->DbPet->Post();
        const ContractReport::Data with = ContractReport::fromStore({}, {}, {});
        QCOMPARE(with.picture.size(), QSize(200, 130));
        const ReportPainter pages(ContractReport::document(with));
        const QImage page = ReportOutput::pageImage(pages, 0, 72);
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                red += page.pixelColor(x, y) == QColor(Qt::red);
        // Only pixels of exactly this red count, so edges blended by scaling are left out. The
        // picture has 200 x 130 = 26,000 pixels; a threshold of 1,000 shows that it was drawn
        // without tying the test to the size of the box.
        QVERIFY(red > 1000);

        // The second pet has no photo, so this also shows that the picture follows the current
        // row.
        Dm->DbPet->Next();
        QVERIFY(ContractReport::fromStore({}, {}, {}).picture.isNull());
    }

    // The screen prints the current pet with the remarks typed, through the report preview; its
    // navigator keeps the contract texts.
    void screenPrintsAndKeepsTexts() {
        ServiceShop shop;
        shopDetails();
        TFrmCustomer workspace;
        QVERIFY(workspace.menuContract->isEnabled());
        QStringList previewTexts;
        // The hook runs for each dialog, and the calls nest: the contract screen enters it first,
        // and the click on print inside writeTextAndPrint opens the preview, which enters it
        // again. The preview is no TFrmContract, so it is rejected at once.
        shop.onModal = [&](QDialog& dialog) {
            if (auto* form = qobject_cast<TFrmContract*>(&dialog))
                writeTextAndPrint(*form);
            return int(QDialog::Rejected);
        };
        workspace.menuContractClick();
        QVERIFY(shop.opened.contains(QStringLiteral("TFrmContract")));
        QVERIFY(shop.opened.size() >= 2); // the contract screen, then its print preview
        // The screen was closed with Rejected, yet the row is there, because the navigator had
        // already posted it.
        QCOMPARE(ServiceShop::rows(QStringLiteral("Contract")), 1);
        QCOMPARE(ServiceShop::last(QStringLiteral("Contract"), QStringLiteral("Title")).toString(),
                 QStringLiteral("분양 계약서"));
    }

    // Closing the screen in the middle of writing a text asks whether to keep it.
    void closingWhileWriting() {
        ServiceShop shop;
        TFrmContract form;
        startText(form, QStringLiteral("새 계약서"));
        // The answer is set before the click, since the question is asked while the click on close
        // is being handled.
        shop.prompter->no();
        QVERIFY(Typing::click(form.btnClose));
        QVERIFY(!form.isVisible());
        QCOMPARE(ServiceShop::rows(QStringLiteral("Contract")), 0);
        // Both answers close the screen; they differ in the row count. "No" left 0 rows, so the 1
        // counted after "yes" can only be the text written in this second form.
        TFrmContract again;
        startText(again, QStringLiteral("새 계약서"));
        shop.prompter->yes();
        QVERIFY(Typing::click(again.btnClose));
        QVERIFY(!again.isVisible());
        QCOMPARE(ServiceShop::rows(QStringLiteral("Contract")), 1);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("작성 중인 계약서를 저장할 까요?"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestContract)
#include "tst_Contract.moc"
