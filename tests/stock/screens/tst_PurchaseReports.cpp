/*
 * Books a small fixed set of purchases, returns and one payment, then checks the purchase reports
 * by printing them to PDF and reading the text back. Data goes from the ReportShop constructor
 * through PurchaseReports::build and ReportOutput::writePdf to PdfProbe, and expectLines compares
 * the extracted lines. The expected totals follow from the bookings in that constructor, so
 * changing one booking changes figures in several tests. The last test drives the choice window
 * itself, with its month, preview and error message.
 */
#include "forms/DateEdit.h"
#include "forms/ReportOutput.h"
#include "platform/Clock.h"
#include "platform/ReportPainter.h"
#include "stock/PurchaseBasket.h"
#include "stock/PurchaseReports.h"
#include "stock/SupplierAccounts.h"
#include "stock/screens/FrmSelectPrnSangIpgo.h"
#include "store/Dm.h"
#include "support/PdfProbe.h"
#include "support/StockFixture.h"
#include "support/Typing.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using Choice = PurchaseReports::Choice;

namespace {
// Supplier and product must be made current first, because the basket takes the current product
// and setQuantity then acts on the line just added. QVERIFY returns from the function it stands
// in, so this helper has to be void.
void book(int supplier, PurchaseBasket::Booking kind, const QString& date, int product, int quantity) {
    QVERIFY(StockFixture::goToSupplier(supplier));
    QVERIFY(StockFixture::goToProduct(product));
    QVERIFY(PurchaseBasket::addCurrentProduct());
    QVERIFY(PurchaseBasket::setQuantity(quantity));
    QVERIFY(PurchaseBasket::book(kind, date));
}

void pay(int supplier, const QString& date, double amount) {
    QVERIFY(StockFixture::goToSupplier(supplier));
    QVERIFY(SupplierAccounts::beginPayment());
    SupplierAccounts::applyPayment(date, amount);
}

// Three suppliers with purchases, returns and a payment around May 2024.
struct ReportShop : StockFixture {
    int a = 0, b = 0, c = 0;
    ReportShop() {
        // Products are numbered in the order they are added, here 1, 2 and 3. The expected rows
        // and renamedSupplierIsOneRow depend on those numbers.
        const int feed = addProduct(QStringLiteral("사료"), 1000);
        const int treat = addProduct(QStringLiteral("간식"), 500);
        const int shampoo = addProduct(QStringLiteral("샴푸"), 700);
        a = addSupplier(QStringLiteral("멍멍상사"), 0, QStringLiteral("02-111-2222"),
                        QStringLiteral("02-111-3333"));
        b = addSupplier(QStringLiteral("야옹유통"), 0, QStringLiteral("031-555-6666"));
        c = addSupplier(QStringLiteral("멍냥도매"));
        using K = PurchaseBasket::Booking;
        // The order of these bookings is part of the expected result: the return of 31 May is
        // booked before the purchase of 10 May and must be printed before it.
        book(a, K::Purchase, QStringLiteral("2024-04-30"), feed, 2);  // before the period
        book(a, K::Purchase, QStringLiteral("2024-05-01"), treat, 3); // 1,500 on the first day
        pay(a, QStringLiteral("2024-05-15"), 5000);
        book(a, K::Return, QStringLiteral("2024-05-31"), treat, 1);     // 500 on the last day
        book(b, K::Purchase, QStringLiteral("2024-05-10"), shampoo, 4); // 2,800
        book(b, K::Purchase, QStringLiteral("2024-06-01"), shampoo, 1); // after the period
        book(c, K::Return, QStringLiteral("2024-05-20"), feed, 1);      // returns only
    }
};

// The report printed to a PDF and read back as text.
QString printed(Choice choice, QString* error = nullptr, int* pages = nullptr) {
    // QVERIFY cannot be used in a function that returns a value, so failures come back as text:
    // empty when no report was built, "<no pdf>" when writing failed. Neither matches an expected
    // line.
    const std::optional<ReportDocument> report =
        PurchaseReports::build(choice, QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"), error);
    if (!report)
        return QString();
    // One folder serves the whole run. The file is named after the choice, so a repeated report is
    // written to the same path again.
    static QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(int(choice)));
    if (!ReportOutput::writePdf(ReportPainter(*report), pdf))
        return QStringLiteral("<no pdf>");
    if (pages)
        *pages = PdfProbe::pageCount(pdf);
    return PdfProbe::text(pdf);
}

// Compares complete lines, so a row with an additional column or a longer amount does not pass as
// a partial match.
void expectLines(const QString& text, const QStringList& lines) {
    for (const QString& line : lines)
        QVERIFY2(text.split(u'\n').contains(line),
                 qPrintable(QStringLiteral("missing \"%1\" in\n%2").arg(line, text)));
}
} // namespace

class TestPurchaseReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!PdfProbe::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void periodReports_data() {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // Columns run product code, name, price, date, kind, supplier, quantity, amount. The
        // amount is price times quantity, as in 500 x 3 = 1,500; a payment has 0 for code, price
        // and quantity, no product name, and its own amount.
        const QString purchaseA = QStringLiteral("2 간식 500 2024-05-01 매입 멍멍상사 3 1,500");
        const QString payment = QStringLiteral("0 0 2024-05-15 결재 멍멍상사 0 5,000");
        const QString returnA = QStringLiteral("2 간식 500 2024-05-31 반품 멍멍상사 1 500");
        const QString purchaseB = QStringLiteral("3 샴푸 700 2024-05-10 매입 야옹유통 4 2,800");
        const QString returnC = QStringLiteral("1 사료 1,000 2024-05-20 반품 멍냥도매 1 1,000");
        // The total adds the amounts whatever their kind: 1,500 + 5,000 + 500 + 2,800 + 1,000 =
        // 10,800, with returns not subtracted.
        QTest::newRow("every row") << Choice::Period << "기간 거래내역 출력"
                                   << QStringList{purchaseA, payment, returnA, purchaseB, returnC}
                                   << "합계 10,800";
        QTest::newRow("purchases") << Choice::PeriodPurchase << "기간 매입 내역 출력"
                                   << QStringList{purchaseA, purchaseB} << "합계 4,300";
        QTest::newRow("returns") << Choice::PeriodReturn << "기간 반품 내역 출력"
                                 << QStringList{returnA, returnC} << "합계 1,500";
    }
    // The rows of the period, both end days included, in the order they were booked; nothing outside it.
    void periodReports() {
        QFETCH(Choice, choice);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        ReportShop shop;
        const QString text = printed(choice);
        expectLines(text, {title, total});
        // The headings' own blanks ("단   가") are no wider than the gaps pdftotext reads between words.
        QVERIFY(QString(text).remove(u' ').split(u'\n').contains(
            QStringLiteral("상품코드상품명단가거래일구분거래처수량금액")));
        expectLines(text, rows);
        // Picks the data rows out of the text: they carry a date and no colon, while a line naming
        // the period or the print time has one. Comparing the whole list catches a wrong order and
        // surplus rows alike.
        QStringList order;
        for (const QString& line : text.split(u'\n'))
            if (line.contains(QStringLiteral("2024-0")) && !line.contains(u':'))
                order << line;
        QCOMPARE(order, rows);
        QVERIFY(!text.contains(QStringLiteral("2024-04-30")));
        QVERIFY(!text.contains(QStringLiteral("2024-06-01")));
    }

    // One row per supplier with purchases in the period, its returns beside them; a supplier with returns
    // only does not appear. A second run makes the scratch table again.
    void supplierSummary() {
        ReportShop shop;
        for (int run = 0; run < 2; ++run) {
            QString error;
            const QString text = printed(Choice::SupplierSummary, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Supplier 3's return of 1,000 is left out of the total too, so returns come to 500
            // here against 1,500 in the returns report.
            expectLines(text, {QStringLiteral("거래처별 거래금액 출력"),
                               QStringLiteral("기간: 2024-05-01 ~ 2024-05-31"),
                               QStringLiteral("거래처 코드 거래처명 입고금액 반품금액"),
                               QStringLiteral("1 멍멍상사 1,500 500"), QStringLiteral("2 야옹유통 2,800 0"),
                               QStringLiteral("합계 4,300 500")});
            QVERIFY(!text.contains(QStringLiteral("멍냥도매")));
        }
        // Two rows remain after two runs; rows added to the old table would have made four.
        QCOMPARE(StockFixture::count(QStringLiteral("Temp")), 2);
    }

    // A supplier renamed between two purchases is still one row with both purchases.
    void renamedSupplierIsOneRow() {
        ReportShop shop;
        // Bookings keep the supplier name in their own row, so this changes the name in the 10 May
        // purchase alone and leaves the supplier's record as it was.
        StockFixture::sql(
            QStringLiteral("UPDATE SangpumIn SET CompanyName = '야옹유통(주)' WHERE GDate = '2024-05-10'"));
        const int shampoo = 3;
        book(shop.b, PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-11"), shampoo, 1);
        const QString text = printed(Choice::SupplierSummary);
        // The changed name contains "야옹유통" as well, so the count is 1 whichever name is printed,
        // and 2 if the supplier is split. The total is 1,500 + 2,800 + 700 = 5,000.
        QCOMPARE(text.count(QStringLiteral("야옹유통")), 1);
        expectLines(text, {QStringLiteral("합계 5,000 500")});
    }

    void scratchTableThatCannotBeMade() {
        ReportShop shop;
        // The counter's own temporary "Temp" cannot be made where a temporary view holds the name.
        StockFixture::sql(QStringLiteral("CREATE TEMP VIEW \"Temp\" AS SELECT 1 AS Code"));
        QString error;
        QVERIFY(!PurchaseReports::build(Choice::SupplierSummary, QStringLiteral("2024-05-01"),
                                        QStringLiteral("2024-05-31"), &error));
        QCOMPARE(error, QStringLiteral("Table 생성도중 Error 발생!!!"));
    }

    // Every row of every supplier, whatever its date, under its supplier with the count after it.
    void supplierLedger() {
        ReportShop shop;
        int pages = 0;
        const QString text = printed(Choice::SupplierLedger, nullptr, &pages);
        QCOMPARE(pages, 1);
        // Supplier 1 has four rows: the purchase of 30 April lies outside May and still counts,
        // and so does the payment.
        expectLines(text, {QStringLiteral("출력일: 2024-05-17 10:30 거래처별 거래 내역 출력 Page 1"),
                           QStringLiteral("거래일 구분 상품명 단가 수량 금액"),
                           QStringLiteral("거래처 1 멍멍상사 TEL: 02-111-2222 FAX: 02-111-3333"),
                           QStringLiteral("2024-04-30 매입 사료 1,000 2 2,000"),
                           QStringLiteral("2024-05-15 결재 0 0 5,000"), QStringLiteral("총 4건 입니다."),
                           QStringLiteral("거래처 2 야옹유통 TEL: 031-555-6666 FAX:"),
                           QStringLiteral("2024-06-01 매입 샴푸 700 1 700"), QStringLiteral("총 2건 입니다."),
                           QStringLiteral("거래처 3 멍냥도매 TEL: FAX:"), QStringLiteral("총 1건 입니다.")});
        const QStringList lines = text.split(u'\n');
        QVERIFY(lines.indexOf(QStringLiteral("총 4건 입니다.")) <
                lines.indexOf(QStringLiteral("거래처 2 야옹유통 TEL: 031-555-6666 FAX:")));
    }

    void choiceScreen() {
        ReportShop shop;
        // The clock is set before the first showing, which takes its month from it. February of a
        // leap year tests the last day, 2024-02-29.
        Clock::setNow(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        TFrmSelectPrnSangIpgo form;
        QCOMPARE(form.windowTitle(), QStringLiteral("출력 선택"));
        QStringList captions;
        for (QRadioButton* rb : form.rbReports)
            captions << rb->text();
        QCOMPARE(captions, PurchaseReports::choiceCaptions());
        QVERIFY(Typing::showActive(&form)); // the first showing sets this month
        QCOMPARE(form.edtFrom->text(), QStringLiteral("2024-02-01"));
        QCOMPARE(form.edtTo->text(), QStringLiteral("2024-02-29"));

        // The preview is recorded by class name in shop.opened, and the query behind it stays open
        // until the form is closed below.
        QVERIFY(Typing::click(form.rbReports.at(4)));
        QVERIFY(Typing::click(form.btnPrint));
        Typing::settle();
        QCOMPARE(shop.opened, QStringList{QStringLiteral("QPrintPreviewDialog")});
        QVERIFY(Dm->QrAnalyze->Active());

        // The counter's own temporary "Temp" cannot be made where a temporary view holds the name.
        StockFixture::sql(QStringLiteral("CREATE TEMP VIEW \"Temp\" AS SELECT 1 AS Code"));
        // A report that cannot be built shows its error and opens no preview, so the list of
        // opened dialogs keeps its one entry.
        QVERIFY(Typing::click(form.rbReports.at(3)));
        QVERIFY(Typing::click(form.btnPrint));
        Typing::settle();
        QCOMPARE(shop.prompter->shown().last().text, QStringLiteral("Table 생성도중 Error 발생!!!"));
        QCOMPARE(shop.prompter->shown().last().title, QStringLiteral("알림"));
        QCOMPARE(shop.opened.size(), 1);

        form.reject();
        QVERIFY(!Dm->QrAnalyze->Active());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestPurchaseReports)
#include "tst_PurchaseReports.moc"
