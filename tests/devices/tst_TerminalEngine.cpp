// The TP-3700 engine: the bytes of its commands, the checks that refuse them, and the replies it takes
// from the line however they are chunked.
#include "NotificationLog.h"
#include "Tp3700Simulator.h"
#include "devices/DumyClass.h"
#include "devices/TerminalTexts.h"
#include "platform/CodePage.h"
#include "platform/CommonFunctions.h"
#include "support/TempHome.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// An engine on a simulated terminal's line, its notifications kept by a log.
struct Bench {
    // Members are destroyed in reverse order, so the engine goes first, while its owner, the
    // terminal and the temporary home still exist.
    TempHome home;
    Tp3700Simulator terminal;
    NotificationLog owner;
    TDumyClass engine;

    Bench() {
        QVERIFY2(terminal.isOpen(), "no pseudo-terminal");
        QCOMPARE(engine.PortOpenPath(&owner, terminal.path()), 0);
        engine.SetInitial(TerminalSettings{});
    }
    // Waits until the terminal has received exactly n bytes.
    QByteArray sent(int n) {
        // On a timeout the bytes that did come are returned, so the caller's comparison shows them
        // instead of a bare failure. The result covers everything since the terminal was opened,
        // not just the last command.
        if (!QTest::qWaitFor([&] { return terminal.received().size() >= n; }, 3000))
            return terminal.received();
        // A short extra wait lets surplus bytes arrive, so a command that sends too much fails the
        // comparison as well.
        QTest::qWait(20);
        return terminal.received();
    }
};

// A frame is 02, the body, 03 and a check byte, so it is three bytes longer than its body.
QByteArray frameOf(const QByteArray& body) {
    return Tp3700Simulator::frame(body);
}
} // namespace

