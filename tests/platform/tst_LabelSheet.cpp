/*
 * Checks the label sheet from three sides: the arithmetic that gives each position a page and a
 * rectangle, the PDF written from a sheet, and the page image drawn from it. The helpers supply
 * one stock and one label, and most tests build a sheet from them by adding blanks and labels in
 * printing order. The output tests ask labelRectMm() where a label belongs and then look there in
 * the real output, so they lean on the position tests: a wrong rectangle would mislead both sides.
 */
#include "forms/ReportOutput.h"
#include "platform/LabelSheet.h"
#include "support/EanReader.h"
#include "support/PdfProbe.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The shop's price-label stock: A4, 5 columns 40.6 mm apart, labels 21.2 mm high.
LabelGeometry priceLabels() {
    // The numbers fill the A4 page: 5 + 5 × 40.6 + 2 = 210 mm across. Down the page 297 - 12 - 8
    // leaves 277 mm, which holds 13 labels (275.6 mm) but not 14 (296.8 mm). The row count is not
    // set here, so the sheet has to work out those 13 itself.
    LabelGeometry geometry;
    geometry.marginsMm = QMarginsF(5, 12, 2, 8);
    geometry.columns = 5;
    geometry.labelWidthMm = 40.6;
    geometry.labelHeightMm = 21.2;
    return geometry;
}

Label priceLabel() {
    // The number is a full EAN-13 with its check digit, because the image test decodes the printed
    // bars and expects these same 13 digits back.
    return Label{QStringLiteral("8800000000015"),
                 {QStringLiteral("강아지 사료"), QStringLiteral("가격 : \\1,500")},
                 {}};
}

// Whether any pixel inside the millimetre rectangle (shrunk by half a millimetre) is darker than paper.
bool hasInk(const QImage& page, const QRectF& mm, int dpi) {
    // Millimetres become pixels through 25.4 mm to the inch, so at 200 dpi the half millimetre
    // trimmed from each side is about 4 pixels. The trim keeps ink at a neighbour's edge from
    // counting for this label. toAlignedRect() rounds outwards, which gives back less than one
    // pixel a side.
    const QRect box = QRectF(mm.topLeft() / 25.4 * dpi, mm.size() / 25.4 * dpi)
                          .adjusted(0.5 / 25.4 * dpi, 0.5 / 25.4 * dpi, -0.5 / 25.4 * dpi, -0.5 / 25.4 * dpi)
                          .toAlignedRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                return true;
    return false;
}
} // namespace

class TestLabelSheet : public QObject {
    Q_OBJECT
private slots:
    void positionsFollowTheStock_data() {
        QTest::addColumn<bool>("downFirst");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRectF>("rect");
        // With downFirst the position runs down 13 rows before it moves one column right. Position
        // 7 is therefore row 7 of column 0, at 12 + 7 × 21.2 = 160.4 mm, and position 64 is row 12
        // of column 4, at 5 + 4 × 40.6 = 167.4 mm. Position 65 starts page 1, as pages count from
        // 0.
        QTest::newRow("first") << true << 0 << 0 << QRectF(5, 12, 40.6, 21.2);
        QTest::newRow("eighth, down the first column") << true << 7 << 0 << QRectF(5, 160.4, 40.6, 21.2);
        QTest::newRow("foot of the first column") << true << 12 << 0 << QRectF(5, 266.4, 40.6, 21.2);
        QTest::newRow("top of the second column") << true << 13 << 0 << QRectF(45.6, 12, 40.6, 21.2);
        QTest::newRow("last column") << true << 64 << 0 << QRectF(167.4, 266.4, 40.6, 21.2);
        QTest::newRow("next page") << true << 65 << 1 << QRectF(5, 12, 40.6, 21.2);
        // Across first, the position fills the 5 columns of a row before going down, so position 5
        // is the start of row 1, at 12 + 21.2 = 33.2 mm.
        QTest::newRow("across: second") << false << 1 << 0 << QRectF(45.6, 12, 40.6, 21.2);
        QTest::newRow("across: second row") << false << 5 << 0 << QRectF(5, 33.2, 40.6, 21.2);
    }
    void positionsFollowTheStock() {
        QFETCH(bool, downFirst);
        QFETCH(int, position);
        QFETCH(int, page);
        QFETCH(QRectF, rect);
        LabelGeometry geometry = priceLabels();
        geometry.downFirst = downFirst;
        const LabelSheet sheet(geometry);
        QCOMPARE(sheet.rowsPerPage(), 13);
        QCOMPARE(sheet.labelsPerPage(), 65);
        QCOMPARE(sheet.pageOf(position), page);
        const QRectF actual = sheet.labelRectMm(position);
        // Left and top come from sums such as 12 + 7 × 21.2, which need not hit the written
        // decimal exactly in floating point, hence the tolerance.
        QVERIFY2(qAbs(actual.left() - rect.left()) < 1e-9 && qAbs(actual.top() - rect.top()) < 1e-9 &&
                     actual.size() == rect.size(),
                 qPrintable(QStringLiteral("%1,%2").arg(actual.left()).arg(actual.top())));
    }

