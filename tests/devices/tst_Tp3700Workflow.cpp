// The customer workspace with a TP-3700 terminal (simulated on a pseudo-terminal): cards selecting
// their customers, a first booking issuing the card, bookings printed on it, and every refusal.
#include "CardShop.h"
#include "Tp3700Simulator.h"
#include "devices/DeviceNotices.h"
#include "devices/SerialPorts.h"
#include "devices/TerminalTexts.h"
#include "devices/Tp3700Workflow.h"
#include "forms/QtPrompter.h"
#include "platform/CodePage.h"
#include "platform/DealerContact.h"
#include "sales/screens/FrmSangpumOut.h"
#include "support/MemoryCap.h"

#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTimer>
#include <sys/fsuid.h>

namespace {
// The sale screen as the operator uses it: the first product into the basket, paid in cash.
int sellInCash(QDialog& dialog) {
    // A dialog of another kind is answered as rejected, so a screen that opens unexpectedly counts
    // as a cancelled booking instead of blocking the test.
    auto* sale = qobject_cast<TFrmSangpumOut*>(&dialog);
    if (!sale)
        return int(QDialog::Rejected);
    // The screen is shown without a loop of its own; the two button handlers are called directly,
    // input before payment, and what the payment leaves in result() becomes the answer of the
    // modal dialog.
    sale->show();
    sale->btnInputClick();
    sale->btnOk_CashClick();
    return sale->result();
}

// A CardShop whose COM1 leads to the simulator. The base is built first, then the simulator, and
// only then is the port mapping written, so open() must not be called before the constructor has
// ended. On destruction the simulator goes before the base.
struct TerminalShop : CardShop {
    Tp3700Simulator terminal;
    TerminalShop() : CardShop(QStringLiteral("TP3700"), QString()) {
        // The path of the pseudo-terminal is known only once the simulator exists, so the mapping
        // is written here at run time and not kept as a constant.
        IniFile::write(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("SerialPorts"),
                       QStringLiteral("COM1"), terminal.path());
        addProduct(1, "881", QStringLiteral("사료"), 12000, 5);
    }
    // Open, the terminal has told its identity and shows the dealer.
    bool ready() {
        // The chain stops at the first step that fails. Tests that expect a silent terminal or a
        // foreign identity call open() themselves, since they can't count on these traces.
        return open() && traced(QStringLiteral("DOWNLOAD ID(001)")) && traced(QStringLiteral("ShowLCD"));
    }
    // F2 on the customer list: the sale screen, paid in cash.
    void sell() {
        // The handler must be in place before the key is pressed, because the key press is what
        // opens the dialog. The grid needs the focus so that F2 reaches the customer list.
        onModal = sellInCash;
        workspace->DBGrid1->setFocus();
        Typing::press(Qt::Key_F2);
    }
    // Waits up to ten seconds for the commands the simulator recorded to end with the tail. Only
    // the end is compared: "PX" also matches after "IPX", so a test that must rule out a command
    // looks through commands() itself. On failure the commands, the trace and the messages are
    // logged, as the caller's QVERIFY would show only false.
    bool commandsEndWith(const QString& tail) {
        const bool ok = QTest::qWaitFor([&] { return terminal.commands().endsWith(tail); }, 10000);
        if (!ok)
            qWarning().noquote() << "terminal got" << terminal.commands() << "trace:" << trace()
                                 << prompter->texts();
        return ok;
    }
};
// The message boxes on the screen now.
QList<QMessageBox*> openBoxes() {
    // Qt also lists hidden top-level widgets, so a box that is closed but not yet deleted is left
    // out by the visibility test.
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

// While the program's own message boxes are up (they wait in a loop of their own), a timer looks at the
// screen: once the box says that all came, what is open is noted and the box is closed with a click.
struct BoxWatch {
    QString until;
    // The highest number of boxes seen at one tick. The screen is sampled every 20 ms, so stacked
    // boxes are noticed while they stay open, which they do because nothing else clicks them away.
    int most = 0;
    QString text;
    QTimer timer;
    explicit BoxWatch(const QString& untilText) : until(untilText) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const QList<QMessageBox*> boxes = openBoxes();
            most = std::max(most, int(boxes.size()));
            // The click comes only when exactly one box is open and it holds the awaited text.
            // With two boxes, or a count that never arrives, the timer keeps running and the
            // waiting test fails by its timeout.
            if (boxes.size() == 1 && boxes.first()->text().contains(until)) {
                text = boxes.first()->text();
                // The stopped timer is the signal the test waits for, so the text is stored before
                // it. Stopping before the click also keeps a further tick from handling the same
                // box twice. A failing QVERIFY below leaves only this lambda, not the test.
                timer.stop();
                QVERIFY(Typing::click(boxes.first()->button(QMessageBox::Ok)));
            }
        });
        timer.start();
    }
};

