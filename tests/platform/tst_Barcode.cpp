/*
 * Checks EAN barcodes from the number to the printed symbol. The first tests cover check digits
 * and the choice between encoding a text and printing it plainly. The next ones paint into an
 * image through render and read the pixels back, for the decoded number, sharp edges and ink
 * outside the rectangle. The last prints to a PDF and looks for the digits as text. Positions are
 * in millimetres and are converted with mm / 25.4 * dpi.
 */
#include "platform/Barcode.h"
#include "platform/ReportCanvas.h"
#include "support/EanReader.h"
#include "support/PdfProbe.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A white image at dpi with the barcode painted into rectMm.
QImage render(const Barcode& barcode, const QRectF& rectMm, int dpi) {
    // Leaves 5 mm of white to the right of and below the rectangle, so stray ink there would be
    // seen. A rectangle ending at 42 mm gives 47 mm, or 555 pixels at 300 dpi.
    QImage image(qRound((rectMm.right() + 5) / 25.4 * dpi), qRound((rectMm.bottom() + 5) / 25.4 * dpi),
                 QImage::Format_RGB32);
    // Tells the image its resolution, 11811 dots per metre for 300 dpi. It is set before the
    // painter starts, so that millimetres come out at the intended size.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.paint(painter, rectMm);
    return image;
}
} // namespace

class TestBarcode : public QObject {
    Q_OBJECT
private slots:
    void checkDigit_data() {
        QTest::addColumn<QString>("twelve");
        QTest::addColumn<int>("check");
        // Weights 1 and 3 alternate from the left: 8 * 1 + 8 * 3 + 1 * 3 = 35, and 5 more reach
        // the next multiple of ten.
        QTest::newRow("shop code 1") << "880000000001" << 5;
        QTest::newRow("shop code 42") << "880000000042" << 8;
        QTest::newRow("shop code 250") << "880000000250" << 7;
        QTest::newRow("retail example") << "400638133393" << 1;
        QTest::newRow("book number") << "978020137962" << 4;
        QTest::newRow("retail 590") << "590123412345" << 7;
        // The sum is 0 and the digit must be 0, not 10, which a plain ten minus remainder would
        // give.
        QTest::newRow("all zero") << "000000000000" << 0;
        // Anything but exactly twelve digits gives -1, including a complete number of thirteen.
        QTest::newRow("eleven digits") << "88000000000" << -1;
        QTest::newRow("thirteen digits") << "8800000000015" << -1;
        QTest::newRow("letter") << "88000000000a" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void checkDigit() {
        QFETCH(QString, twelve);
        QFETCH(int, check);
        QCOMPARE(Barcode::ean13CheckDigit(twelve), check);
        // With no check digit the complete number is an empty string, not the input unchanged.
        QCOMPARE(Barcode::ean13(twelve), check < 0 ? QString() : twelve + QString::number(check));
        if (check >= 0) {
            QVERIFY(Barcode::isValidEan13(twelve + QString::number(check)));
            // The next digit up must be refused. The modulo keeps it a single digit, so a check
            // digit of 9 would be tried as 0 and the length stays right.
            QVERIFY(!Barcode::isValidEan13(twelve + QString::number((check + 1) % 10)));
        }
    }

    void encoding_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("modules"); // 0: not encoded, printed as plain text
        // 95 modules are 3 for the left guard, 42 for six digits, 5 for the middle, 42 for six
        // digits and 3 for the right guard.
        QTest::newRow("twelve digits get their check digit") << "880000000001"
                                                             << "8800000000015" << 95;
        QTest::newRow("thirteen with a right check") << "8800000000428"
                                                     << "8800000000428" << 95;
        // A wrong check digit is not corrected: the text stays as given and no bars are made,
        // because bars for another number would be misleading.
        QTest::newRow("thirteen with a wrong check") << "8800000000429"
                                                     << "8800000000429" << 0;
        // Seven digits are completed in the same way as twelve. The shorter symbol has 3 + 28 + 5
        // + 28 + 3 = 67 modules.
        QTest::newRow("ean-8 from seven digits") << "9638507"
                                                 << "96385074" << 67;
        QTest::newRow("ean-8 with its check") << "96385074"
                                              << "96385074" << 67;
        QTest::newRow("ean-8 with a wrong check") << "96385075"
                                                  << "96385075" << 0;
        QTest::newRow("too short") << "12345"
                                   << "12345" << 0;
        QTest::newRow("not digits") << "ABC-123"
                                    << "ABC-123" << 0;
        QTest::newRow("too long") << "88000000000150"
                                  << "88000000000150" << 0;
    }
    void encoding() {
        QFETCH(QString, input);
        QFETCH(QString, printed);
        QFETCH(int, modules);
        const Barcode barcode(input);
        QCOMPARE(barcode.text(), printed);
        QCOMPARE(int(barcode.modules().size()), modules);
        // Validity, modules and error text must agree: a valid code has modules and no error, any
        // other has no modules and an error.
        QCOMPARE(barcode.isValid(), modules > 0);
        QCOMPARE(barcode.error().isEmpty(), modules > 0);
    }