    void gapsAndFixedRows() {
        LabelGeometry geometry;
        geometry.marginsMm = QMarginsF(5, 14, 5, 10);
        geometry.columns = 2;
        geometry.labelWidthMm = 100;
        geometry.labelHeightMm = 35;
        geometry.horizontalGapMm = 2;
        geometry.verticalGapMm = 1;
        LabelSheet sheet(geometry);
        QCOMPARE(sheet.rowsPerPage(), 7); // 273 mm between the margins: 7 labels of 35 mm, 1 mm apart
        // Position 8 lies one past the 7 rows of the first column, so it is row 1 of column 1: 5 +
        // 100 + 2 = 107 mm across and one pitch of 35 + 1 mm down. This also pins down-first as
        // the default order, since downFirst is not set here.
        QCOMPARE(sheet.labelRectMm(8), QRectF(107, 14 + 36, 100, 35));
        // A row count given by hand wins over the 7 that would fit: 3 rows of 2 columns make 6
        // labels a page.
        geometry.rows = 3;
        sheet = LabelSheet(geometry);
        QCOMPARE(sheet.labelsPerPage(), 6);
        // Six blanks fill the page exactly and must not open a second one; the seventh position
        // does.
        sheet.addBlank(6);
        QCOMPARE(sheet.pageCount(), 1);
        sheet.addBlank();
        QCOMPARE(sheet.pageCount(), 2);
    }

