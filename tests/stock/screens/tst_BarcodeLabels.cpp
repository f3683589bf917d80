/*
 * Checks barcode label sheets from the purchase basket to the printed page. The tests add
 * products, put them in the basket with a quantity, and let BarcodeLabels::fillSheet write one row
 * per sheet position, blanks first, into the Barcode table. BarcodeLabels::sheet then lays out
 * those rows, so it has to come after fillSheet. Results are read back from the table, from the
 * words of a PDF and from the bars of a rendered page. The dialog test takes the same path through
 * the form and watches the prompts and the preview.
 */
#include "forms/ReportOutput.h"
#include "stock/BarcodeLabels.h"
#include "stock/ItemCatalogue.h"
#include "stock/PurchaseBasket.h"
#include "stock/screens/FrmBarPrint.h"
#include "store/SqlStatement.h"
#include "support/EanReader.h"
#include "support/PdfProbe.h"
#include "support/StockFixture.h"
#include "support/Typing.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The order matters: addCurrentProduct takes the product that goToProduct has moved to, and the
// quantity is set on the line just added. A failed QVERIFY leaves only this helper, so the calling
// test records the failure but runs on.
void putInBasket(int product, int quantity) {
    QVERIFY(StockFixture::goToProduct(product));
    QVERIFY(PurchaseBasket::addCurrentProduct());
    QVERIFY(PurchaseBasket::setQuantity(quantity));
}

// Ordering by No gives the rows in the order of the sheet's positions. A blank position appears as
// "0".
QStringList sheetBarcodes() {
    QStringList codes;
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT Barcode FROM Barcode ORDER BY No"));
    while (st.step())
        codes << st.text(0);
    st.reset();
    return codes;
}

// Types the number of blank positions over what the box held (none: left as it is) and clicks "인쇄", as
// a person does.
void print(TFrmBarPrint& form, const QString& blanks = QString()) {
    QVERIFY(Typing::showActive(&form));
    if (!blanks.isEmpty()) {
        // The box opens with "0" in it, so its content is selected first and the typing replaces
        // it; otherwise the digits would be added to the old ones.
        QVERIFY(Typing::click(form.edtBlank));
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        typeText(Typing::focused(), blanks);
    }
    QVERIFY(Typing::click(form.btnPrint));
    Typing::settle();
}

// The position (from 0) of the label under a point of the page, -1 outside every label.
int positionAt(const LabelSheet& sheet, const QPointF& mm) {
    // QRectF::contains counts the edges as inside, so a point on a border shared by two labels
    // belongs to the lower position.
    for (int p = 0; p < sheet.labelsPerPage(); ++p)
        if (sheet.labelRectMm(p).contains(mm))
            return p;
    return -1;
}

// Where pictures of the pages go for a person to look at, when asked for.
QString shotsDir() {
    // Without the variable the result is empty, and the caller then saves no picture.
    const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}
} // namespace

