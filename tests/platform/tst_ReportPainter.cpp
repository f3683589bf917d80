/*
 * Builds reports as ReportDocument objects, lays them out with ReportPainter and checks the pages
 * in three ways. pageTexts gives the laid-out strings directly, PdfProbe reads back the words and
 * positions of a written PDF, and page images are compared pixel by pixel. Most list tests share
 * ledger(), whose row amounts follow a formula, so expected sums are computed with the same
 * helpers rather than typed in. The last test drives the print preview through a modal
 * interceptor, which has to be put back before anything is asserted.
 */
#include "forms/Modal.h"
#include "forms/ReportOutput.h"
#include "platform/ReportDocument.h"
#include "platform/ReportPainter.h"
#include "support/PdfProbe.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Five suppliers with 95 rows together, enough to fill three pages. The sizes differ, so a count
// or sum printed under the wrong group shows up.
const QList<int> kGroupSizes{17, 20, 23, 26, 9};

// Amount of row r (from 0) of a group: 1,000 won steps, every fourth row a return.
double amountOf(int r) {
    // Row 3 gives -4,000, row 4 gives 5,000.
    return (r % 4 == 3 ? -1 : 1) * 1000.0 * (r + 1);
}

QString groupSumText(int rows) {
    // For 17 rows the plain total is 153,000; the returns of 4,000, 8,000, 12,000 and 16,000 are
    // subtracted instead of added, which leaves 73,000.
    double sum = 0;
    for (int r = 0; r < rows; ++r)
        sum += amountOf(r);
    return ReportDocument::amountText(sum);
}

// The supplier ledger: one group per supplier with its rows, a count and sum after each, a grand total.
ReportDocument ledger() {
    ReportDocument document;
    // A fixed print time makes the {date} and {time} of the page header predictable: 2024-05-03
    // and 14:25.
    document.setPrintTime(QDateTime(QDate(2024, 5, 3), QTime(14, 25)));
    document.setTitle(QStringLiteral("거래처별 거래 내역 출력"));
    document.addTitleLine({QStringLiteral("기간: 2024-05-01 ~ 2024-05-31"), {}, {}});
    document.setPageHeader({QStringLiteral("{title}"), {}, QStringLiteral("출력일: {date} {time}")});
    document.setPageFooter({{}, QStringLiteral("Page {page} / {pages}"), {}});
    // The widths add up to 162 mm, less than the 180 mm between the margins of an A4 page. The
    // tests on column positions and on spreading across pages depend on this sum.
    document.setColumns(
        {ReportColumn(QStringLiteral("거래일"), 24, Qt::AlignHCenter),
         ReportColumn(QStringLiteral("구분"), 14, Qt::AlignHCenter),
         ReportColumn(QStringLiteral("상품명"), 60), ReportColumn::amount(QStringLiteral("단가"), 24),
         ReportColumn::amount(QStringLiteral("수량"), 14), ReportColumn::amount(QStringLiteral("금액"), 26)});
    for (int g = 0; g < kGroupSizes.size(); ++g) {
        // The first cell covers three columns from column 0; the second starts at column 3 and its
        // span of -1 runs to the last column. The first group reads "거래처 101 공급사0".
        document.addGroup(
            ReportLine{ReportCell(QStringLiteral("거래처 %1 공급사%2").arg(101 + g).arg(g), 0, 3),
                       ReportCell(QStringLiteral("TEL: 02-555-010%1").arg(g), 3, -1, Qt::AlignRight)});
        for (int r = 0; r < kGroupSizes.at(g); ++r) {
            const int quantity = r % 4 == 3 ? -1 : 1;
            // The day is the row number padded to two digits, so a group may have at most 31 rows
            // to keep real dates. Price times quantity equals the amount: row 3 is 4,000 times -1,
            // or -4,000.
            document.addRow({QStringLiteral("2024-05-%1").arg(r + 1, 2, 10, QChar(u'0')),
                             quantity < 0 ? QStringLiteral("반품") : QStringLiteral("매입"),
                             QStringLiteral("사료 %1-%2").arg(g).arg(r), 1000.0 * (r + 1), quantity,
                             amountOf(r)});
        }
    }
    // Given once, this template is filled in after each group with that group's figures. Columns
    // count from 0, so {sum:5} adds up the amount column.
    document.addGroupFooter(ReportLine{ReportCell(QStringLiteral("총 {count}건 입니다."), 0, 3),
                                       ReportCell(QStringLiteral("{sum:5}"), 5, 1, Qt::AlignRight)});
    // The same placeholder in a summary covers the rows of the whole report, here 523,000.
    document.addSummary(ReportLine{ReportCell(QStringLiteral("합계"), 0, 3),
                                   ReportCell(QStringLiteral("{sum:5}"), 5, 1, Qt::AlignRight)});
    return document;
}
} // namespace