    // Seven used positions skipped on a partly used sheet, then three labels: the eighth to tenth of the
    // first column, each with its readable barcode and price, nothing anywhere else.
    void blankPositionsThenLabelsInPdf() {
        LabelSheet sheet(priceLabels());
        sheet.addBlank(7);
        for (int i = 0; i < 3; ++i)
            sheet.addLabel(priceLabel());
        QCOMPARE(sheet.pageCount(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        QVERIFY(ReportOutput::writePdf(sheet, pdf));
        QCOMPARE(PdfProbe::pageCount(pdf), 1);

        QList<int> codeRows;
        QList<int> priceRows;
        for (const PdfProbe::Word& word : PdfProbe::words(pdf)) {
            // The probe gives boxes in PDF points, 72 to the inch, while the sheet works in
            // millimetres.
            const QPointF centre(word.box.center().x() * 25.4 / 72, word.box.center().y() * 25.4 / 72);
            // A word whose centre lies in no label keeps -1 and fails the range check below, so
            // stray text in the margins is caught as well as text on the skipped positions.
            int position = -1;
            for (int p = 0; p < sheet.labelsPerPage(); ++p)
                if (sheet.labelRectMm(p).contains(centre))
                    position = p;
            QVERIFY2(position >= 7 && position <= 9, qPrintable(word.text));
            const QRectF label = sheet.labelRectMm(position);
            // The number is printed in groups as 8 800000 000015, and the middle group is a word
            // that occurs once in a label, so it can stand for the whole barcode.
            if (word.text == u"800000") {
                QVERIFY(centre.y() < label.top() + label.height() / 2); // the barcode sits in the upper half
                codeRows << position;
            }
            // The price is written with a backslash, which Korean fonts commonly draw as a won
            // sign, so the text taken from the PDF may hold either character.
            if (word.text == u"\\1,500" || word.text == u"₩1,500") {
                QVERIFY(centre.y() > label.bottom() - 5); // the price along the bottom edge
                priceRows << position;
            }
        }
        // Comparing whole lists checks three things at once: no label is missing, none is printed
        // twice, and the words come in position order.
        QCOMPARE(codeRows, QList<int>({7, 8, 9}));
        QCOMPARE(priceRows, QList<int>({7, 8, 9}));
        const QString text = PdfProbe::text(pdf);
        QCOMPARE(text.count(QStringLiteral("8 800000 000015")), 3);
        QCOMPARE(text.count(QStringLiteral("강아지 사료")), 3);
    }

    void blankPositionsThenLabelsInImage() {
        LabelSheet sheet(priceLabels());
        sheet.addBlank(7);
        for (int i = 0; i < 3; ++i)
            sheet.addLabel(priceLabel());
        const int dpi = 200;
        const QImage page = ReportOutput::pageImage(sheet, 0, dpi);
        // Comparing the two booleans tests both directions: positions 7 to 9 must have ink, and
        // the other 62 must have none.
        for (int p = 0; p < sheet.labelsPerPage(); ++p)
            QVERIFY2(hasInk(page, sheet.labelRectMm(p), dpi) == (p >= 7 && p <= 9),
                     qPrintable(QStringLiteral("position %1").arg(p)));
        // Each printed label's bars read back as its number.
        for (int p = 7; p <= 9; ++p) {
            const QRectF label = sheet.labelRectMm(p);
            // The scan line runs 4 mm below the label's top, within the upper half where the
            // barcode sits. For position 7 that is 164.4 mm, or pixel row 1294 at 200 dpi. The
            // last column is one less than the right edge, so the scan stops before the
            // neighbouring label.
            const int y = qRound((label.top() + 4) / 25.4 * dpi);
            const QString bits = EanReader::modules(page, y, qRound(label.left() / 25.4 * dpi),
                                                    qRound(label.right() / 25.4 * dpi) - 1);
            QCOMPARE(EanReader::decode(bits), QStringLiteral("8800000000015"));
        }
    }

    void onlyBlanksGiveAnEmptyPage() {
        LabelSheet sheet(priceLabels());
        sheet.addBlank(4);
        // A label whose number and lines are empty or just spaces draws nothing, yet it still uses
        // up a position: 4 blanks and this one make 5.
        sheet.addLabel(Label{QStringLiteral("  "), {QString(), QStringLiteral(" ")}, {}});
        QCOMPARE(sheet.positionCount(), 5);
        QCOMPARE(sheet.pageCount(), 1);
        const QImage page = ReportOutput::pageImage(sheet, 0, 50);
        QVERIFY(!hasInk(page, QRectF(0, 0, 210, 297), 50));
        // A sheet with nothing added still counts one page, not zero.
        QCOMPARE(LabelSheet(priceLabels()).pageCount(), 1);
    }

    void labelsRunOnToTheNextPage() {
        LabelSheet sheet(priceLabels());
        // 64 blanks leave just position 64, the last of the 65, so the first label ends page one
        // and the second begins page two.
        sheet.addBlank(64);
        sheet.addLabel(priceLabel());
        sheet.addLabel(priceLabel());
        QCOMPARE(sheet.pageCount(), 2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("two.pdf"));
        QVERIFY(ReportOutput::writePdf(sheet, pdf));
        // The probe numbers pages from 1, unlike pageOf() and pageImage(), which start at 0.
        QCOMPARE(PdfProbe::text(pdf, 1).count(QStringLiteral("8 800000 000015")), 1);
        QCOMPARE(PdfProbe::text(pdf, 2).count(QStringLiteral("8 800000 000015")), 1);
    }

    // Address labels place their texts at fixed offsets from the label's corner.
    void placedTextsSitWhereTheySay() {
        LabelGeometry geometry;
        geometry.marginsMm = QMarginsF(5, 14, 5, 10);
        geometry.columns = 2;
        geometry.labelWidthMm = 100;
        geometry.labelHeightMm = 35;
        LabelSheet sheet(geometry);
        sheet.addBlank(1);
        sheet.addLabel(Label{{},
                             {},
                             {LabelText{QPointF(8.5, 4.5), QStringLiteral("서울시 강남구"), 10},
                              LabelText{QPointF(24.6, 16.9), QStringLiteral("홍길동"), 12}}});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("address.pdf"));
        QVERIFY(ReportOutput::writePdf(sheet, pdf));
        const QRectF label = sheet.labelRectMm(1);
        // No row count is set, so 7 rows fit in the 273 mm and position 1 is the second row of the
        // first column, one label height below the 14 mm margin.
        QCOMPARE(label.topLeft(), QPointF(5, 14 + 35));
        bool foundName = false;
        for (const PdfProbe::Word& word : PdfProbe::words(pdf)) {
            if (word.text == u"서울시")
                QVERIFY(qAbs(word.box.left() - PdfProbe::mmToPt(label.left() + 8.5)) < 1.5);
            if (word.text == u"홍길동") {
                // Offsets count from the label's corner, so the name is due at 5 + 24.6 = 29.6 mm
                // across and 49 + 16.9 = 65.9 mm down. The top may lie from 1.5 points above to 3
                // points below that, because a word's box need not start exactly where the text
                // was placed.
                QVERIFY(qAbs(word.box.left() - PdfProbe::mmToPt(label.left() + 24.6)) < 1.5);
                QVERIFY(word.box.top() > PdfProbe::mmToPt(label.top() + 16.9) - 1.5);
                QVERIFY(word.box.top() < PdfProbe::mmToPt(label.top() + 16.9) + 3);
                foundName = true;
            }
        }
        // Without this flag the test would pass on a PDF in which the name was never found, since
        // the checks in the loop would simply not run.
        QVERIFY(foundName);
    }
};

// Drawing text needs a GUI application object, so the plain main is used here rather than the
// guiless one.
QTEST_MAIN(TestLabelSheet)
#include "tst_LabelSheet.moc"