// Swaps the shop's recording prompter for one that shows real boxes, and gives the recording one
// back at the end of the scope. It must be declared after the shop, so that it is destroyed first
// and the shop gets its prompter back while it still lives.
struct RealBoxes {
    std::unique_ptr<Prompter> previous = Prompter::install(std::make_unique<QtPrompter>());
    ~RealBoxes() { Prompter::install(std::move(previous)); }
};
} // namespace

class TestTp3700Workflow : public QObject {
    Q_OBJECT
private slots:
    void firstBookingIssuesTheBlankCardAndPrintsIt() {
        TerminalShop shop;
        QVERIFY(shop.ready());
        QVERIFY(shop.workspace->btnReady->isEnabled());
        shop.terminal.insertBlank();
        QVERIFY(shop.traced(QStringLiteral("NEW CARD IN")));
        shop.sell();
        // The order matters: the blank is issued first, then the line is printed on it, and the
        // card is ejected last. A print before the issue would give "PIX" and fail here.
        QVERIFY(shop.commandsEndWith(QStringLiteral("IPX")));
        QVERIFY(shop.traced(QStringLiteral("NORMAL CARD PRINT COMPLETE")));

        // The issue count rises only with a card really issued: this customer goes from 0 to 1,
        // and the heading below shows the same number as ( 1 ).
        QCOMPARE(SalesFixture::customer(QStringLiteral("IssueCnt")).toInt(), 1);
        const QStringList heading = shop.terminal.heading();
        QCOMPARE(heading.size(), 6);
        QCOMPARE(heading.at(0).trimmed(), QStringLiteral("회원번호: 00012                       ( 1 )"));
        QCOMPARE(heading.at(1).trimmed(), QStringLiteral("회원성명: 김철수"));
        QCOMPARE(heading.at(2).trimmed(), QStringLiteral("누빅 애견샵"));
        QCOMPARE(heading.at(3).trimmed(), QString(49, QLatin1Char('=')));
        // 8000 points before, 10% of 12000 earned in cash
        const double balance = SalesFixture::Points + 1200;
        QCOMPARE(shop.terminal.printed().size(), 1);
        const Tp3700Simulator::Printed line = shop.terminal.printed().at(0);
        QCOMPARE(line.line, 8);
        QCOMPARE(line.sum, quint32(balance));
        // The line has 48 characters: 8 for the date and the kind, three columns of 13 (amount,
        // points, balance) make 47, and the padding adds the last space. The balance column
        // repeats the 9200 that is also stored as the sum.
        QCOMPARE(line.text,
                 QStringLiteral(" 0517 용품       12,000        1,200        9,200").leftJustified(48));
        QVERIFY(!shop.terminal.cardInside()); // ejected after the print
    }