class TestReportPainter : public QObject {
    Q_OBJECT
private slots:
    // A failure in initTestCase stops QtTest from running the other slots, so a missing tool gives
    // one clear message instead of many failed PDF checks.
    void initTestCase() { QVERIFY2(PdfProbe::available(), "pdftotext (poppler-utils) is needed"); }

    void groupedReportPrintsToPdf() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
        const ReportPainter painter(ledger());
        QString error;
        QVERIFY2(ReportOutput::writePdf(painter, pdf, &error), qPrintable(error));
        // The painter's own page count must agree with the file, since "{pages}" is printed from
        // the layout and not from the finished PDF.
        QCOMPARE(PdfProbe::pageCount(pdf), painter.pageCount());
        QCOMPARE(painter.pageCount(), 3);

        const QString first = PdfProbe::text(pdf, 1);
        QVERIFY(first.contains(QStringLiteral("거래처별 거래 내역 출력\n기간: 2024-05-01 ~ 2024-05-31")));
        QVERIFY(first.contains(QStringLiteral("거래일 구분 상품명 단가 수량 금액")));
        QVERIFY(first.contains(QStringLiteral("거래처 101 공급사0 TEL: 02-555-0100")));
        // Row 3 is the first return: the price stays positive while quantity and amount carry the
        // minus sign.
        QVERIFY(first.contains(QStringLiteral("2024-05-04 반품 사료 0-3 4,000 -1 -4,000")));
        QVERIFY(first.contains(QStringLiteral("2024-05-10 매입 사료 0-9 10,000 1 10,000")));

        // Every page: its header with the print time, the column header again, its number of all pages.
        for (int page = 1; page <= 3; ++page) {
            const QString text = PdfProbe::text(pdf, page);
            QVERIFY2(text.startsWith(QStringLiteral("거래처별 거래 내역 출력 출력일: 2024-05-03 14:25")),
                     qPrintable(text.left(80)));
            // Exactly one, so a heading that is missing and a heading printed twice on a page both
            // fail.
            QCOMPARE(text.count(QStringLiteral("거래일 구분 상품명 단가 수량 금액")), 1);
            QVERIFY(text.endsWith(QStringLiteral("Page %1 / 3").arg(page)));
        }