// Replies are handed straight to receive(), which leaves the test in control of the chunks, while
// the simulator's received() shows what the engine sent. Notifications are posted events, so they
// reach the log when deliver() runs.
class TestTerminalEngine : public QObject {
    Q_OBJECT
private slots:
    void commandBytes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("bytes");
        // The check byte is the XOR of all bytes before it, the leading 02 included: 02 ^ 4F ^ 03
        // = 4E. The TW-2000 frames leave the 02 out.
        QTest::newRow("CheckTerminal") << "CheckTerminal" << hex("024F034E");
        QTest::newRow("Eject") << "Eject" << hex("02580359");
        QTest::newRow("Buzzer 2") << "Buzzer" << hex("0246320375");
    }
    void commandBytes() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, bytes);
        Bench bench;
        // Any name other than the first two runs Buzzer(2), whose argument travels as the ASCII
        // digit 32 hex.
        const int result = operation == "CheckTerminal" ? bench.engine.CheckTerminal()
                           : operation == "Eject"       ? bench.engine.Eject()
                                                        : bench.engine.Buzzer(2);
        QCOMPARE(result, 0);
        QCOMPARE(bench.sent(bytes.size()), bytes);
    }

    void blankCardReplyIsAcknowledgedAndQueued() {
        Bench bench;
        bench.engine.receive(hex("026A036B"));
        // Never delivered while the engine parses: only the owner's event loop hands it over.
        QVERIFY(bench.owner.taken.isEmpty());
        NotificationLog::deliver();
        // The code of a reply is the ASCII value of its letter: 6A hex is j, which is 106.
        QCOMPARE(bench.owner.codes(), QList<int>{106});
        QCOMPARE(bench.sent(1), hex("06"));
    }

    void cardDataOfTheWrongLengthIsRefused() {
        Bench bench;
        // Card data after the letter is 24 bytes with a 7-digit customer and 26 with a 9-digit
        // one, so 25 bytes fit neither.
        bench.engine.receive(frameOf("r" + QByteArray(25, '1')));
        NotificationLog::deliver();
        QCOMPARE(bench.owner.codes(), QList<int>{101});
        QCOMPARE(bench.owner.taken.at(0).value, int('F'));
        // The frame itself is sound, so it is still acknowledged with 06. The bytes after that are
        // the same as those of Eject().
        QCOMPARE(bench.sent(6), hex("06") + hex("02580359"));
    }

    // The data is two digits, the first being the card type, then five zeros, the customer, two
    // digits of line and eight of sum. The line reported is four less than the one on the card: 09
    // gives 5, 14 gives 10 and 34 gives 30.
    void issuedCardData_data() {
        QTest::addColumn<int>("idMode");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("customer");
        QTest::addColumn<int>("lineNo");
        QTest::addColumn<uint>("sum");
        QTest::newRow("7 digits") << 0
                                  << QByteArray("13"
                                                "00000"
                                                "0000012"
                                                "09"
                                                "00150000")
                                  << 114 << 12u << 5 << 150000u;
        QTest::newRow("9 digits") << 1
                                  << QByteArray("17"
                                                "00000"
                                                "123456789"
                                                "14"
                                                "00000042")
                                  << 114 << 123456789u << 10 << 42u;
        QTest::newRow("card full") << 0
                                   << QByteArray("12"
                                                 "00000"
                                                 "0000012"
                                                 "34"
                                                 "00000007")
                                   << 103 << 12u << 30 << 7u;
        QTest::newRow("unknown card type") << 0
                                           << QByteArray("52"
                                                         "00000"
                                                         "0000012"
                                                         "10"
                                                         "00000007")
                                           << 101 << 0u << 0 << 0u;
    }
    void issuedCardData() {
        QFETCH(int, idMode);
        QFETCH(QByteArray, data);
        QFETCH(int, code);
        QFETCH(uint, customer);
        QFETCH(int, lineNo);
        QFETCH(uint, sum);
        Bench bench;
        // This replaces the settings made by Bench. The first value chooses the width of the
        // customer field, 0 for seven digits and 1 for nine, and so decides where the line and the
        // sum are read.
        bench.engine.SetInitial(TerminalSettings{uint8_t(idMode), 1, 1});
        // A full card is reported under its own letter: g is 103, where r is 114. The data behind
        // both letters has the same layout.
        const char letter = code == 103 ? 'g' : 'r';
        bench.engine.receive(frameOf(QByteArray(1, letter) + data));
        NotificationLog::deliver();
        QCOMPARE(bench.owner.codes(), QList<int>{code});
        const NotificationLog::Taken& n = bench.owner.taken.at(0);
        // An unknown card type is reported as an error with the letter G in value. The card fields
        // are not compared in that case.
        if (code == 101) {
            QCOMPARE(n.value, int('G'));
            return;
        }
        QCOMPARE(n.card.CustomerId, customer);
        QCOMPARE(int(n.card.LineNo), lineNo);
        QCOMPARE(n.card.Sum, sum);
        QCOMPARE(int(n.card.CardType), 1);
    }

    void printLineNumbers_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("lineNo");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("leftHalf");
        QTest::newRow("mode 1, line 6") << 1 << 6 << QByteArray("08") << true;
        QTest::newRow("mode 2, line 6") << 2 << 6 << QByteArray("08") << true;
        QTest::newRow("mode 1, line 9") << 1 << 9 << QByteArray("11") << true;
        QTest::newRow("mode 2, line 9") << 2 << 9 << QByteArray("10") << true;
        QTest::newRow("mode 2, line 10") << 2 << 10 << QByteArray("11") << false;
    }
    void printLineNumbers() {
        QFETCH(int, mode);
        QFETCH(int, lineNo);
        QFETCH(QByteArray, line);
        QFETCH(bool, leftHalf);
        Bench bench;
        bench.engine.SetInitial(TerminalSettings{0, uint8_t(mode), 1});
        bench.engine.Print() = PrintRequest{uint8_t(lineNo), 1500, QStringLiteral("ABC")};
        QCOMPARE(bench.engine.PrintCard(1), 0);
        // PrintCard writes the translated number back into the request, so 6 reads as 8
        // afterwards. LineNo must be set again before the next print, or the shift is applied to
        // an already shifted number.
        QCOMPARE(int(bench.engine.Print().LineNo), line.toInt());
        const QByteArray frame = bench.sent(64);
        // The 64 bytes are 02, the letter P, two digits of line, eight of sum, 50 of text, 03 and
        // the check byte.
        QCOMPARE(frame.size(), 64);
        QCOMPARE(frame.mid(1, 11), "P" + line + "00001500");
        const QByteArray text = frame.mid(12, 50);
        if (mode == 1)
            QCOMPARE(text, QByteArray("ABC").leftJustified(50, ' '));
        else if (leftHalf)
            QCOMPARE(text, QByteArray("ABC").leftJustified(25, ' ') + QByteArray(25, ' '));
        else
            QCOMPARE(text, QByteArray(25, ' ') + QByteArray("ABC").leftJustified(25, ' '));
        QCOMPARE(frame.at(62), char(0x03));
        QCOMPARE(frame.at(63), CardFrame::xorOf(frame.left(63)));
    }

    // 49 ASCII bytes, then Hangul: byte 50 starts a two-byte character.
    void longTextIsCutOnACharacterBoundary() {
        // Each Hangul character takes two bytes in CP949, so the six of them bring the 49 letters
        // to 61 bytes.
        const QString text = QString(49, QLatin1Char('a')) + QStringLiteral("가나다라마바");
        QCOMPARE(CodePage::byteLength(text), 61);
        const QByteArray cut = TDumyClass::printText(text, 50);
        // One byte is left after the 49 letters, too little for a Hangul character. It is filled
        // with ">", so the result is still 50 bytes.
        QCOMPARE(cut, QByteArray(49, 'a') + ">");
        // Byte 50 ends a character: the cut keeps it whole.
        const QString even = QString(48, QLatin1Char('a')) + QStringLiteral("가나다라마바");
        // Here 48 letters and one whole character make exactly 50 bytes, and no ">" is added
        // although text was cut off.
        QCOMPARE(TDumyClass::printText(even, 50),
                 QByteArray(48, 'a') + CodePage::toCp949(QStringLiteral("가")));
    }

    void headingBlockKeepsEveryLineAtItsPlace() {
        // The third line is the hard case: its first 17 bytes and 16 Hangul characters make 49,
        // and the next character would cross byte 50. The empty line checks that the lines after
        // it do not move up.
        const QStringList lines{QStringLiteral("회원번호: 00012"),
                                QStringLiteral("회원성명: 김철수"),
                                QStringLiteral("아주 긴 가게 이름") + QString(40, QChar(u'가')),
                                QString(),
                                QStringLiteral("x"),
                                QString(49, QLatin1Char('='))};
        // Six lines of 50 bytes make a block of 300, with line i starting at byte i * 50. The
        // third line ends at byte 149, which is a space here and not the ">" that printText puts
        // there.
        const QByteArray block = TDumyClass::headingBlock(lines);
        QCOMPARE(block.size(), 300);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(CodePage::fromCp949(block.mid(i * 50, 50)).trimmed(),
                     CodePage::cut(lines.at(i), 50).trimmed());
        // A line cut on a character boundary is padded to its 50 bytes.
        QCOMPARE(block.at(149), ' ');

        Bench bench;
        IssueRequest issue{1, 3, 12, 15000, lines};
        QCOMPARE(bench.engine.IssueCard(issue), 0);
        // The length is made up of 02, 23 bytes of card data, 300 of heading, and 03 with the
        // check byte.
        const QByteArray frame = bench.sent(1 + 23 + 300 + 2);
        QCOMPARE(frame.mid(1, 23), QByteArray("I1300100000120600015000"));
        // The block is built in CP949 but sent in Johab. Both use two bytes for a Hangul
        // character, so every line keeps its place after the conversion.
        QCOMPARE(frame.mid(24, 300), Cp949ToJohab(block));
    }

    // The numeric limits follow from the fields of the frame: one digit of issue, seven of
    // customer and eight of sum. Each row uses the first value that no longer fits, such as
    // 10000000 for the customer.
    void refusedCommandsSendNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("code");
        QTest::newRow("mark card") << "issue type 3" << 72;
        QTest::newRow("unknown card type") << "issue type 2" << 71;
        QTest::newRow("issue digit 10") << "issue digit 10" << 76;
        QTest::newRow("8-digit customer") << "issue customer 10000000" << 66;
        QTest::newRow("sum too large") << "issue sum 100000000" << 69;
        QTest::newRow("print line 5") << "print line 5" << 74;
        QTest::newRow("print mode 3") << "print mode 3" << 65;
        QTest::newRow("print sum too large") << "print sum 100000000" << 69;
        QTest::newRow("print mark card") << "print type 3" << 72;
        QTest::newRow("buzzer 0") << "buzzer 0" << 68;
    }
    void refusedCommandsSendNothing() {
        QFETCH(QString, operation);
        QFETCH(int, code);
        Bench bench;
        // Both requests start out acceptable and each row spoils a single thing, so the code
        // returned can be put down to that one check.
        IssueRequest issue{1, 1, 12, 0, {}};
        bench.engine.Print() = PrintRequest{6, 0, QString()};
        int result = 0;
        if (operation == "issue type 3")
            issue.CardType = 3;
        else if (operation == "issue type 2")
            issue.CardType = 2;
        else if (operation == "issue digit 10")
            issue.IssueDigit = 10;
        else if (operation == "issue customer 10000000")
            issue.CustomerId = 10000000;
        else if (operation == "issue sum 100000000")
            issue.Sum = 100000000;
        if (operation.startsWith("issue")) {
            result = bench.engine.IssueCard(issue);
        } else if (operation == "buzzer 0") {
            result = bench.engine.Buzzer(0);
        } else {
            if (operation == "print line 5")
                bench.engine.Print().LineNo = 5;
            else if (operation == "print mode 3")
                bench.engine.SetInitial(TerminalSettings{0, 3, 1});
            else if (operation == "print sum 100000000")
                bench.engine.Print().Sum = 100000000;
            // The card type is an argument of PrintCard and not part of the print request, so this
            // row is applied at the call.
            result = bench.engine.PrintCard(operation == "print type 3" ? 3 : 1);
        }
        QCOMPARE(result, code);
        QCOMPARE(int(bench.engine.Print().LineNo), operation == "print line 5" ? 5 : 6);
        // There is no event to wait for when nothing is to be sent, so the test gives stray bytes
        // 120 ms to show up.
        QTest::qWait(120);
        QCOMPARE(bench.terminal.received(), QByteArray());
    }

    // Codes from 65 on are the ASCII values of letters. A code without a text of its own is shown
    // as its letter, so 76 gives L.
    void resultTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok") << 0 << "-> OK!!";
        QTest::newRow("failed") << -1 << "-> FAILED!!";
        QTest::newRow("A") << 65 << "-> NOT INITIALIZE";
        QTest::newRow("K") << 75 << "-> PORT RANGE( 1 ~ )";
        QTest::newRow("L") << 76 << "-> L";
    }
    void resultTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(TerminalTexts::result(code), text);
    }

    // The identity reply (9 bytes) in every possible chunking: one notification, the same each time.
    void everySplitOfAReply() {
        NotificationLog owner;
        TDumyClass engine;
        engine.PortOpenPath(&owner, QString()); // no line: only the parsing is tried
        const QByteArray reply = frameOf("i01001");
        // Nine bytes have eight places between them where a chunk can end, which makes 256 ways to
        // split the reply.
        const int cuts = int(reply.size()) - 1;
        // Bit i of the mask means a cut after byte i. Mask 5 has bits 0 and 2 set and gives chunks
        // of 1, 2 and 6 bytes. The same engine takes all the splits, so bytes left over from one
        // would spoil the next.
        for (int mask = 0; mask < (1 << cuts); ++mask) {
            qsizetype from = 0;
            for (int i = 0; i < cuts; ++i)
                if (mask & (1 << i)) {
                    engine.receive(reply.mid(from, i + 1 - from));
                    from = i + 1;
                }
            // The last byte has no cut after it, so there is always a rest to send, and mask 0
            // sends the whole reply here.
            engine.receive(reply.mid(from));
        }
        // The notifications of all 256 rounds wait in the queue until this call, then arrive in
        // order.
        NotificationLog::deliver();
        QCOMPARE(owner.taken.size(), 1 << cuts);
        for (const NotificationLog::Taken& n : owner.taken)
            QVERIFY(n.code == 105 && n.value == 1001);
    }

    void chunksWithSeveralRepliesNoiseAndCorruption_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("dropped");
        const QByteArray blank = frameOf("j");
        const QByteArray status = frameOf("oW");
        QByteArray corrupt = frameOf("r12"
                                     "00000"
                                     "0000012"
                                     "10"
                                     "00000007");
        // One flipped bit in the check byte is enough to make the frame wrong while its body stays
        // well formed.
        corrupt[corrupt.size() - 1] = char(corrupt.back() ^ 0x01);
        QTest::newRow("two replies in one chunk")
            << QList<QByteArray>{blank + status} << QList<int>{106, 111} << 0;
        // The first chunk ends two bytes into the five of the second reply, so the engine has to
        // keep them until the rest comes.
        QTest::newRow("a reply and the start of the next")
            << QList<QByteArray>{blank + status.left(2), status.mid(2)} << QList<int>{106, 111} << 0;
        // Bytes outside a frame are skipped without a notification, and they do not count as a
        // dropped frame.
        QTest::newRow("noise before the STX")
            << QList<QByteArray>{"\x30\x31\xff" + blank} << QList<int>{106} << 0;
        QTest::newRow("ACK and 0x0F between replies")
            << QList<QByteArray>{"\x06" + blank + "\x0f\x06" + status} << QList<int>{106, 111} << 0;
        // A frame with a wrong check byte counts as dropped and is not reported to the owner, and
        // the sound frame behind it is still taken.
        QTest::newRow("corrupted BCC") << QList<QByteArray>{corrupt} << QList<int>{} << 1;
        QTest::newRow("corrupted then sound") << QList<QByteArray>{corrupt + blank} << QList<int>{106} << 1;
        // After the 02 no 03 ever comes, so the engine must give the text up by itself, or the
        // sound reply behind it would be swallowed. The dropped count stays 0, since no complete
        // frame failed its check.
        QTest::newRow("endless chatter is dropped")
            << QList<QByteArray>{"\x02" + QByteArray(5000, 'z'), blank} << QList<int>{106} << 0;
        // 2,000 replies in one chunk, far more than the receive buffer holds: every one is taken.
        QTest::newRow("a burst longer than the buffer")
            << QList<QByteArray>{blank.repeated(1000) + status.repeated(1000)}
            << QList<int>(1000, 106) + QList<int>(1000, 111) << 0;
        // An unfinished reply within a long burst is dropped, the frames around it are not.
        QTest::newRow("chatter inside a long burst")
            << QList<QByteArray>{blank.repeated(900) + "\x02" + QByteArray(5000, 'z') + status.repeated(900)}
            << QList<int>(900, 106) + QList<int>(900, 111) << 0;
    }
    void chunksWithSeveralRepliesNoiseAndCorruption() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<int>, codes);
        QFETCH(int, dropped);
        NotificationLog owner;
        TDumyClass engine;
        engine.PortOpenPath(&owner, QString());
        // The spy has to be connected before the first chunk, because the signal is not replayed
        // for a later listener.
        QSignalSpy drops(&engine, &TDumyClass::frameDropped);
        for (const QByteArray& chunk : chunks)
            engine.receive(chunk);
        NotificationLog::deliver();
        QCOMPARE(owner.codes(), codes);
        QCOMPARE(drops.size(), dropped);
    }

    void aNewCommandDiscardsAPartialReply() {
        Bench bench;
        const QByteArray reply = frameOf("oW");
        bench.engine.receive(reply.left(3));
        // The command comes after three of the reply's five bytes. The remaining 03 and check byte
        // then have no 02 in front of them and are skipped as noise, so 111 is missing from the
        // codes and just the later 106 arrives.
        bench.engine.CheckTerminal();
        bench.engine.receive(reply.mid(3));
        bench.engine.receive(frameOf("j"));
        NotificationLog::deliver();
        QCOMPARE(bench.owner.codes(), QList<int>{106});
    }

    // "W" completes what was sent last: an issue, a print, or nothing.
    void completionFollowsTheLastCommand() {
        Bench bench;
        QCOMPARE(bench.engine.IssueCard(IssueRequest{1, 4, 12, 300, {}}), 0);
        // The same reply bytes are used three times in this test. What they are reported as
        // depends on the command before them: 116 after an issue, 117 after a print.
        bench.engine.receive(frameOf("oW"));
        bench.engine.Print() = PrintRequest{6, 300, QStringLiteral("x")};
        QCOMPARE(bench.engine.PrintCard(1), 0);
        bench.engine.receive(frameOf("oW"));
        // The reply before this one has used up the print, so a further W completes nothing and is
        // reported as a plain status, 111.
        bench.engine.receive(frameOf("oW"));
        NotificationLog::deliver();
        QCOMPARE(bench.owner.codes(), (QList<int>{116, 117, 111}));
        // The notification carries the request it completes, even though a print was sent before
        // the queue was delivered.
        QCOMPARE(int(bench.owner.taken.at(0).issue.IssueDigit), 4);
        // The print comes back with the line as it was sent, 8, and not the 6 that was asked for.
        QCOMPARE(int(bench.owner.taken.at(1).print.LineNo), 8);
    }
};

QTEST_MAIN(TestTerminalEngine)
#include "tst_TerminalEngine.moc"