    // Once the terminal has told its identity its display shows the dealer of the status bar: the one of
    // SaleInfo.ini, or the built-in one when the shop has no such file.
    void displayShowsTheDealerOfTheStatusBar_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("built-in dealer") << false;
        QTest::newRow("SaleInfo.ini") << true;
    }
    void displayShowsTheDealerOfTheStatusBar() {
        QFETCH(bool, withFile);
        TerminalShop shop;
        if (withFile) {
            // The file has to exist before the terminal is opened, because the display is filled
            // when the identity arrives and isn't asked for again by this test.
            const QString ini = DealerContact::iniPath();
            QVERIFY(IniFile::write(ini, QStringLiteral("SalesInfo"), QStringLiteral("Name"),
                                   QStringLiteral("부산 대리점")));
            QVERIFY(IniFile::write(ini, QStringLiteral("SalesInfo"), QStringLiteral("Tel"),
                                   QStringLiteral("051-123-4567")));
        }
        const DealerContact dealer = DealerContact::read();
        // Without this check both rows could pass with the built-in dealer, since the expected
        // display below is computed from the same read().
        QCOMPARE(dealer.Name, withFile ? QStringLiteral("부산 대리점") : DealerContact::defaults().Name);
        QVERIFY(shop.ready());
        // The padding counts CP949 bytes, not characters: "부산 대리점" has 6 characters but 11 bytes,
        // so it gets 4 spaces, and the 12 digits and dashes of the telephone number get 3. Padding
        // the QString would add 9 spaces and shift the second half.
        const QString expected = CodePage::fromCp949(CodePage::toCp949(dealer.Name).leftJustified(15, ' ') +
                                                     CodePage::toCp949(dealer.Tel).leftJustified(15, ' '));
        QTRY_COMPARE(shop.terminal.display(), expected);
    }

    void issuedCardSelectsItsCustomer_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("gono");
        QTest::newRow("five digits") << 5 << "00077";
        // A shop with eight-digit numbers finds its members too.
        QTest::newRow("eight digits") << 8 << "00000077";
    }
    void issuedCardSelectsItsCustomer() {
        QFETCH(int, width);
        QFETCH(QString, gono);
        TerminalShop shop;
        // The card holds the bare integer 77; this setting gives the width to which it is filled
        // with zeros before the customer is looked up, so 8 turns it into 00000077.
        SalesFixture::setSetting(QStringLiteral("ReadEnd"), width);
        SalesFixture::addCustomer(gono, QStringLiteral("박영희"), {{"IssueCnt", 13}});
        // Another customer is selected first, so that the selection seen later can only come from
        // the card.
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        QVERIFY(shop.ready());
        // Issue count 13: the card of its third issue is the valid one.
        shop.terminal.insertIssued(77, 3, 9, 4000);
        QVERIFY(shop.traced(QStringLiteral("        CUST ID = 77")));
        QTRY_COMPARE((*Dm->DbGomast)[QStringLiteral("Gono")].AsString(), gono);
        QCOMPARE(shop.prompter->texts(), QStringList());
        // An accepted card stays in the terminal, waiting for the booking to be printed on it; a
        // refused one is ejected at once.
        QVERIFY(shop.terminal.cardInside());
    }

    // The first column is a small description that the test below takes apart: its beginning
    // chooses the card and the ending "terminal 7" changes the terminal's identity.
    void refusedCards_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("message");
        QTest::newRow("replaced card")
            << "issued 12 digit 2" << QStringLiteral("재 발급되어 사용이 중지된 카드입니다.");
        QTest::newRow("unknown customer")
            << "issued 99 digit 3" << QStringLiteral("고객번호[00099]을 찾을 수 없습니다.");
        QTest::newRow("full card") << "full 12 digit 3"
                                   << QStringLiteral("인쇄할 라인이 없습니다. 새 카드로 교체하세요");
        QTest::newRow("terminal of another shop")
            << "blank on terminal 7" << QStringLiteral("단말기 ID[7] 와 설정된 ID[1]가 다릅니다.");
    }
    void refusedCards() {
        QFETCH(QString, card);
        QFETCH(QString, message);
        TerminalShop shop;
        // With a count of 13 the valid card carries the digit 3, the last digit of the count. A
        // card of customer 12 with the digit 2 is therefore an older one that has been replaced.
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET IssueCnt = 13"));
        SalesFixture::refreshAll();
        // The identity must be set before opening, since the terminal tells it in answer to the
        // opening.
        if (card.endsWith(QLatin1String("terminal 7")))
            shop.terminal.setIdentity(1, 7);
        QVERIFY(shop.open());
        // Only the beginning of the trace is awaited, because the number inside the brackets is 7
        // in one of the rows.
        QVERIFY(shop.traced(QStringLiteral("DOWNLOAD ID(")));
        shop.terminal.clearReceived();
        if (card.startsWith(QLatin1String("issued 12")))
            shop.terminal.insertIssued(12, 2);
        else if (card.startsWith(QLatin1String("issued 99")))
            shop.terminal.insertIssued(99, 3);
        else if (card.startsWith(QLatin1String("full")))
            shop.terminal.insertFull(12, 3);
        else
            shop.terminal.insertBlank();
        QVERIFY(QTest::qWaitFor([&] { return !shop.terminal.cardInside(); }, 3000));
        QCOMPARE(shop.prompter->texts(), QStringList{message});
        QVERIFY(shop.terminal.commands().endsWith(QLatin1Char('X')));
        // A booking afterwards prints nothing: the card is gone.
        shop.sell();
        QCOMPARE(SalesFixture::count(QStringLiteral("SangpumOut")), 1);
        // That nothing is printed can't be waited for, so a late command gets 150 ms to show up
        // before the checks. The booking itself is stored all the same: a refused card stops the
        // printing, not the sale.
        QTest::qWait(150);
        QVERIFY(shop.terminal.printed().isEmpty());
        QCOMPARE(SalesFixture::customer(QStringLiteral("IssueCnt")).toInt(), 13);
    }

    void cardBeforeTheTerminalToldItsIdentity() {
        TerminalShop shop;
        // A silent terminal never tells its identity, so the workflow still holds the ID 0 when
        // the card arrives. It has to refuse the card, as the message with [0] against [1] shows,
        // rather than take an unknown terminal for its own.
        shop.terminal.setSilent(true);
        QVERIFY(shop.open());
        QVERIFY(shop.commandsEndWith(QStringLiteral("O")));
        shop.terminal.insertBlank();
        QVERIFY(shop.commandsEndWith(QStringLiteral("OX")));
        QCOMPARE(shop.prompter->texts(),
                 QStringList{QStringLiteral("단말기 ID[0] 와 설정된 ID[1]가 다릅니다.")});
        QVERIFY(!shop.terminal.cardInside());
    }

    void cardOfAnotherCustomerIsNotPrinted() {
        TerminalShop shop;
        SalesFixture::addCustomer(QStringLiteral("00013"), QStringLiteral("이민수"));
        QVERIFY(shop.ready());
        shop.terminal.insertIssued(12, 0);
        // The card's own selection must be finished before another customer is chosen; otherwise
        // it could come later and move the list back to 00012, and the test would book for the
        // card's owner.
        QTRY_COMPARE((*Dm->DbGomast)[QStringLiteral("Gono")].AsString(), QStringLiteral("00012"));
        SalesFixture::select(QStringLiteral("00013"));
        shop.sell();
        QVERIFY(shop.commandsEndWith(QStringLiteral("X")));
        QCOMPARE(shop.prompter->texts(), QStringList{QStringLiteral("카드번호가 다릅니다.")});
        QVERIFY(shop.terminal.printed().isEmpty());
        // The sale for 00013 stands; only the printing on the card of 00012 is refused.
        QCOMPARE(SalesFixture::rows(QStringLiteral("SangpumOut"), QStringLiteral("00013")).size(), 1);
    }

    // A hotel booking of 60000 with 3000 points, the balance then 15000, on 3 May.
    static void hotelCheckOut(QWidget*) {
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET BonusJanPay = 15000 WHERE Gono = '00012'"));
        SalesFixture::refreshAll();
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        // Stands in for the payment screen: it leaves a finished booking behind for the workflow
        // to print. The balance isn't part of it, so it is written to the customer, refreshed and
        // selected first.
        LastBooking = TLastBooking{true, 60000, 3000, QStringLiteral(" 호텔"), QStringLiteral("0503")};
    }
    void hotelLineIsPrintedExactly() {
        TerminalShop shop;
        // The opener is shared by the whole program, so the former one is kept and put back once
        // the key press has run this one.
        const WorkspaceScreens::Opener previous =
            WorkspaceScreens::setOpener(WorkspaceScreen::InPay, &hotelCheckOut);
        QVERIFY(shop.ready());
        shop.terminal.insertIssued(12, 0, 9, 12000);
        QVERIFY(shop.traced(QStringLiteral("ISSUED CARD IN")));
        shop.workspace->DBGrid1->setFocus();
        Typing::press(Qt::Key_F8);
        WorkspaceScreens::setOpener(WorkspaceScreen::InPay, previous);
        QVERIFY(shop.commandsEndWith(QStringLiteral("PX")));
        QCOMPARE(shop.terminal.printed().size(), 1);
        const Tp3700Simulator::Printed line = shop.terminal.printed().at(0);
        QCOMPARE(line.line, 11);
        QCOMPARE(line.sum, 15000u);
        // The same 48 characters as the line of a sale: 8 for date and kind, three times 3 spaces
        // and a field of 10, and one space at the end. Amounts are aligned to the right, so
        // "3,000" gets 5 more spaces in front.
        QCOMPARE(line.text, QStringLiteral(" 0503 호텔") + QStringLiteral("   %1   %2   %3 ")
                                                               .arg(QStringLiteral("60,000"), 10)
                                                               .arg(QStringLiteral("3,000"), 10)
                                                               .arg(QStringLiteral("15,000"), 10));
    }

    void cancelledBookingEjectsWithoutPrinting() {
        TerminalShop shop;
        QVERIFY(shop.ready());
        shop.terminal.insertIssued(12, 0);
        QVERIFY(shop.traced(QStringLiteral("ISSUED CARD IN")));
        shop.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        shop.workspace->DBGrid1->setFocus();
        Typing::press(Qt::Key_F2);
        QVERIFY(shop.commandsEndWith(QStringLiteral("X")));
        // The whole record is searched, not just its end, so a print at any moment since the
        // opening would be found.
        QVERIFY(!shop.terminal.commands().contains(QLatin1Char('P')));
        QVERIFY(shop.terminal.printed().isEmpty());
    }

    // An issue that fails leaves the customer's issue count, and so his old card, valid.
    void failedIssueKeepsTheIssueCount_data() {
        QTest::addColumn<QString>("gono");
        QTest::addColumn<char>("terminalError");
        QTest::addColumn<QString>("message");
        // A letter makes the simulator answer the next command with that error; char(0) in the
        // other row leaves the terminal working, so there the refusal comes from the customer
        // number alone.
        QTest::newRow("terminal error") << "00012" << 'k' << QStringLiteral("ERROR: 발행 오류");
        QTest::newRow("number not an integer")
            << "A-012" << char(0)
            << QStringLiteral("고객번호[A-012]는 카드에 쓸 수 없습니다.\r카드는 7자리 이하 숫자 고객번호로만 "
                              "발급됩니다.");
    }
    void failedIssueKeepsTheIssueCount() {
        QFETCH(QString, gono);
        QFETCH(char, terminalError);
        QFETCH(QString, message);
        TerminalShop shop;
        // Both rows begin with a count of 4, a value that would become 5 if the count were raised
        // before the issue had succeeded.
        if (gono != QLatin1String(SalesFixture::Gono))
            SalesFixture::addCustomer(gono, QStringLiteral("최지우"), {{"IssueCnt", 4}});
        else
            SalesFixture::sql(QStringLiteral("UPDATE Gomast SET IssueCnt = 4"));
        SalesFixture::refreshAll();
        SalesFixture::select(gono);
        QVERIFY(shop.ready());
        if (terminalError)
            shop.terminal.failNext(terminalError);
        shop.terminal.insertBlank();
        QVERIFY(shop.traced(QStringLiteral("NEW CARD IN")));
        shop.sell();
        QVERIFY(QTest::qWaitFor([&] { return !shop.prompter->texts().isEmpty(); }, 3000));
        QCOMPARE(shop.prompter->texts(), QStringList{message});
        QTest::qWait(150);
        QCOMPARE(SalesFixture::customer(QStringLiteral("IssueCnt"), gono).toInt(), 4);
        QVERIFY(shop.terminal.printed().isEmpty());
        // Only an error reported by the terminal makes it buzz, once and with the value 2.
        if (terminalError)
            QCOMPARE(shop.terminal.buzzes(), QList<int>{2});
    }

    void portWithoutRightsTellsToJoinDialout() {
        TerminalShop shop;
        const QString locked = shop.home.filePath(QStringLiteral("locked-port"));
        QFile file(locked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The port file loses all its rights while its folder is opened to others, so the failure
        // comes from the port itself and not from a folder that can't be entered.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        QFile::setPermissions(shop.home.path(), QFile::permissions(shop.home.path()) |
                                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
        IniFile::write(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("SerialPorts"),
                       QStringLiteral("COM1"), locked);
        const QString ini = ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
        QFile::setPermissions(ini, QFile::permissions(ini) | QFileDevice::ReadOther);
        shop.workspace = std::make_unique<TFrmCustomer>();
        // The file system judges rights by this id: a user who is not in "dialout" (tests may run as root).
        const int previous = setfsuid(65534);
        const bool active = Typing::showActive(shop.workspace.get());
        shop.workspace->FormActivate(); // another activation: not told twice
        setfsuid(previous);
        // Checked only after the id is back: a failing QVERIFY leaves the method at once, and the
        // following tests would then run with the rights of the other user.
        QVERIFY(active);
        // The path tried (the mapped one, or the default where the other user cannot read Nuvik.ini).
        const QString tried = shop.station().terminal()->engine().Line().path();
        QVERIFY(tried == locked || tried == SerialPorts::defaultPath(1));
        QCOMPARE(shop.prompter->texts(), QStringList{SerialPorts::noRightsMessage(tried)});
        QVERIFY(shop.prompter->lastText().contains(QStringLiteral("\"dialout\"")));
    }

    // A picture of the workspace with its trace box open while a blank card is issued, for a person to
    // look at (NUVIK_SHOTS=folder, under a real display such as xvfb-run).
    void pictureOfACardIssue() {
        if (qEnvironmentVariableIsEmpty("NUVIK_SHOTS"))
            QSKIP("NUVIK_SHOTS is not set");
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        if (QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
            QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 10));
        TerminalShop shop;
        QVERIFY(shop.ready());
        shop.terminal.insertBlank();
        QVERIFY(shop.traced(QStringLiteral("NEW CARD IN")));
        shop.sell();
        QVERIFY(shop.traced(QStringLiteral("NORMAL CARD PRINT COMPLETE")));
        QVERIFY(Typing::showActive(shop.workspace.get()));
        QTest::qWait(300);
        const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
        QDir().mkpath(dir);
        QVERIFY(shop.workspace->grab().save(dir + QStringLiteral("/workspace-card-issue.png")));
    }

    // A terminal that answers a hundred times with an error: one box on the screen, counting them, not a
    // hundred stacked; the same for fifty unknown cards.
    void repeatedFaultsGiveOneBoxThatCountsThem_data() {
        QTest::addColumn<bool>("cards");
        QTest::newRow("100 error replies") << false;
        QTest::newRow("50 unknown cards") << true;
    }
    void repeatedFaultsGiveOneBoxThatCountsThem() {
        QFETCH(bool, cards);
        TerminalShop shop;
        QVERIFY(shop.ready());
        RealBoxes boxes;
        // Every event must be counted, so the watch waits for the exact number. The unknown cards
        // have the numbers 500 to 549, all different, which shows that messages with different
        // texts still share one box.
        const int count = cards ? 50 : 100;
        BoxWatch watch(QStringLiteral("같은 알림이 %1번 왔습니다.").arg(count));
        for (int i = 0; i < count; ++i) {
            if (cards)
                shop.terminal.insertIssued(quint32(500 + i), 3);
            else
                shop.terminal.reply("em");
        }
        QVERIFY(QTest::qWaitFor([&] { return !watch.timer.isActive(); }, 20000));
        QCOMPARE(watch.most, 1);
        // The box shows the newest message: for 50 cards that is 500 + 50 - 1 = 549, so [00549].
        // The error replies are all alike.
        const QString first = cards
                                  ? QStringLiteral("고객번호[00%1]을 찾을 수 없습니다.").arg(500 + count - 1)
                                  : TerminalTexts::error('m');
        QCOMPARE(watch.text, Prompter::displayText(DeviceNotices::counted(first, count)));
        QTest::qWait(200);
        QCOMPARE(openBoxes().size(), 0);
        // Joining the messages doesn't join the buzzes: 100 error replies give 100 of them.
        if (!cards)
            QCOMPARE(shop.terminal.buzzes().size(), count);
    }

    // With the trace box open, a terminal that sends 300,000 status replies leaves the box with its last
    // lines only and the program about the size it was.
    void traceKeepsABoundedNumberOfLines() {
        if (DatabaseFixture::onPostgres())
            QSKIP("the trace box stores nothing: its bound is the same on every engine");
        TerminalShop shop;
        QVERIFY(shop.ready());
        // Measured with the workspace already open, so that only the growth caused by the replies
        // counts.
        const qint64 before = MemoryCap::residentInUse();
        const int replies = 300000;
        // In bursts of 2,000 (10 KB, more than the engine's receive buffer and half what the line holds),
        // each acknowledged frame by frame before the next is sent.
        const int perBurst = 2000;
        QByteArray burst;
        for (int i = 0; i < perBurst; ++i)
            burst += Tp3700Simulator::frame("oC");
        shop.terminal.clearReceived();
        // The variable is the total including the burst being sent, from 2,000 to 300,000 in 150
        // rounds. The acknowledgements (0x06) are counted from the start of the loop, so the
        // record is cleared before it and not between bursts.
        for (int sent = perBurst; sent <= replies; sent += perBurst) {
            shop.terminal.send(burst);
            QVERIFY(QTest::qWaitFor([&] { return shop.terminal.received().count('\x06') >= sent; }, 10000));
        }
        QVERIFY(QTest::qWaitFor(
            [&] { return shop.workspace->Memo1->blockCount() == TFrmCustomer::TraceLines; }, 5000));
        QTest::qWait(500);
        // Checked again after half a second without new replies: the box must stay at its limit,
        // not just pass through it while filling up.
        QCOMPARE(shop.workspace->Memo1->blockCount(), TFrmCustomer::TraceLines);
        QVERIFY(shop.trace().endsWith(QStringLiteral("STATUS: C")));
        const qint64 grown = MemoryCap::residentInUse() - before;
        qInfo("resident memory grown by %lld KB over %d status replies", grown / 1024, replies);
        // The limit of 24 MB is about 84 bytes for each of the 300,000 replies, so keeping a text
        // block for every line would go beyond it.
        QVERIFY2(grown < 24LL * 1024 * 1024, qPrintable(QString::number(grown)));
    }

    void wrongPortSettingDisablesTheButtons() {
        TerminalShop shop;
        SalesFixture::setSetting(QStringLiteral("Port"), QStringLiteral("LPT1"));
        QVERIFY(shop.open());
        QVERIFY(!shop.workspace->btnReady->isEnabled());
        QVERIFY(!shop.workspace->btnInit->isEnabled());
        // A second activation must not repeat the message, so the list below still holds just one.
        shop.workspace->FormActivate();
        QCOMPARE(shop.prompter->texts(), QStringList{QStringLiteral("포트설정을 정확히 하세요")});
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestTp3700Workflow)
#include "tst_Tp3700Workflow.moc"
