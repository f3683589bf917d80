// The card printers and the serial card readers in the customer workspace, each simulated on a
// pseudo-terminal: the KB-205S and TW-2000 issue a blank card at the next booking and print each booking
// on its line; a magnetic reader's swipe selects the customer.
#include "CardShop.h"
#include "Kb205sSimulator.h"
#include "MagneticReaderSimulator.h"
#include "Tw2000Simulator.h"
#include "devices/Kb205sPrinter.h"
#include "devices/Tw2000Printer.h"
#include "sales/screens/FrmSangpumOut.h"

namespace {
// This serves as onModal while a booking is made, so it is handed whatever modal dialog comes up.
// A dialog that is not the sale screen is rejected, which ends that booking without a sale.
int sellInCash(QDialog& dialog) {
    auto* sale = qobject_cast<TFrmSangpumOut*>(&dialog);
    if (!sale)
        return int(QDialog::Rejected);
    sale->show();
    sale->btnInputClick();
    sale->btnOk_CashClick();
    return sale->result();
}

// The CardShop base is built before the device member, so the simulator's path does not exist yet
// when the base writes COM1. The base therefore gets an empty path, and the constructor body
// writes the real one. That has to happen before open(), because activating the workspace sets the
// device up.
template <class Device> struct PrinterShop : CardShop {
    Device device;
    explicit PrinterShop(const QString& reader) : CardShop(reader, QString()) {
        IniFile::write(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("SerialPorts"),
                       QStringLiteral("COM1"), device.path());
        // At a price of 12,000 each booking earns 1,200 points, a tenth, and the expected card
        // lines below are built on these numbers.
        addProduct(1, "881", QStringLiteral("사료"), 12000, 5);
    }
    // The dialog handler must be in place before F2 is pressed, since the key opens the sale. The
    // key press names no widget, so the grid is given the focus first.
    void sell() {
        onModal = sellInCash;
        // The screen before may have left no window active: the operator comes back to the workspace.
        if (!Typing::showActive(workspace.get()))
            qWarning("the workspace does not become active");
        workspace->DBGrid1->setFocus();
        Typing::press(Qt::Key_F2);
    }
    // The comparison is with all commands since the simulator started, so each expected list
    // repeats the earlier ones. On a timeout the commands, the trace and the prompts are logged,
    // because the bare QVERIFY in the caller would show none of them.
    bool commandsAre(const QStringList& expected) {
        const bool ok = QTest::qWaitFor([&] { return device.commands() == expected; }, 4000);
        if (!ok)
            qWarning().noquote() << "printer got" << device.commands() << "trace:" << trace()
                                 << prompter->texts();
        return ok;
    }
    QStringList printed() const {
        QStringList lines;
        for (const PrinterSimulator::Printed& p : device.printed())
            lines << QStringLiteral("%1 %2").arg(p.line, 2, 10, QLatin1Char('0')).arg(p.text);
        return lines;
    }
};

// Each amount is right-aligned in 13 columns with grouped thousands: 12000 becomes seven spaces
// and "12,000". The %L placeholders follow the default locale, which initTestCase sets.
QString kbAmounts(double amount, double points, double balance) {
    return QStringLiteral("%1%2%3")
        .arg(QStringLiteral("%L1").arg(amount, 0, 'f', 0), 13)
        .arg(QStringLiteral("%L1").arg(points, 0, 'f', 0), 13)
        .arg(QStringLiteral("%L1").arg(balance, 0, 'f', 0), 13);
}
} // namespace

class TestCardPrinters : public QObject {
    Q_OBJECT
private slots:
    // Without a fixed locale the grouping in kbAmounts would follow the machine, and 12,000 could
    // come out as 12.000.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English)); }

