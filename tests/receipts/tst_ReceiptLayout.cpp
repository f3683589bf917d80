// Receipts laid out for the printer's columns and turned into ESC/POS bytes: widths counted in CP949
// bytes, amounts at the right, the heading, lines, payments and footer of each kind of booking, and the
// exact bytes the printer gets.
#include "platform/CodePage.h"
#include "receipts/ClosingSlip.h"
#include "receipts/EscPos.h"
#include "receipts/ReceiptColumns.h"
#include "receipts/ReceiptLayout.h"

#include <QtTest>

namespace {

// Base receipt that the tests copy and then change field by field. Its figures agree with each
// other: 2 x 45,000 + 3,500 = 93,500, paid wholly in cash. The expected texts further down repeat
// these amounts and names, so a change here has to be carried into them.
Receipt cashSale() {
    Receipt r;
    r.shop = {QStringLiteral("행복펫샵"), QStringLiteral("123-45-67890"), QStringLiteral("홍길동"),
              QStringLiteral("서울시 마포구 독막로 1 행복빌딩 1층"), QStringLiteral("02-123-4567")};
    r.title = QStringLiteral("상품 판매");
    r.bookingNumber = QStringLiteral("S00000001");
    r.date = QStringLiteral("2024-05-17");
    r.time = QStringLiteral("10:30");
    r.operatorName = QStringLiteral("관리자");
    r.customerNumber = QStringLiteral("00012");
    r.customerName = QStringLiteral("김철수");
    // The first name is 31 bytes wide in CP949, so it just fits a 32-column line but has to be
    // wrapped in the narrower item column of 80 mm paper.
    r.lines = {{QStringLiteral("로얄캐닌 미니 인도어 어덜트 3kg"), 2, 45000, 90000},
               {QStringLiteral("간식"), 1, 3500, 3500}};
    r.total = 93500;
    r.cash = 93500;
    r.pointsEarned = 9350;
    r.pointBalance = 17350;
    r.owedBalance = 50000;
    r.footer = QStringLiteral("감사합니다.");
    return r;
}

// The drawer is asked for here, yet it adds no line: opening it is a command of the document, not
// text. The same goes for the booking number, which does not show up among these lines.
QStringList linesOf(const Receipt& r, int columns) {
    return ReceiptLayout::of(r, columns, true).lines();
}

// The lines after the total: what was received, the points and the balances, to the footer.
QStringList moneyLines(const Receipt& r, int columns) {
    // The block is found by counting the dashed rules: one after the shop, one after the customer,
    // one before the total and one after it. A layout with another rule above the total would
    // shift the block and needs a new count here.
    const QStringList all = linesOf(r, columns);
    const QString rule(columns, QLatin1Char('-'));
    qsizetype start = -1;
    // The counter goes up only on a line that is a rule, because && skips the second half for
    // other lines. It passes 4 once, so the later rule above the footer does not move the start.
    for (qsizetype i = 0, rules = 0; i < all.size(); ++i)
        if (all.at(i) == rule && ++rules == 4)
            start = i + 1;
    // With fewer than four rules start stays -1 and the list comes back empty, so a comparison
    // with expected lines fails instead of reading from a wrong place.
    QStringList money;
    for (qsizetype i = start; start > 0 && i < all.size() && all.at(i) != QString(columns, QLatin1Char('='));
         ++i)
        money << all.at(i);
    // A rule and the footer text can still be at the end of this list; payments() takes them out
    // before comparing.
    return money;
}

// Gives the CP949 bytes of a UTF-8 literal, so that expected bytes can be written as readable
// Hangul. Each syllable becomes two bytes.
QByteArray cp(const char* utf8) {
    return CodePage::toCp949(QString::fromUtf8(utf8));
}

} // namespace

// Lets a whole Receipt travel as a column of test data in payments_data() and come back through
// QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Receipt)