        // One footer per group, in order, with the group's own count and sum.
        const QString all = PdfProbe::text(pdf);
        // Matches the group footers but not the grand total, whose line starts with "합계" and has
        // no count. The sum may be negative and contains commas.
        static const QRegularExpression footer(QStringLiteral("총 (\\d+)건 입니다\\. (-?[\\d,]+)"));
        QList<int> counts;
        QStringList sums;
        // The search runs over the text of the whole file, so a footer is found on whichever page
        // its group ends.
        for (auto it = footer.globalMatch(all); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            counts << m.captured(1).toInt();
            sums << m.captured(2);
        }
        QCOMPARE(counts, kGroupSizes);
        QStringList expectedSums;
        double total = 0;
        for (int rows : kGroupSizes) {
            // The expected sums are 73,000, 90,000, 156,000, 183,000 and 21,000.
            expectedSums << groupSumText(rows);
            for (int r = 0; r < rows; ++r)
                total += amountOf(r);
        }
        QCOMPARE(sums, expectedSums);
        // The line breaks on both sides make sure the total stands on a line of its own, with
        // nothing before or after it.
        QVERIFY2(all.contains(QStringLiteral("\n합계 %1\n").arg(ReportDocument::amountText(total))),
                 qPrintable(all.right(200)));
        QVERIFY(PdfProbe::text(pdf, 3).contains(QStringLiteral("합계 ")));
    }

    // Column widths fill the room between the margins and the amounts stand right-aligned in their column.
    void columnsSpanTheMarginsAndAmountsAlignRight() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
        QVERIFY(ReportOutput::writePdf(ReportPainter(ledger()), pdf));
        // In the PDF's points, the right margin of an A4 page 210 mm wide with 15 mm margins.
        const double right = PdfProbe::mmToPt(210 - 15);
        // The 162 mm of columns are stretched to 180 mm, so the amount column of 26 becomes 180 *
        // 26 / 162, about 28.9 mm, and starts about 166.1 mm from the left edge of the paper.
        const double amountLeft = PdfProbe::mmToPt(210 - 15 - 180.0 * 26 / 162);
        // Digits and commas only: the dates with their hyphens and the print time with its colon,
        // which also stands at the right edge, do not match.
        static const QRegularExpression number(QStringLiteral("^-?[\\d,]+$"));
        QRectF heading;
        int amounts = 0;
        // Words of all three pages come in one list. Positions are relative to their page, so the
        // same column limits hold for each of them.
        for (const PdfProbe::Word& word : PdfProbe::words(pdf)) {
            QVERIFY2(word.box.left() >= PdfProbe::mmToPt(15) - 0.5 && word.box.right() <= right + 0.5,
                     qPrintable(word.text));
            // The heading is repeated on each page and the last one found is kept; its position is
            // the same on them all.
            if (word.text == u"금액")
                heading = word.box;
            // Every number of the amount column ends at the column's right edge less the cell's inset.
            if (word.box.left() > amountLeft && number.match(word.text).hasMatch()) {
                // Right edges are compared, not left ones, because the numbers differ in length.
                // The inset is 1.2 mm and the tolerance 0.6 pt.
                QVERIFY2(qAbs(word.box.right() - (right - PdfProbe::mmToPt(1.2))) < 0.6,
                         qPrintable(word.text));
                ++amounts;
            }
        }
        // The count keeps the loop from passing without having tested anything, for example if the
        // amounts had moved left of the column.
        QCOMPARE(amounts, 95 + 5 + 1); // rows, group sums, grand total
        // Unlike the amounts below it, the heading is centred in the column.
        QVERIFY(qAbs(heading.center().x() - (amountLeft + right) / 2) < 0.6);
    }

    // A group header never ends a page: it moves over with its first row, wherever the page break falls.
    void groupHeaderStaysWithItsFirstRow() {
        // Adding one row at a time moves the group header down line by line, so that the page
        // break falls before, on and after it in different rounds.
        for (int before = 30; before < 46; ++before) {
            ReportDocument document;
            document.setColumns({ReportColumn(QStringLiteral("내용"), 100)});
            for (int r = 0; r < before; ++r)
                document.addRow({QStringLiteral("행 %1").arg(r)});
            document.addGroup(QStringLiteral("두번째 묶음"));
            for (int r = 0; r < 3; ++r)
                document.addRow({QStringLiteral("묶음 행 %1").arg(r)});
            const ReportPainter painter(document);
            // pageTexts lists the page header and footer ahead of the body, so its last entry is
            // the lowest body line, the one that must not be the group header.
            for (int page = 0; page < painter.pageCount(); ++page)
                QVERIFY2(painter.pageTexts(page).last() != u"두번째 묶음",
                         qPrintable(QStringLiteral("%1 rows before: header alone at the foot of page %2")
                                        .arg(before)
                                        .arg(page + 1)));
            const QStringList last = painter.pageTexts(painter.pageCount() - 1);
            // The group's last row must be on the last page; a layout that dropped the group
            // altogether would otherwise pass the loop above.
            QVERIFY(last.contains(QStringLiteral("묶음 행 2")));
        }
    }

    // The ledger at twice its widths, spread across: three parts of the columns (date and type, date and
    // name, date and the numbers), each page down printed once per part with the same rows, numbered
    // "down-across"; group lines over the columns of each part, a sum only beside its column.
    void wideListGoesOnPagesAcross() {
        ReportDocument document = ledger();
        QList<ReportColumn> columns = document.columns();
        // The widths become 48, 28, 120, 48, 28 and 52 mm, 324 mm in all, against 180 mm of room.
        for (ReportColumn& column : columns)
            column.widthMm *= 2;
        document.setColumns(columns);
        // The first column is repeated in each part. Date and type take 76 mm, and the name would
        // make it 196, so a part ends there. Date and name take 168 mm; date and the three numbers
        // take 176.
        document.setSpreadAcross(1);
        const ReportPainter painter(document);
        const QStringList headings[] = {
            {"거래일", "구분"}, {"거래일", "상품명"}, {"거래일", "단가", "수량", "금액"}};
        // Rows of pages must be complete: if one part were missing at the end, the page arithmetic
        // below would assign texts to the wrong part.
        QCOMPARE(painter.pageCount() % 3, 0);
        const int down = painter.pageCount() / 3;
        QCOMPARE(down, 3);          // as many pages down as the ledger at its own widths
        QStringList firstColumn[3]; // the dates printed by each part, in order
        QStringList sums[3];
        // Anchored at both ends, so the print date and the period, which are parts of longer
        // texts, are not counted as rows.
        static const QRegularExpression date(QStringLiteral("^2024-05-\\d\\d$"));
        // At least one comma group is required, which leaves out the quantities 1 and -1. Unit
        // prices, amounts and sums match.
        static const QRegularExpression number(QStringLiteral("^-?\\d{1,3}(,\\d{3})+$"));
        for (int page = 0; page < painter.pageCount(); ++page) {
            // Pages go across before they go down: index 4 is the second part of the second row of
            // pages and is numbered "Page 2-2 / 3".
            const int across = page % 3;
            const QStringList texts = painter.pageTexts(page);
            QVERIFY2(
                texts.contains(QStringLiteral("Page %1-%2 / %3").arg(page / 3 + 1).arg(across + 1).arg(down)),
                qPrintable(texts.join(u'|')));
            // Checks both directions: a part shows its own headings and none of the other parts'
            // headings.
            for (const QString& heading : {"거래일", "구분", "상품명", "단가", "수량", "금액"})
                QCOMPARE(texts.contains(heading), headings[across].contains(heading));
            firstColumn[across] << texts.filter(date);
            sums[across] << texts.filter(number);
            // page - across is the first part of the same row of pages. The count text of a group
            // footer has to stand on as many lines there as in this part.
            QCOMPARE(texts.filter(QStringLiteral("건 입니다.")).size(),
                     painter.pageTexts(page - across).filter(QStringLiteral("건 입니다.")).size());
        }
        QCOMPARE(firstColumn[0].size(), 95);
        // Same dates in the same order means the three parts break their pages at the same rows,
        // so sheets laid side by side line up.
        QCOMPARE(firstColumn[1], firstColumn[0]);
        QCOMPARE(firstColumn[2], firstColumn[0]);
        QVERIFY(sums[0].isEmpty());
        QVERIFY(sums[1].isEmpty());
        // 73,000 cannot be a row's amount, since those end at 26,000, so finding it proves that
        // the group sum is printed.
        QVERIFY(sums[2].contains(groupSumText(kGroupSizes.first())));
        // Index 2 is the third part of the first row of pages. The phone cell starts at column 3,
        // the unit price, so it belongs there and not on the first part.
        QVERIFY(painter.pageTexts(2).contains(QStringLiteral("TEL: 02-555-0100")));
        QVERIFY(!painter.pageTexts(0).contains(QStringLiteral("TEL: 02-555-0100")));
        QVERIFY(painter.pageTexts(1).contains(QStringLiteral("사료 0-0")));
    }

    // A list that fits its page is laid out as before: one part, pages numbered plainly.
    void narrowListSpreadStaysOnePart() {
        ReportDocument document = ledger();
        // Spreading is allowed but not needed, as 162 mm fit into 180. The page number then has no
        // part after a hyphen.
        document.setSpreadAcross(1);
        const ReportPainter painter(document);
        QCOMPARE(painter.pageCount(), 3);
        QVERIFY(painter.pageTexts(2).contains(QStringLiteral("Page 3 / 3")));
    }

    void emptyListPrintsHeadingsAndZeroTotals() {
        ReportDocument document;
        // An hour and minute below ten, to see that both are padded: 09:05.
        document.setPrintTime(QDateTime(QDate(2024, 5, 3), QTime(9, 5)));
        document.setTitle(QStringLiteral("계정별 합계"));
        document.setColumns({ReportColumn(QStringLiteral("계정코드"), 30),
                             ReportColumn(QStringLiteral("계정명"), 60),
                             ReportColumn::amount(QStringLiteral("수입금액"), 30)});
        document.addSummary(ReportLine{ReportCell(QStringLiteral("총 {count}건입니다."), 0, 2),
                                       ReportCell(QStringLiteral("{sum:2}"), 2, 1, Qt::AlignRight)});
        const ReportPainter painter(document);
        QCOMPARE(painter.pageCount(), 1);
        // No page header or footer was set, so the print time and "1 / 1" come from the defaults.
        // They are listed before the title and headings. With no rows, {count} and {sum:2} both
        // give 0 and the page is still printed.
        QCOMPARE(painter.pageTexts(0), QStringList({"2024-05-03 09:05", "1 / 1", "계정별 합계", "계정코드",
                                                    "계정명", "수입금액", "총 0건입니다.", "0"}));
    }

    void placeholdersFillOnlyTemplates() {
        ReportDocument document;
        // An empty footer replaces the default one, which would add the print time and page number
        // to the texts compared below.
        document.setPageFooter({});
        document.setColumns(
            {ReportColumn(QStringLiteral("이름"), 50), ReportColumn::amount(QStringLiteral("금액"), 30)});
        // A group heading and the cells of a row are data, so braces in them are printed as they
        // stand.
        document.addGroup(QStringLiteral("{count} {sum:1} 그대로"));
        // The amount is given as text with a comma here and as a number in the next row; both have
        // to count in the sum.
        document.addRow({QStringLiteral("{title}"), QStringLiteral("1,500")});
        document.addRow({QStringLiteral("나"), 250.4});
        // 1,500 and 250.4 add up to 1750.4, printed as 1,750. The sum takes the exact value, not
        // the printed 250. Column 9 does not exist and gives 0.
        document.addGroupFooter(QStringLiteral("{count}건 {sum:1}원 {sum:9}"));
        const ReportPainter painter(document);
        QCOMPARE(painter.pageTexts(0), QStringList({"이름", "금액", "{count} {sum:1} 그대로", "{title}",
                                                    "1,500", "나", "250", "2건 1,750원 0"}));
    }

    void amountText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("hundreds") << 100.0 << "100";
        QTest::newRow("thousands") << 1500.0 << "1,500";
        QTest::newRow("negative") << -1500.0 << "-1,500";
        QTest::newRow("millions") << 1234567.0 << "1,234,567";
        // Rounding comes before the commas are set: 999.5 becomes 1000 and so gains a separator.
        QTest::newRow("rounds half away from zero") << 999.5 << "1,000";
        QTest::newRow("negative half") << -2.5 << "-3";
        // The sign is that of the rounded value, so there is no "-0".
        QTest::newRow("small negative is zero") << -0.4 << "0";
        QTest::newRow("billions") << -12345678901.0 << "-12,345,678,901";
    }
    void amountText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ReportDocument::amountText(value), text);
    }

    // Contract pages: long paragraphs wrap inside the frame, nothing is lost, the closing line follows.
    void textBlocksWrapInsideTheFrame() {
        const QString body = QStringLiteral(
            "분양자(갑)와 입양자(을)는 아래 동물의 분양에 관하여 다음과 같이 계약을 체결한다. "
            "갑은 분양 동물의 건강 상태를 성실히 고지하며 을은 분양받은 동물을 책임감 있게 돌볼 "
            "것을 약속한다. 분양 후 십오일 이내에 질병으로 폐사한 경우 동종의 동물로 교환한다.");
        ReportDocument document;
        document.setFramed(true);
        document.setPageFooter({});
        document.setTitle(QStringLiteral("분양 계약서"));
        document.addText(body, 11);
        // An empty image still makes a figure with its 40 by 30 size, and its caption is printed.
        document.addFigure(QImage(), QSizeF(40, 30), {QStringLiteral("가. 종  류 : 말티즈")});
        document.addGrid(
            {30, 70, 70},
            {{QString(), QStringLiteral("갑(분양자)"), QStringLiteral("을(입양자)")},
             {QStringLiteral("성  명"), QStringLiteral("행복펫샵 인"), QStringLiteral("홍길동 인")}},
            true, true);
        document.addText(QStringLiteral("위 계약을 증명합니다."), 10, Qt::AlignHCenter, true);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("contract.pdf"));
        QVERIFY(ReportOutput::writePdf(ReportPainter(document), pdf));

        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        QStringList printed;
        QSet<int> bodyLines;
        for (const PdfProbe::Word& word : words) {
            printed << word.text;
            // inside the frame, which is inside the 15 mm margins
            QVERIFY2(word.box.left() >= PdfProbe::mmToPt(15) && word.box.right() <= PdfProbe::mmToPt(195),
                     qPrintable(word.text));
            // Words on one line share their top edge, so the rounded tops in the set stand for
            // lines, not words. The height keeps small print out.
            if (body.contains(word.text) && word.box.height() > 10)
                bodyLines << qRound(word.box.top());
        }
        const QString text = printed.join(u' ');
        // The words are joined by single spaces, so the paragraph is found again only if lines
        // break between words and no word is lost or out of order.
        QVERIFY2(text.contains(body), qPrintable(text));
        QVERIFY(bodyLines.size() >= 3); // wrapped over several lines
        // The grid: each name under its party's heading, right of the row caption; the closing line below.
        const auto at = [&](const QString& word) {
            for (const PdfProbe::Word& w : words)
                if (w.text == word)
                    return w.box;
            return QRectF();
        };
        const QRectF seller = at(QStringLiteral("갑(분양자)"));
        const QRectF buyer = at(QStringLiteral("을(입양자)"));
        QVERIFY(!seller.isNull() && !buyer.isNull() && seller.right() < buyer.left());
        for (const QString& name : {QStringLiteral("행복펫샵"), QStringLiteral("홍길동")}) {
            const QRectF cell = at(name);
            const QRectF own = name == u"홍길동" ? buyer : seller;
            const QRectF other = name == u"홍길동" ? seller : buyer;
            // A name that was not printed gives a null rectangle with its top at 0, which fails
            // here too.
            QVERIFY(cell.top() > own.bottom());
            QVERIFY(qAbs(cell.center().x() - own.center().x()) <
                    qAbs(cell.center().x() - other.center().x()));
        }
        QVERIFY(at(QStringLiteral("행복펫샵")).left() > at(QStringLiteral("명")).right());
        // The caption "성  명" and the name share a row, so their tops agree to the point.
        QCOMPARE(qRound(at(QStringLiteral("행복펫샵")).top()), qRound(at(QStringLiteral("성")).top()));
        QVERIFY(at(QStringLiteral("증명합니다.")).top() > at(QStringLiteral("홍길동")).bottom());
        QVERIFY(text.startsWith(QStringLiteral("분양 계약서")));
    }

    void printerRangeAndImages() {
        QTemporaryDir dir;
        const ReportPainter painter(ledger());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("second.pdf")));
        printer.setPrintRange(QPrinter::PageRange);
        // Printing page 2 alone gives a file of one page that keeps its place in the whole report,
        // "Page 2 / 3".
        printer.setFromTo(2, 2);
        QVERIFY(ReportOutput::print(painter, printer));
        QCOMPARE(PdfProbe::pageCount(printer.outputFileName()), 1);
        QVERIFY(PdfProbe::text(printer.outputFileName()).endsWith(QStringLiteral("Page 2 / 3")));

        const QStringList files =
            ReportOutput::writePng(painter, dir.filePath(QStringLiteral("ledger")), 100);
        QCOMPARE(files.size(), 3);
        for (int page = 0; page < 3; ++page) {
            const QImage image(files.at(page));
            // 210 mm / 25.4 * 100 is 826.8 and 297 mm / 25.4 * 100 is 1169.3, rounded to whole
            // pixels.
            QCOMPARE(image.size(), QSize(827, 1169)); // A4 at 100 dpi
            // An image read back from a file may have another pixel format, and images of
            // different formats do not compare equal even when they look the same.
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     ReportOutput::pageImage(painter, page, 100));
        }
        // The title's ink: centred under the page header on the first page.
        const QImage first = ReportOutput::pageImage(painter, 0, 100);
        int ink = 0;
        // Rows 80 to 105 are about 20 to 27 mm down the page. The limits 250 and 577 lie evenly
        // about the middle of the 827 pixels, 413.5.
        for (int y = 80; y < 106; ++y)
            for (int x = 0; x < first.width(); ++x)
                if (qGray(first.pixel(x, y)) < 128) {
                    QVERIFY2(x > 250 && x < 577, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                    ++ink;
                }
        // Without a minimum of dark pixels a blank band would pass as centred.
        QVERIFY(ink > 300);
    }

    void previewFitsThePageWidthAndShowsEveryPage() {
        const ReportPainter painter(ledger());
        // The starting values differ from the expected ones, so the checks at the end fail if the
        // interceptor never gets to set them.
        int previewPages = -1;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        bool maximised = false;
        bool portrait = false;
        QString caption;
        const ModalInterceptor old = setModalInterceptor([&](QDialog& dialog) {
            auto* widget = dialog.findChild<QPrintPreviewWidget*>();
            // QVERIFY returns nothing and cannot be used in a function that returns int. Rejected
            // is reported instead and fails the check of the result below.
            if (!widget || !qobject_cast<QPrintPreviewDialog*>(&dialog))
                return int(QDialog::Rejected);
            // Turning the page in the toolbar does not turn the report laid out for portrait paper.
            widget->setLandscapeOrientation();
            // Has the preview painted anew after the turn; the orientation is read afterwards,
            // when the report has had its chance to set it back.
            widget->updatePreview();
            portrait = widget->orientation() == QPageLayout::Portrait;
            previewPages = widget->pageCount();
            zoom = widget->zoomMode();
            maximised = dialog.windowState() & Qt::WindowMaximized;
            caption = dialog.windowTitle();
            return int(QDialog::Accepted);
        });
        const int result = ReportOutput::preview(painter, nullptr, QStringLiteral("미리보기"));
        // Restored before the checks, because a failed check leaves the function at once. The
        // interceptor refers to local variables that are gone by then.
        setModalInterceptor(old);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(previewPages, 3);
        QCOMPARE(zoom, QPrintPreviewWidget::FitToWidth);
        QVERIFY(maximised);
        QVERIFY(portrait);
        QCOMPARE(caption, QStringLiteral("미리보기"));
    }
};

QTEST_MAIN(TestReportPainter)
#include "tst_ReportPainter.moc"