    void frames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("bytes");
        // BCC 0x43 ^ 0x33 ^ 0x30 ^ 0x03 = 0x43
        QTest::newRow("TW-2000 C30") << Tw2000Printer::frame("C30") << QByteArray::fromHex("024333300343");
        // The check byte leaves out the leading 02 but takes in the data and the closing 03: 43 ^
        // 39 ^ 31 ^ 30 ^ 35 ^ 03 = 4D.
        QTest::newRow("TW-2000 C91") << Tw2000Printer::frame("C91", "05")
                                     << QByteArray::fromHex("024339313035034d");
        QTest::newRow("KB-205S C20, no BCC")
            << Kb205sPrinter::frame("C20") << QByteArray::fromHex("0243323003");
    }
    void frames() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, bytes);
        QCOMPARE(frame.toHex(' '), bytes.toHex(' '));
    }

    void kb205sIssuesTheBlankCardThenPrintsTheNextLine() {
        PrinterShop<Kb205sSimulator> shop(QStringLiteral("KB205S"));
        QVERIFY(shop.open());
        QVERIFY(shop.workspace->btnReady->isEnabled());
        // A short pause keeps the whole issuing sequence within the four seconds that commandsAre
        // waits.
        shop.station().kb205s()->setPauseMs(10);
        QVERIFY(shop.commandsAre({"C14"}));
        shop.device.insertCard();
        QVERIFY(shop.commandsAre({"C14", "C10"}));
        // The printer has answered the card data request before the operator books.
        QVERIFY(shop.traced(QStringLiteral("[02]C10[03]\n[02]P0000[03]")));
        shop.sell();
        // The six C50 match the six lines printed on a new card. The closing C20 and C14 also end
        // the second booking and the refusal of a card.
        QVERIFY(
            shop.commandsAre({"C14", "C10", "C40", "C50", "C50", "C50", "C50", "C50", "C50", "C20", "C14"}));
        QCOMPARE(shop.device.stripe(), QByteArray());
        QCOMPARE(SalesFixture::customer(QStringLiteral("IssueCnt")).toInt(), 1);
        const QStringList heading{
            QStringLiteral("00 [1F]03회원번호:00012      (01)"),
            QStringLiteral("01 [1F]03회원이름:김철수"),
            QStringLiteral("02 [1E]04누빅 애견샵"),
            QStringLiteral("03 [1E]03") + QString(45, QLatin1Char('-')),
            QStringLiteral("04 [1E]03 월 일       금 액        적 립         누계"),
            QStringLiteral("05 [1E]040517") + kbAmounts(12000, 1200, 9200),
        };
        QCOMPARE(shop.printed(), heading);

        // The card comes back with line count 05: the next booking goes to line 06.
        shop.device.insertCard("1000120105" + QByteArray(20, '0'));
        // The stripe reads as 1, customer 00012, issue 01 and line count 05. The sale has to wait
        // until the printer has taken the card in, or it would be booked with no card present.
        QVERIFY(QTest::qWaitFor([&] { return shop.station().kb205s()->cardPresent(); }, 3000));
        shop.sell();
        // The simulator keeps the lines of both bookings: six from the issue and one more from
        // this sale.
        QVERIFY(QTest::qWaitFor([&] { return shop.device.printed().size() == 7; }, 3000));
        QCOMPARE(shop.printed().last(), QStringLiteral("06 [1E]040517") + kbAmounts(12000, 1200, 10400));
        // A card already issued gets one C50, for the booking line, and no heading. C20 and C14
        // may still be on their way when the line is printed, hence the retrying compare.
        QTRY_COMPARE(shop.device.commands().mid(shop.device.commands().size() - 4),
                     QStringList({"C40", "C50", "C20", "C14"}));
        QCOMPARE(shop.prompter->texts(), QStringList());
    }

    void kb205sCardLines_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("printedOn");
        QTest::newRow("line count 24") << QByteArray("24") << QString() << 25;
        QTest::newRow("line count 25")
            << QByteArray("25") << QStringLiteral("새로운 카드를 삽입 하세요.") << 0;
        QTest::newRow("replaced card")
            << QByteArray("00") << QStringLiteral("재 발급되어 사용이 중지된 카드입니다.") << 0;
        QTest::newRow("unknown customer")
            << QByteArray("99") << QStringLiteral("고객이 등록되어 있지 않은 카드입니다.") << 0;
    }
    void kb205sCardLines() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, message);
        QFETCH(int, printedOn);
        PrinterShop<Kb205sSimulator> shop(QStringLiteral("KB205S"));
        // The count is changed directly in the table, so the datasets are refreshed before the
        // workspace opens. With three issues made, a stripe with issue 03 is the current card and
        // one with 02 has been replaced.
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET IssueCnt = 3"));
        SalesFixture::refreshAll();
        QVERIFY(shop.open());
        shop.station().kb205s()->setPauseMs(10);
        QVERIFY(shop.commandsAre({"C14"}));
        const QByteArray customer = lines == "99" ? "00099" : "00012";
        const QByteArray issue = lines == "00" ? "02" : "03";
        // The stripe is 30 bytes long: 1, five digits of customer, two of issue, two of line count
        // and 20 zeros. The two special rows carry a count of 10, so a full card cannot be the
        // reason for their refusal.
        shop.device.insertCard("1" + customer + issue + (lines == "99" || lines == "00" ? "10" : lines) +
                               QByteArray(20, '0'));
        // At least two is asked for, not exactly two, because a refused card goes on to C20 and
        // C14 without waiting for a sale.
        QVERIFY(QTest::qWaitFor([&] { return shop.device.commands().size() >= 2; }, 3000));
        QTest::qWait(100);
        if (message.isEmpty()) {
            QVERIFY(shop.station().kb205s()->cardPresent());
            shop.sell();
            QVERIFY(QTest::qWaitFor([&] { return shop.device.printed().size() == 1; }, 3000));
            QCOMPARE(shop.device.printed().at(0).line, printedOn);
            // Bytes 8 and 9 follow the 1 + 5 + 2 bytes before them and hold the line count, which
            // must now name the line just printed: 24 becomes 25.
            QCOMPARE(shop.device.stripe().mid(8, 2), QByteArray::number(printedOn));
            QCOMPARE(shop.prompter->texts(), QStringList());
        } else {
            QCOMPARE(shop.prompter->texts(), QStringList{message});
            QVERIFY(shop.commandsAre({"C14", "C10", "C20", "C14"}));
            QVERIFY(!shop.device.cardInside());
        }
    }

    // A card whose stripe names a customer no longer registered is issued anew at the next booking.
    void tw2000IssuesACardOfAnUnknownCustomerAnew() {
        PrinterShop<Tw2000Simulator> shop(QStringLiteral("TW2000"));
        QVERIFY(shop.open());
        Tw2000Printer& printer = *shop.station().tw2000();
        // A pseudo-terminal has no DSR line, so the printer asks the simulator instead whether a
        // card is inside. The question is put afresh each time, so it follows the card in and out.
        printer.line().setDsrStandIn([&] { return shop.device.cardInside(); });
        printer.watchTimer()->setInterval(20);
        printer.removalTimer()->setInterval(20);
        QVERIFY(shop.commandsAre({"C20"}));
        shop.device.insertCard("1001"
                               "00099"
                               "01"
                               "07");
        QVERIFY(shop.commandsAre({"C20", "C61"}));
        // The stripe is not empty, yet the card counts as blank because customer 00099 is not
        // registered. The KB-205S refuses such a card with a message; here no prompt may appear.
        QVERIFY(QTest::qWaitFor([&] { return printer.blankCard(); }, 3000));
        shop.sell();
        QVERIFY(shop.commandsAre({"C20", "C61", "C70", "C90", "C90", "C90", "C90", "C90", "C91"}));
        QCOMPARE(shop.device.stripe(), QByteArray("1001"
                                                  "00012"
                                                  "01"
                                                  "05"));
        QCOMPARE(SalesFixture::customer(QStringLiteral("IssueCnt")).toInt(), 1);
        QCOMPARE(shop.printed(), (QStringList{
                                     QStringLiteral("00 [1F]2회원번호:[1F]300012[1F]2          (01)"),
                                     QStringLiteral("01 [1F]2회원이름:[1F]3김철수"),
                                     QStringLiteral("02 [1F]2누빅 애견샵"),
                                     QStringLiteral("03 [1F]2") + QString(31, QLatin1Char('-')),
                                     QStringLiteral("04 [1F]2 월 일 구분     금 액     적 립     누계"),
                                     QStringLiteral("05 [1F]20517 용품  12,000   1,200   9,200"),
                                 }));
        QCOMPARE(printer.phase(), 0);
        QCOMPARE(shop.prompter->texts(), QStringList());
    }

    void tw2000FailureShowsItsTextAndResets() {
        PrinterShop<Tw2000Simulator> shop(QStringLiteral("TW2000"));
        QVERIFY(shop.open());
        Tw2000Printer& printer = *shop.station().tw2000();
        printer.line().setDsrStandIn([&] { return shop.device.cardInside(); });
        printer.watchTimer()->setInterval(20);
        shop.device.insertCard();
        QVERIFY(QTest::qWaitFor([&] { return printer.blankCard(); }, 3000));
        // The failure is set up after the card has been read, so that it hits C70, the first
        // command of the sale, and not C61.
        shop.device.failNext("20");
        shop.sell();
        // After the failed C70 no line is printed; C00, the reset, follows at once.
        QVERIFY(shop.commandsAre({"C20", "C61", "C70", "C00"}));
        QCOMPARE(shop.prompter->texts(), QStringList{QStringLiteral("자기 데이터 기록 이상")});
        // Nothing was written: the customer's issue count stays.
        QCOMPARE(SalesFixture::customer(QStringLiteral("IssueCnt")).toInt(), 0);
    }

    // The KB-101S is only reset on its port, with the TW-2000's frame, once.
    void kb101sIsResetOnSetUp() {
        PrinterShop<MagneticReaderSimulator> shop(QStringLiteral("KB101S"));
        QVERIFY(shop.open());
        // A second activation must not send the reset again, so the bytes received are compared
        // with a single frame.
        shop.workspace->FormActivate();
        const QByteArray reset = QByteArray::fromHex("024330300340");
        QTRY_COMPARE(shop.device.received(), reset);
        QCOMPARE(Tw2000Printer::frame("C00"), reset);
    }

    // With ReadStart 3 and ReadEnd 5 the number is the five characters from the third on:
    // 990007712 gives 00077 and 990008812 gives 00088. The second is not registered, so the
    // operator is asked and customer 00012 stays current.
    void magneticReaderSelectsTheCustomer_data() {
        QTest::addColumn<QByteArray>("track");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("known number") << QByteArray("990007712") << "00077" << QStringList();
        QTest::newRow("unknown number")
            << QByteArray("990008812") << "00012"
            << QStringList{QStringLiteral("등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?..")};
    }
    void magneticReaderSelectsTheCustomer() {
        QFETCH(QByteArray, track);
        QFETCH(QString, current);
        QFETCH(QStringList, asked);
        PrinterShop<MagneticReaderSimulator> shop(QStringLiteral("MST1222"));
        SalesFixture::setSetting(QStringLiteral("ReadStart"), 3);
        SalesFixture::setSetting(QStringLiteral("ReadEnd"), 5);
        SalesFixture::addCustomer(QStringLiteral("00077"), QStringLiteral("박영희"));
        // The fixture's customer is made current before the swipe, so finding 00077 afterwards
        // shows that the swipe moved the selection.
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        QVERIFY(shop.open());
        QVERIFY(!shop.workspace->btnReady->isEnabled());
        shop.device.swipe(track);
        // For the unknown number this holds even before the swipe, so there the wait for the
        // question below is what proves that the track was read. For the known number it is the
        // other way round.
        QTRY_COMPARE((*Dm->DbGomast)[QStringLiteral("Gono")].AsString(), current);
        QTRY_COMPARE(shop.prompter->texts(), asked);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCardPrinters)
#include "tst_CardPrinters.moc"