class TestReceiptLayout : public QObject {
    Q_OBJECT
private slots:
    // The column functions run while the rows are being built, so columns() only has to compare
    // two finished strings.
    void columns_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        using C = ReceiptColumns;
        // Two syllables take 4 bytes, which leaves 2 blanks to reach 6.
        QTest::newRow("hangul counts two") << C::left(QStringLiteral("간식"), 6) << QStringLiteral("간식  ");
        // Two syllables fill 4 of the 5 bytes. The fifth would hold half of the next syllable, so
        // it becomes a blank and the width still comes out as 5.
        QTest::newRow("cut never splits a syllable")
            << C::left(QStringLiteral("간식세트"), 5) << QStringLiteral("간식 ");
        QTest::newRow("amount at the right")
            << C::right(QStringLiteral("3,500"), 8) << QStringLiteral("   3,500");
        // 9 - 4 = 5 blanks are left over: 2 go to the left and 3 to the right.
        QTest::newRow("centered, odd room to the right")
            << C::center(QStringLiteral("합계"), 9) << QStringLiteral("  합계   ");
        // The label takes 4 bytes and the value 5, so 3 blanks between them fill the 12 columns.
        QTest::newRow("label and value") << C::leftRight(QStringLiteral("현금"), QStringLiteral("1,000"), 12)
                                         << QStringLiteral("현금   1,000");
        // The value keeps its 6 bytes and one blank stays in front of it, so 5 bytes are left for
        // the label: two syllables and a padding blank. The letter a only holds the place of that
        // second blank and is replaced before the comparison.
        QTest::newRow("a long label is cut, not the value")
            << C::leftRight(QStringLiteral("아주아주긴이름"), QStringLiteral("12,345"), 12)
            << QStringLiteral("아주a 12,345").replace(u'a', u' ');
        // The sign stands directly before the digits and does not disturb the grouping by
        // thousands.
        QTest::newRow("negative amount") << C::amount(-3500) << QStringLiteral("-3,500");
        QTest::newRow("half a won rounds away") << C::amount(1234.5) << QStringLiteral("1,235");
    }
    void columns() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void wrapBreaksAtBlanksAndKeepsWidth() {
        // The first two words need 6 + 1 + 6 = 13 bytes and do not fit in 10, so the line breaks
        // between them and the blank at the break is dropped. The last two need 6 + 1 + 3 = 10 and
        // fit exactly, without padding.
        const QStringList lines = ReceiptColumns::wrap(QStringLiteral("인도어 어덜트 3kg"), 10);
        QCOMPARE(lines, (QStringList{QStringLiteral("인도어    "), QStringLiteral("어덜트 3kg")}));
        // A word longer than the line is cut inside, at a syllable.
        QCOMPARE(ReceiptColumns::wrap(QStringLiteral("가나다라마"), 5),
                 (QStringList{QStringLiteral("가나 "), QStringLiteral("다라 "), QStringLiteral("마   ")}));
    }

    // Every line of every kind of receipt is exactly as wide as the paper.
    void everyLineFillsThePaper_data() {
        // The widths are counts of printer columns, one per CP949 byte, so a Hangul syllable uses
        // up two of them.
        QTest::addColumn<int>("columns");
        QTest::newRow("58 mm") << 32;
        QTest::newRow("80 mm") << 42;
        QTest::newRow("80 mm small font") << 48;
    }
    void everyLineFillsThePaper() {
        QFETCH(int, columns);
        Receipt r = cashSale();
        // Adds the supply value and VAT lines, so that their width is checked as well.
        r.vatBusiness = true;
        // This footer is 62 bytes wide, more than the widest paper tested, so it has to be wrapped
        // at each of the three widths.
        r.footer = QStringLiteral("감사합니다. 교환과 환불은 영수증을 지참하고 7일 이내에 오세요.");
        for (const QString& line : linesOf(r, columns))
            QCOMPARE(ReceiptColumns::width(line), columns);
        // The figures keep their defaults, because only the width of the slip's lines matters
        // here.
        ClosingSlip::Figures f;
        for (const QString& line :
             ClosingSlip::layout(f, columns, QStringLiteral("관리자"), QStringLiteral("2024-05-17 21:00"))
                 .lines())
            QCOMPARE(ReceiptColumns::width(line), columns);
    }

    // Compares the whole receipt line by line, so order, blanks and missing lines count too. The
    // address needs 35 bytes and wraps after 31. On this narrow paper an item's name stands on a
    // line of its own with quantity, price and amount beneath it. Card, points and owed amounts
    // are not set in cashSale() and get no line.
    void cashSaleOn58mm() {
        const QStringList expected = {
            QStringLiteral("            행복펫샵            "),
            QStringLiteral("사업자번호 123-45-67890         "),
            QStringLiteral("대표 홍길동                     "),
            QStringLiteral("서울시 마포구 독막로 1 행복빌딩 "),
            QStringLiteral("1층                             "),
            QStringLiteral("전화 02-123-4567                "),
            QStringLiteral("--------------------------------"),
            QStringLiteral("        상품 판매 영수증        "),
            QStringLiteral("일시 2024-05-17 10:30           "),
            QStringLiteral("담당 관리자                     "),
            QStringLiteral("고객 00012 김철수               "),
            QStringLiteral("--------------------------------"),
            QStringLiteral("품목          수량 x 단가 = 금액"),
            QStringLiteral("로얄캐닌 미니 인도어 어덜트 3kg "),
            QStringLiteral("             2 x 45,000 = 90,000"),
            QStringLiteral("간식                            "),
            QStringLiteral("               1 x 3,500 = 3,500"),
            QStringLiteral("--------------------------------"),
            QStringLiteral("합계                      93,500"),
            QStringLiteral("--------------------------------"),
            QStringLiteral("현금                      93,500"),
            QStringLiteral("적립 포인트                9,350"),
            QStringLiteral("포인트 잔액               17,350"),
            QStringLiteral("미수 잔액                 50,000"),
            QStringLiteral("--------------------------------"),
            QStringLiteral("          감사합니다.           "),
        };
        QCOMPARE(linesOf(cashSale(), 32), expected);
    }

    // On wider paper the numbers stand beside the name, ending at columns 21, 31 and 42. The first
    // name no longer fits its column and wraps to three lines; the numbers go on the first of
    // them, and the others are padded to the full width.
    void itemsBesideTheirNumbersOn80mm() {
        const QStringList lines = linesOf(cashSale(), 42);
        const qsizetype header = lines.indexOf(QStringLiteral("품목             수량      단가       금액"));
        // indexOf gives -1 when the heading is not found, and mid would then start at the top of
        // the receipt. Stopping here names the real cause.
        QVERIFY(header > 0);
        QCOMPARE(lines.mid(header + 1, 4),
                 (QStringList{QStringLiteral("로얄캐닌 미니       2    45,000     90,000"),
                              QStringLiteral("인도어 어덜트                             "),
                              QStringLiteral("3kg                                       "),
                              QStringLiteral("간식                1     3,500      3,500")}));
    }

    // What was received and what is left, for each kind of booking (58 mm).
    void payments_data() {
        QTest::addColumn<Receipt>("receipt");
        QTest::addColumn<QStringList>("expected");
        // With cash at zero the cash line disappears and the card line takes its place.
        Receipt card = cashSale();
        card.cash = 0;
        card.card = 93500;
        card.pointsEarned = 4675;
        QTest::newRow("card sale") << card
                                   << QStringList{QStringLiteral("카드                      93,500"),
                                                  QStringLiteral("적립 포인트                4,675"),
                                                  QStringLiteral("포인트 잔액               17,350"),
                                                  QStringLiteral("미수 잔액                 50,000")};
        // 30,000 received and 63,500 owed make up the total of 93,500. The old debt of 50,000
        // grows by the same 63,500 to 113,500. The amount owed for this booking and the balance
        // owed are two separate lines.
        Receipt part = cashSale();
        part.title = QStringLiteral("미용");
        part.cash = 30000;
        part.owed = 63500;
        part.pointsEarned = 2400;
        part.owedBalance = 113500;
        QTest::newRow("part payment leaves an amount owed")
            << part
            << QStringList{QStringLiteral("현금                      30,000"),
                           QStringLiteral("미수                      63,500"),
                           QStringLiteral("적립 포인트                2,400"),
                           QStringLiteral("포인트 잔액               17,350"),
                           QStringLiteral("미수 잔액                113,500")};
        // Negative points are printed as points used, without the sign. The amount therefore
        // appears twice: once as the means of payment and once as the points taken off.
        Receipt points = cashSale();
        points.cash = 0;
        points.points = 93500;
        points.pointsEarned = -93500;
        QTest::newRow("paid from points") << points
                                          << QStringList{QStringLiteral("적립금                    93,500"),
                                                         QStringLiteral("사용 포인트               93,500"),
                                                         QStringLiteral("포인트 잔액               17,350"),
                                                         QStringLiteral("미수 잔액                 50,000")};
        // Nothing is received in a payout, so the block starts directly with the points used.
        Receipt payout = cashSale();
        payout.title = QStringLiteral("적립금 지급");
        payout.lines = {{QStringLiteral("적립금 지급"), 1, 0, 0}};
        payout.total = 0;
        payout.cash = 0;
        payout.pointsEarned = -5000;
        QTest::newRow("payout") << payout
                                << QStringList{QStringLiteral("사용 포인트                5,000"),
                                               QStringLiteral("포인트 잔액               17,350"),
                                               QStringLiteral("미수 잔액                 50,000")};
        // A refund keeps its minus sign on the cash line, while the points taken back, -350, are
        // shown as 350 used. The label carries the direction for points, the sign does so for
        // money.
        Receipt back = cashSale();
        back.title = QStringLiteral("반품");
        back.lines = {{QStringLiteral("간식"), -1, 3500, -3500}};
        back.total = -3500;
        back.cash = -3500;
        back.pointsEarned = -350;
        QTest::newRow("return refunded in cash")
            << back
            << QStringList{QStringLiteral("현금                      -3,500"),
                           QStringLiteral("사용 포인트                  350"),
                           QStringLiteral("포인트 잔액               17,350"),
                           QStringLiteral("미수 잔액                 50,000")};
    }
    void payments() {
        QFETCH(Receipt, receipt);
        QFETCH(QStringList, expected);
        // The rule and the footer that moneyLines() leaves at the end are the same for each row,
        // so they are removed here instead of being repeated in the data. The footer text has to
        // match the one in cashSale().
        QStringList money = moneyLines(receipt, 32);
        money.removeAll(QString(32, QLatin1Char('-')));
        money.removeAll(ReceiptColumns::center(QStringLiteral("감사합니다."), 32));
        QCOMPARE(money, expected);
    }

    void vatBusinessShowsSupplyValueAndVat() {
        Receipt r = cashSale();
        r.vatBusiness = true;
        const QStringList lines = linesOf(r, 32);
        const qsizetype total = lines.indexOf(QStringLiteral("합계                      93,500"));
        QVERIFY(total > 0);
        // 93,500 / 1.1 = 85,000: the VAT is the rest.
        QCOMPARE(lines.mid(total + 1, 2), (QStringList{QStringLiteral("공급가액                  85,000"),
                                                       QStringLiteral("부가세                     8,500")}));
        // 10,000 / 1.1 is 9,090.9, which is rounded to whole won. Taking the VAT as the rest, 909
        // here, keeps the two parts adding up to the total.
        QCOMPARE(ReceiptLayout::supplyValueOf(10000), 9091.0);
        // The same sale without the VAT setting must not show the tax line.
        QVERIFY(!linesOf(cashSale(), 32).contains(QStringLiteral("부가세                     8,500")));
    }

    void drawerOpensForCashOnly_data() {
        QTest::addColumn<double>("cash");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("opens");
        QTest::newRow("cash sale") << 93500.0 << false << true << true;
        // A refund opens the drawer as well, since money has to be taken out: what counts is that
        // cash is not zero, not its sign.
        QTest::newRow("cash refund") << -3500.0 << false << true << true;
        QTest::newRow("card sale") << 0.0 << false << true << false;
        QTest::newRow("reprint of a cash sale") << 93500.0 << true << true << false;
        // The last argument of ReceiptLayout::of says whether the counter wants its drawer opened,
        // and false wins over a cash sale.
        QTest::newRow("counter without a drawer") << 93500.0 << false << false << false;
    }
    void drawerOpensForCashOnly() {
        QFETCH(double, cash);
        QFETCH(bool, reprint);
        QFETCH(bool, wanted);
        QFETCH(bool, opens);
        Receipt r = cashSale();
        r.cash = cash;
        r.reprint = reprint;
        const ReceiptDocument doc = ReceiptLayout::of(r, 32, wanted);
        QCOMPARE(doc.opensDrawer(), opens);
        // Checks the bytes as well as the flag, so that the encoder neither drops the command nor
        // adds one. The length 5 must be given because the command contains a zero byte, which
        // would otherwise end the literal.
        QCOMPARE(EscPos::encode(doc).contains(QByteArray("\x1b\x70\x00\x19\xfa", 5)), opens);
    }

    void reprintIsMarked() {
        Receipt r = cashSale();
        r.reprint = true;
        const QStringList lines = linesOf(r, 32);
        // The mark belongs directly under the title. It is 14 bytes wide, which leaves 9 blanks on
        // each side of it in 32 columns.
        QCOMPARE(lines.at(lines.indexOf(QStringLiteral("        상품 판매 영수증        ")) + 1),
                 QStringLiteral("         *** 재발행 ***         "));
    }

    // The bytes of a small receipt, every command spelt out.
    void exactBytes() {
        // Built by hand and not by ReceiptLayout, so a change in a receipt's wording or order does
        // not touch this test; only the encoding does.
        ReceiptDocument doc(32);
        doc.openDrawer();
        doc.bold(ReceiptColumns::center(QStringLiteral("행복펫샵"), 32));
        doc.text(ReceiptColumns::leftRight(QStringLiteral("합계"), QStringLiteral("3,500"), 32));
        doc.barcode(QStringLiteral("S00000001"));
        doc.cut();
        QByteArray expected;
        expected += QByteArray("\x1b\x40\x1c\x26", 4);     // initialise, double-byte mode
        expected += QByteArray("\x1b\x70\x00\x19\xfa", 5); // drawer
        expected += QByteArray("\x1b\x45\x01", 3);         // bold
        // The name takes 8 bytes, which leaves 12 blanks on each side. Bold goes off again only
        // after the line feed.
        expected += QByteArray(12, ' ') + cp("행복펫샵") + QByteArray(12, ' ') + '\n';
        expected += QByteArray("\x1b\x45\x00", 3);
        // 4 bytes of label, 23 blanks and 5 bytes of amount make 32.
        expected += cp("합계") + QByteArray(23, ' ') + "3,500\n";
        expected += QByteArray("\x1b\x61\x01", 3); // centered
        // Height, bar width and the readable text below the bars are set before the barcode itself
        // is sent, since they apply to the barcodes that follow.
        expected += QByteArray("\x1d\x68\x50\x1d\x77\x02\x1d\x48\x02", 9);
        // The length byte counts the code set prefix {B and the 9 characters, 11 in all. The line
        // feed comes after the barcode and is not counted; with the 3 command bytes and the length
        // byte the array has 16 bytes.
        expected += QByteArray("\x1d\x6b\x49\x0b{BS00000001\n", 16); // CODE128, 11 bytes
        // Alignment stays in force until it is changed, so it is set back to the left after the
        // barcode.
        expected += QByteArray("\x1b\x61\x00", 3);
        expected += QByteArray("\x1d\x56\x42\x03", 4); // feed and cut
        // Compared as hex text, so a failure shows readable bytes.
        QCOMPARE(EscPos::encode(doc).toHex(' '), expected.toHex(' '));
    }

    void barcodeKeepsPrintableAsciiOnly() {
        // The syllable and the line break are dropped, leaving S012. The length byte has to be
        // taken after that: 2 for the prefix and 4 characters make 6.
        const QByteArray bytes = EscPos::barcode(QStringLiteral("S0가1\n2"));
        QVERIFY(bytes.contains(QByteArray("\x1d\x6b\x49\x06{BS012", 10)));
    }

    void closingSlip() {
        // The sums are set by hand and agree: 93,500 + 50,000 = 143,500 = 123,500 + 20,000. The
        // layout is tested without a store.
        ClosingSlip::Figures f;
        f.date = QStringLiteral("2024-05-17");
        f.product = 93500;
        f.grooming = 50000;
        f.total = 143500;
        f.cash = 123500;
        f.card = 20000;
        f.bookings = 2;
        f.returns = 1;
        f.cashIncome = 10000;
        f.cashExpense = 2500;
        f.cashBalance = 107500;
        const QStringList lines =
            ClosingSlip::layout(f, 32, QStringLiteral("관리자"), QStringLiteral("2024-05-17 21:00")).lines();
        // Each line is looked for anywhere on the slip, so the order is not checked here. The
        // message of a failure is the line that was not found.
        for (const QString& line : {QStringLiteral("영업일                2024-05-17"),
                                    QStringLiteral("상품                      93,500"),
                                    QStringLiteral("미용                      50,000"),
                                    QStringLiteral("매출 합계                143,500"),
                                    QStringLiteral("현금                     123,500"),
                                    QStringLiteral("카드                      20,000"),
                                    QStringLiteral("판매 건수                    2건"),
                                    QStringLiteral("반품                         1건"),
                                    QStringLiteral("출납 잔액                107,500")})
            QVERIFY2(lines.contains(line), qPrintable(line));
        // An empty operator and time still give a slip that ends with the cut.
        QVERIFY(
            EscPos::encode(ClosingSlip::layout(f, 32, {}, {})).endsWith(QByteArray("\x1d\x56\x42\x03", 4)));
    }
};

// Layout and encoding only work on text and bytes, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestReceiptLayout)
#include "tst_ReceiptLayout.moc"