    // The painted bars read back as the same number, at printer, label-preview and coarse resolutions.
    void paintedBarsReadBack_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("widthMm");
        // The numbers start with different digits because the first one has no bars of its own; it
        // is encoded in the choice of patterns for the left half.
        for (const char* number : {"8800000000015", "8800000000428", "4006381333931", "9780201379624",
                                   "5901234123457", "0012345678905"}) {
            QTest::addRow("%s at 300 dpi", number) << QString::fromLatin1(number) << 300 << 37.0;
            QTest::addRow("%s at 150 dpi", number) << QString::fromLatin1(number) << 150 << 37.0;
        }
        // The tightest case: 30 mm at 96 dpi is about 113 pixels for 95 modules, little more than
        // one pixel each.
        QTest::newRow("narrow label at 96 dpi") << "8800000000015" << 96 << 30.0;
        QTest::newRow("wide at 600 dpi") << "4006381333931" << 600 << 60.0;
    }
    void paintedBarsReadBack() {
        QFETCH(QString, number);
        QFETCH(int, dpi);
        QFETCH(double, widthMm);
        const QRectF rect(5, 5, widthMm, widthMm * 0.35);
        const QImage image = render(Barcode(number), rect, dpi);
        // A row through the upper bars, clear of the digits.
        const int y = qRound((rect.top() + rect.height() * 0.3) / 25.4 * dpi);
        const QString bits = EanReader::modules(image, y);
        QCOMPARE(EanReader::decode(bits), number);
        // Crisp: every pixel of the symbol's row is pure black or pure white, no grey edges.
        for (int x = 0; x < image.width(); ++x) {
            // 37 mm at 300 dpi is 437 pixels, about 4.6 for each of 95 modules. Bars placed at
            // such fractions with smoothing would leave grey edges, so this holds only if they
            // fall on whole pixels.
            const int grey = qGray(image.pixel(x, y));
            if (grey != 0 && grey != 255)
                QFAIL(qPrintable(QStringLiteral("grey pixel %1 at x=%2").arg(grey).arg(x)));
        }
    }

    void barsStayInsideTheirRectangle() {
        const QRectF rect(5, 5, 30, 12);
        const int dpi = 200;
        const QImage image = render(Barcode(QStringLiteral("8800000000015")), rect, dpi);
        // The rectangle is rounded outwards to whole pixels, and the check below allows one more
        // pixel on each side for rounding in the painting.
        const QRect inside = QRectF(rect.topLeft() / 25.4 * dpi, rect.size() / 25.4 * dpi).toAlignedRect();
        int darkInside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200) {
                    QVERIFY2(inside.adjusted(-1, -1, 1, 1).contains(x, y),
                             qPrintable(QStringLiteral("ink outside at %1,%2").arg(x).arg(y)));
                    ++darkInside;
                }
        // Staying inside would be trivial for an empty picture, so a fifth of the area must be
        // dark: more than 4503 of 237 * 95 pixels.
        QVERIFY(darkInside > inside.width() * inside.height() / 5);
    }

    // The digits under the bars are real text in a PDF: the leading digit, then the two halves.
    void digitsPrintUnderTheBars() {
        QVERIFY2(PdfProbe::available(), "pdftotext (poppler-utils) is needed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("code.pdf"));
        {
            // The inner block matters: at its end the painter goes first and then the printer,
            // which completes the PDF before it is read.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Measures from the corner of the sheet instead of the printer's margins, so the
            // positions checked below match the rectangles given here.
            printer.setFullPage(true);
            QPainter painter(&printer);
            Barcode(QStringLiteral("880000000042")).paint(painter, QRectF(20, 20, 40, 15));
            // Too short for a barcode, so the text alone is printed; it stands lower on the page
            // and comes last in the word list.
            Barcode(QStringLiteral("12345")).paint(painter, QRectF(20, 50, 40, 15));
        }
        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        QStringList texts;
        for (const PdfProbe::Word& word : words)
            texts << word.text;
        // Twelve digits were given, so the final 8 is the computed check digit. The loop below
        // depends on this list, as it takes words 0 to 2 for the three parts.
        QCOMPARE(texts, QStringList({"8", "800000", "000428", "12345"}));
        // Under the bars: in the lowest quarter of the symbol's rectangle, the halves in left-right order.
        for (int i = 0; i < 3; ++i)
            QVERIFY(words.at(i).box.center().y() > PdfProbe::mmToPt(20 + 15 * 0.75) &&
                    words.at(i).box.center().y() < PdfProbe::mmToPt(35));
        QVERIFY(words.at(0).box.right() < words.at(1).box.left());
        QVERIFY(words.at(1).box.right() < words.at(2).box.left());
    }
};

QTEST_MAIN(TestBarcode)
#include "tst_Barcode.moc"