class TestBarcodeLabels : public QObject {
    Q_OBJECT
private slots:
    void priceText_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("1500") << 1500.0 << "\\1,500";
        // Amounts under 1000 are padded to three digits, so 50 becomes 050 and 0 becomes 000.
        QTest::newRow("50") << 50.0 << "\\050";
        QTest::newRow("0") << 0.0 << "\\000";
        QTest::newRow("999") << 999.0 << "\\999";
        QTest::newRow("1000") << 1000.0 << "\\1,000";
        QTest::newRow("1234567") << 1234567.0 << "\\1,234,567";
        // Rounding to a whole amount comes before the grouping: 1499.6 becomes 1500 and then
        // 1,500.
        QTest::newRow("rounded") << 1499.6 << "\\1,500";
    }
    void priceText() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(BarcodeLabels::priceText(amount), text);
    }

    // Seven positions of a partly used sheet are skipped; the three labels of the one basket line are the
    // eighth to tenth positions, down the first column.
    void sevenBlanksThenThreeLabels() {
        StockFixture f;
        const int feed = StockFixture::addProduct(QStringLiteral("강아지 사료"), 1000, 1500, 0, true);
        putInBasket(feed, 3);
        QList<std::pair<int, int>> progress;
        // The result counts blanks and labels together, 7 + 3 = 10, while progress is reported for
        // the labels alone, with line and copy counted from 1.
        QCOMPARE(BarcodeLabels::fillSheet(7,
                                          [&](int line, int, int copy, int) {
                                              progress.append({line, copy});
                                          }),
                 10);
        QCOMPARE(progress, (QList<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
        const QStringList codes = sheetBarcodes();
        QCOMPARE(codes.mid(0, 7), QStringList(7, QStringLiteral("0")));
        // The last digit is the EAN-13 check digit: 8 + 3 * 8 + 3 * 1 = 35, and 5 more reach 40.
        QCOMPARE(codes.mid(7), QStringList(3, QStringLiteral("8800000000015")));
        // Descending order makes the first row the last label, since the lowest numbers are the
        // blanks. The label carries the second of the product's two amounts, 1500, not 1000.
        QCOMPARE(
            StockFixture::scalar(QStringLiteral("SELECT Danga FROM Barcode ORDER BY No DESC")).toString(),
            QStringLiteral("\\1,500"));

        const LabelSheet sheet = BarcodeLabels::sheet();
        QCOMPARE(sheet.positionCount(), 10);
        QCOMPARE(sheet.labelsPerPage(), 65);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        QVERIFY(ReportOutput::writePdf(sheet, pdf));
        QList<int> names;
        QList<int> prices;
        for (const PdfProbe::Word& word : PdfProbe::words(pdf)) {
            // PDF boxes are in points, 72 to the inch, and the sheet is in millimetres, so 72
            // points become 25.4 mm.
            const QPointF mm = word.box.center() * 25.4 / 72;
            const int position = positionAt(sheet, mm);
            // Every word on the page has to lie in one of the three labels. This also proves that
            // the "0" of a blank position is not printed, and a word outside all labels fails as
            // -1.
            QVERIFY2(position >= 7 && position <= 9, qPrintable(word.text));
            // The product name has a space and comes back as two words; matching only the second
            // counts each label once.
            if (word.text == u"사료")
                names << position;
            // Korean fonts commonly draw the backslash as a won sign, so the text taken from the
            // PDF may hold either character.
            if (word.text == u"\\1,500" || word.text == u"₩1,500")
                prices << position;
        }
        QCOMPARE(names, QList<int>({7, 8, 9}));
        QCOMPARE(prices, QList<int>({7, 8, 9}));
        QCOMPARE(PdfProbe::text(pdf).count(QStringLiteral("가격 :")), 3);
        QCOMPARE(PdfProbe::text(pdf).count(QStringLiteral("8 800000 000015")), 3);
    }

    // Lines not marked for printing, of quantity 0 or without a barcode give no labels.
    void onlyMarkedLinesWithABarcodeAndQuantity() {
        StockFixture f;
        const int unmarked = StockFixture::addProduct(QStringLiteral("미표시"), 1000, 1500, 0, false);
        // The explicit null string gives a product without a barcode; the calls that leave this
        // argument out get one.
        const int noCode =
            StockFixture::addProduct(QStringLiteral("바코드 없음"), 1000, 1500, 0, true, QString());
        const int zero = StockFixture::addProduct(QStringLiteral("수량 없음"), 1000, 1500, 0, true);
        const int two = StockFixture::addProduct(QStringLiteral("두 장"), 1000, 50, 0, true);
        putInBasket(unmarked, 2);
        putInBasket(noCode, 2);
        putInBasket(zero, 0);
        QCOMPARE(BarcodeLabels::fillSheet(0), 0);
        // Blanks are written even when no basket line gives a label.
        QCOMPARE(BarcodeLabels::fillSheet(3), 3);
        QCOMPARE(sheetBarcodes(), QStringList(3, QStringLiteral("0")));
        putInBasket(two, 2);
        // The three blanks of the call before are gone: each call replaces the sheet, so only the
        // two new labels remain.
        QCOMPARE(BarcodeLabels::fillSheet(0), 2);
        QCOMPARE(sheetBarcodes(), QStringList(2, ItemCatalogue::productBarcode(two)));
        QCOMPARE(StockFixture::scalar(QStringLiteral("SELECT Danga FROM Barcode")).toString(),
                 QStringLiteral("\\050"));
    }

    void printDialog() {
        StockFixture f;
        const int unmarked = StockFixture::addProduct(QStringLiteral("미표시"), 1000, 1500, 0, false);
        putInBasket(unmarked, 2);
        {
            TFrmBarPrint form;
            QCOMPARE(form.windowTitle(), QStringLiteral("바코드 인쇄"));
            QCOMPARE(form.edtBlank->text(), QStringLiteral("0"));
            print(form);
            QCOMPARE(f.prompter->lastText(), QStringLiteral("인쇄할 상품이 없습니다."));
            QVERIFY(f.opened.isEmpty());
            // Having nothing to print still closes the dialog as accepted, unlike the refused
            // input below.
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        {
            TFrmBarPrint form;
            print(form, QStringLiteral("칠"));
            QCOMPARE(f.prompter->lastText(),
                     QStringLiteral("라벨 공란수는 0부터 64까지의 숫자로 입력하세요."));
            QCOMPARE(StockFixture::count(QStringLiteral("Barcode")), 0);
            // The sheet has 65 positions, so 64 blanks is the most that leaves room for a label.
            // The same form is used again, as a refusal keeps it usable.
            print(form, QStringLiteral("65"));
            // The prompter belongs to the fixture and counts over all the forms: nothing to print,
            // the word, and 65.
            QCOMPARE(f.prompter->shown().size(), 3);
            QVERIFY(f.opened.isEmpty());
        }
        {
            // Blank positions only: the preview shows an empty sheet.
            TFrmBarPrint form;
            // The basket still holds only the unmarked line, so the five rows are all blanks, and
            // that is enough to open the preview.
            print(form, QStringLiteral("5"));
            QCOMPARE(f.opened, QStringList{QStringLiteral("QPrintPreviewDialog")});
            QCOMPARE(StockFixture::count(QStringLiteral("Barcode")), 5);
        }
    }

    // A whole sheet: 65 positions on one A4 page, every barcode reads back as its product's number.
    void fullSheetReadsBack() {
        StockFixture f;
        QStringList expected;
        // Thirteen lines of five copies fill the 65 positions exactly, and the copies of a line
        // follow one another, as in the expected list.
        for (int i = 0; i < 13; ++i) {
            const int code =
                StockFixture::addProduct(QStringLiteral("상품 %1").arg(i + 1), 1000, 1000 + 100 * i, 0, true);
            putInBasket(code, 5);
            for (int copy = 0; copy < 5; ++copy)
                expected << ItemCatalogue::productBarcode(code);
        }
        QCOMPARE(BarcodeLabels::fillSheet(0), 65);
        const LabelSheet sheet = BarcodeLabels::sheet();
        // A full sheet must not start an empty second page.
        QCOMPARE(sheet.pageCount(), 1);
        const int dpi = 300;
        const QImage page = ReportOutput::pageImage(sheet, 0, dpi);
        for (int p = 0; p < 65; ++p) {
            const QRectF label = sheet.labelRectMm(p);
            // The bars are read along one pixel row 4 mm below the label's top; at 300 dpi that is
            // about 47 pixels down. The right limit is one pixel short, to stay within the label.
            const int y = qRound((label.top() + 4) / 25.4 * dpi);
            const QString bits = EanReader::modules(page, y, qRound(label.left() / 25.4 * dpi),
                                                    qRound(label.right() / 25.4 * dpi) - 1);
            QCOMPARE(EanReader::decode(bits), expected.at(p));
        }
        // A failed comparison above leaves the test at once, so the picture is saved only when
        // every barcode was read correctly.
        if (!shotsDir().isEmpty())
            QVERIFY(page.save(shotsDir() + QStringLiteral("/labels-a4.png")));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestBarcodeLabels)
#include "tst_BarcodeLabels.moc"
