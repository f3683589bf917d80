#include "messaging/MailMessage.h"
#include "messaging/SmtpSlots.h"
#include "messaging/screens/FrmEmail.h"
#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"
#include "support/Heartbeat.h"
#include "support/ShopFixture.h"
#include "support/Shots.h"
#include "support/SilentServer.h"
#include "support/SmtpFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest>

namespace {
void typeInto(QWidget* box, const QString& text) {
    QVERIFY(Typing::showActiveWindowOf(box));
    Typing::clickInto(box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    ShopFixture::typeText(Typing::focused(), text);
}

void page(TFrmEmail& w, int index) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    QTabBar* bar = w.PageControl->tabBar();
    QVERIFY(Typing::click(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center()));
}

QStringList linesOf(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// Fills the account page and the message as a person types them.
void writeMail(TFrmEmail& w, const QString& server) {
    page(w, 3);
    typeInto(w.edtServer, server);
    typeInto(w.edtUser, SmtpFixture::user());
    typeInto(w.edtPassword, SmtpFixture::password());
    typeInto(w.edtSenderName, QStringLiteral("누빅펫샵"));
    typeInto(w.edtSenderMail, QStringLiteral("shop@nuvik.test"));
    typeInto(w.edtSubject, QStringLiteral("5월 미용 할인 안내"));
    typeInto(w.memBody, QStringLiteral("<b>안녕하세요</b> 누빅펫샵입니다."));
}

QStringList addresses(int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("guest%1@nuvik.test").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// The decoded value of a header of a received message.
QString header(const QByteArray& message, const QByteArray& name) {
    const qsizetype end = message.indexOf("\r\n\r\n");
    QString value;
    bool in = false;
    for (const QByteArray& line : message.left(end).split('\n')) {
        const QByteArray l = line.trimmed();
        if (line.startsWith(name + ":")) {
            in = true;
            value += QString::fromUtf8(l.mid(name.size() + 1).trimmed());
        } else if (in && (line.startsWith(' ') || line.startsWith('\t'))) {
            value += QString::fromUtf8(l);
        } else {
            in = false;
        }
    }
    QString decoded;
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    qsizetype at = 0;
    for (auto m = word.globalMatch(value); m.hasNext();) {
        const auto match = m.next();
        decoded += value.mid(at, match.capturedStart() - at).trimmed();
        decoded += QString::fromUtf8(QByteArray::fromBase64(match.captured(1).toLatin1()));
        at = match.capturedEnd();
    }
    return decoded + value.mid(at);
}
} // namespace

class TestEmail : public QObject {
    Q_OBJECT
private slots:
    // Twelve addresses through five slots to a local server with STARTTLS and login: a blank first line is
    // skipped, a refused recipient is listed as failed, the others arrive as UTF-8 with encoded headers,
    // the log keeps the last 202 lines and shows no credentials, and the end message counts both.
    void twelveAddresses() {
        ShopFixture f;
        SmtpFixture smtp(SmtpFixture::Mode::StartTls, {QStringLiteral("guest07@nuvik.test")});
        QVERIFY(smtp.running());
        TFrmEmail w;
        w.setAddresses(QStringList{QString()} + addresses(12));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("전체발송예정: 13"));
        QVERIFY(Typing::showActive(&w));
        writeMail(w, smtp.server());
        QVERIFY(Typing::click(w.btnSend, Qt::LeftButton));
        QVERIFY(w.sending());
        QVERIFY(!w.btnSend->isEnabled());
        QCOMPARE(w.lvSlots->topLevelItemCount(), 5);
        QCOMPARE(w.lvSlots->topLevelItem(0)->text(0), QStringLiteral("guest01@nuvik.test"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending(), 60000);
        QCOMPARE(f.prompter->lastText(),
                 QStringLiteral("메일 발송을 마쳤습니다.\r보낸 메일: 11건, 보내지 못한 메일: 1건"));
        QVERIFY(w.btnSend->isEnabled());
        QStringList expected = addresses(12);
        expected.removeAll(QStringLiteral("guest07@nuvik.test"));
        QStringList sent = linesOf(w.memSent);
        sent.sort();
        QCOMPARE(sent, expected);
        QCOMPARE(smtp.received(), expected);
        QCOMPARE(linesOf(w.memFailed).size(), 1);
        QVERIFY2(linesOf(w.memFailed).value(0).startsWith(QStringLiteral("guest07@nuvik.test[550-")),
                 qPrintable(w.memFailed->toPlainText()));
        QCOMPARE(w.memPending->toPlainText().trimmed(), QString());

        const QByteArray mail = smtp.message(QStringLiteral("guest03@nuvik.test"));
        QCOMPARE(header(mail, "Subject"), QStringLiteral("5월 미용 할인 안내"));
        QCOMPARE(header(mail, "From"), QStringLiteral("누빅펫샵 <shop@nuvik.test>"));
        QCOMPARE(header(mail, "To"), QStringLiteral("<guest03@nuvik.test>"));
        QVERIFY(mail.contains("Content-Type: text/html; charset=UTF-8"));
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(mail.mid(mail.indexOf("\r\n\r\n") + 4))),
                 QStringLiteral("<b>안녕하세요</b> 누빅펫샵입니다."));
        QVERIFY(mail.startsWith("X-Envelope-From: shop@nuvik.test"));

        page(w, 2);
        Shots::take(w, QStringLiteral("email"));
        QCOMPARE(w.memLog->document()->blockCount(), TFrmEmail::LogLines);
        QVERIFY(w.memLog->document()->lastBlock().text().endsWith(QStringLiteral("Email Send.......")) ||
                w.memLog->document()->lastBlock().text().contains(QStringLiteral("< 221")));
        const QString log = w.memLog->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("> AUTH")), qPrintable(log.right(3000)));
        QVERIFY(!log.contains(SmtpFixture::password()));
        QVERIFY(!log.contains(QString::fromLatin1(SmtpFixture::password().toUtf8().toBase64())));
        const QByteArray plain = QByteArray(1, '\0') + SmtpFixture::user().toUtf8() + QByteArray(1, '\0') +
                                 SmtpFixture::password().toUtf8();
        QVERIFY(!log.contains(QString::fromLatin1(plain.toBase64())));
    }

    // A server that offers no TLS gets no login and no mail: every address fails, none is claimed sent.
    void serverWithoutTlsRefused() {
        ShopFixture f;
        SmtpFixture smtp(SmtpFixture::Mode::Plain);
        QVERIFY(smtp.running());
        TFrmEmail w;
        w.setAddresses(addresses(2));
        QVERIFY(Typing::showActive(&w));
        writeMail(w, smtp.server());
        QVERIFY(Typing::click(w.btnSend, Qt::LeftButton));
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending(), 30000);
        QCOMPARE(f.prompter->lastText(),
                 QStringLiteral("메일 발송을 마쳤습니다.\r보낸 메일: 0건, 보내지 못한 메일: 2건"));
        QVERIFY2(linesOf(w.memFailed).value(0).startsWith(QStringLiteral("guest01@nuvik.test[64-")),
                 qPrintable(w.memFailed->toPlainText()));
        QVERIFY(smtp.received().isEmpty());
        QVERIFY(!w.memLog->toPlainText().contains(QStringLiteral("> AUTH")));
    }

    // A server that drops every connection: the address is tried three more times, then listed as failed.
    void passingFaultsRetriedThreeTimes() {
        ShopFixture f;
        SilentServer dropper(SilentServer::Mode::Drop);
        TFrmEmail w;
        w.setAddresses(addresses(1));
        QVERIFY(Typing::showActive(&w));
        writeMail(w, dropper.address());
        QVERIFY(Typing::click(w.btnSend, Qt::LeftButton));
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending(), 30000);
        QCOMPARE(dropper.connections(), 4);
        QVERIFY2(linesOf(w.memFailed).value(0).startsWith(QStringLiteral("guest01@nuvik.test[100")),
                 qPrintable(w.memFailed->toPlainText()));
        QCOMPARE(f.prompter->lastText(),
                 QStringLiteral("메일 발송을 마쳤습니다.\r보낸 메일: 0건, 보내지 못한 메일: 1건"));
    }

    // A server that takes the connections and never greets: the window answers all along, and "중지" ends
    // the slots at once; their addresses go back to the pending list, and a second "발송" takes them again.
    void stopPutsAddressesBack() {
        ShopFixture f;
        SilentServer silent(SilentServer::Mode::Hold); // takes the connection and never answers
        TFrmEmail w;
        w.setAddresses(addresses(7));
        QVERIFY(Typing::showActive(&w));
        writeMail(w, silent.address());
        for (int run = 1; run <= 2; ++run) {
            Heartbeat beat;
            QVERIFY(Typing::click(w.btnSend, Qt::LeftButton));
            QCOMPARE(linesOf(w.memPending), addresses(7).mid(5));
            QTest::qWait(2200);
            QVERIFY(w.sending());
            QCOMPARE(silent.connections(), 5 * run);
            QVERIFY(w.lvSlots->topLevelItem(4)->text(3).toInt() >= 1); // the tick goes on
            QVERIFY2(beat.ticks() >= 60, qPrintable(QString::number(beat.ticks())));
            QVERIFY2(beat.longestGapMs() < 500, qPrintable(QString::number(beat.longestGapMs())));
            QElapsedTimer took;
            took.start();
            QVERIFY(Typing::click(w.btnStop, Qt::LeftButton));
            QVERIFY(!w.sending());
            QVERIFY2(took.elapsed() < 500, qPrintable(QString::number(took.elapsed())));
            QCOMPARE(f.prompter->lastText(),
                     QStringLiteral("발송을 중지하였습니다.\r보낸 메일: 0건, 보내지 못한 메일: 0건"));
            QCOMPARE(linesOf(w.memPending), addresses(7));
            QCOMPARE(w.lvSlots->topLevelItem(0)->text(1), QString());
            QVERIFY(w.btnSend->isEnabled());
        }
        QTest::qWait(300);
        QVERIFY(linesOf(w.memFailed).isEmpty()); // nothing of the stopped runs comes back later
        QCOMPARE(w.lvSlots->topLevelItem(0)->text(0), QString());
    }

    // A server that never greets, or greets and then never answers, is given up after the time-out and
    // tried again like any passing fault; the window answers all the while.
    void silentServerTimesOut_data() {
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<int>("connectSeconds");
        QTest::addColumn<int>("replySeconds");
        QTest::newRow("never greets") << QByteArray() << 1 << 30;
        QTest::newRow("greets, then silent") << QByteArray("220 mail.nuvik.test ESMTP\r\n") << 30 << 1;
    }
    void silentServerTimesOut() {
        QFETCH(QByteArray, greeting);
        QFETCH(int, connectSeconds);
        QFETCH(int, replySeconds);
        ShopFixture f;
        SilentServer silent(SilentServer::Mode::Hold, greeting);
        TFrmEmail w;
        w.findChild<SmtpSlots*>()->setTimeouts({connectSeconds, replySeconds, 200});
        w.setAddresses(addresses(1));
        QVERIFY(Typing::showActive(&w));
        writeMail(w, silent.address());
        Heartbeat beat;
        QElapsedTimer took;
        took.start();
        QVERIFY(Typing::click(w.btnSend, Qt::LeftButton));
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending(), 20000);
        QVERIFY2(took.elapsed() >= 4000, qPrintable(QString::number(took.elapsed()))); // four tries
        QCOMPARE(silent.connections(), 1 + SmtpSlots::Retries);
        QVERIFY2(linesOf(w.memFailed).value(0).startsWith(QStringLiteral("guest01@nuvik.test[10028-")),
                 qPrintable(w.memFailed->toPlainText()));
        QVERIFY2(beat.longestGapMs() < 500, qPrintable(QString::number(beat.longestGapMs())));
    }

    // What is refused before anything is sent, with its message.
    void refusedBeforeSending_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no server") << "edtServer" << QString() << QStringLiteral("SMTP 계정을 입력하세요.");
        QTest::newRow("no password") << "edtPassword" << QString()
                                     << QStringLiteral("SMTP 계정을 입력하세요.");
        QTest::newRow("no sender") << "edtSenderName" << QString()
                                   << QStringLiteral("보내는 사람 메일 정보를 입력하세요.");
        QTest::newRow("subject with a header")
            << "edtSubject" << QStringLiteral("할인\r\nBcc: all@else.test")
            << QStringLiteral("메일 제목, 보낸 사람과 보낸 메일에는 줄바꿈을 넣을 수 없습니다.");
        QTest::newRow("sender name with a line break")
            << "edtSenderName" << QStringLiteral("샵\nX: y")
            << QStringLiteral("메일 제목, 보낸 사람과 보낸 메일에는 줄바꿈을 넣을 수 없습니다.");
        QTest::newRow("sender address")
            << "edtSenderMail" << QStringLiteral("shop@a.test>\rRCPT TO:<x@y")
            << QStringLiteral("메일 제목, 보낸 사람과 보낸 메일에는 줄바꿈을 넣을 수 없습니다.");
        QTest::newRow("missing attachment")
            << "memAttach" << QStringLiteral("/nonexistent/price.pdf")
            << QStringLiteral("첨부 파일을 읽을 수 없습니다.\r/nonexistent/price.pdf");
    }
    void refusedBeforeSending() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        ShopFixture f;
        TFrmEmail w;
        w.setAddresses(addresses(2));
        QVERIFY(Typing::showActive(&w));
        writeMail(w, QStringLiteral("127.0.0.1:1"));
        QWidget* box = w.findChild<QWidget*>(field);
        QVERIFY(box);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(value); // a line break cannot be typed; it comes from a paste or another program
        else
            static_cast<QPlainTextEdit*>(box)->setPlainText(value);
        QVERIFY(Typing::click(w.btnSend, Qt::LeftButton));
        QCOMPARE(f.prompter->lastText(), message);
        QVERIFY(!w.sending());
        QCOMPARE(linesOf(w.memPending), addresses(2));
    }

    // The four settings are written on close and read when the window opens again; never the password.
    void settingsRemembered() {
        ShopFixture f;
        {
            TFrmEmail w;
            QVERIFY(Typing::showActive(&w));
            writeMail(w, QStringLiteral("mail.nuvik.test:587"));
            QVERIFY(Typing::click(w.btnClose, Qt::LeftButton));
        }
        IniFile ini(DatabaseSetup::iniPath());
        QCOMPARE(ini.value(QStringLiteral("SMTP"), QStringLiteral("0")),
                 QStringLiteral("mail.nuvik.test:587"));
        QCOMPARE(ini.value(QStringLiteral("HEADER"), QStringLiteral("0")), QStringLiteral("누빅펫샵"));
        QFile file(DatabaseSetup::iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(SmtpFixture::password().toUtf8()));
        TFrmEmail again;
        QVERIFY(Typing::showActive(&again));
        QCOMPARE(again.edtServer->text(), QStringLiteral("mail.nuvik.test:587"));
        QCOMPARE(again.edtUser->text(), SmtpFixture::user());
        QCOMPARE(again.edtSenderName->text(), QStringLiteral("누빅펫샵"));
        QCOMPARE(again.edtSenderMail->text(), QStringLiteral("shop@nuvik.test"));
        QCOMPARE(again.edtPassword->text(), QString());
        QVERIFY(!again.btnSend->isEnabled()); // no addresses
    }

    // A text body with an attachment: multipart, the file's bytes back from base64, its name encoded.
    void textWithAttachment() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("가격표.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("price list\n");
        file.close();
        MailMessage m;
        m.senderName = QStringLiteral("샵");
        m.senderAddress = QStringLiteral("shop@nuvik.test");
        m.subject = QString(40, u'가');
        m.body = QStringLiteral("본문");
        m.html = false;
        m.attachments = {path, QString()};
        QString error;
        QVERIFY(m.loadAttachments(&error));
        const QByteArray bytes =
            m.render(QStringLiteral("a@b.test"), QDateTime(QDate(2024, 5, 17), QTime(10, 30), Qt::UTC));
        QVERIFY(bytes.contains("Date: Fri, 17 May 2024 10:30:00 +0000\r\n"));
        QCOMPARE(header(bytes, "Subject"), QString(40, u'가'));
        for (const QByteArray& line : bytes.split('\n'))
            QVERIFY2(line.size() <= 78, line.constData());
        QVERIFY(bytes.contains("Content-Type: multipart/mixed;"));
        QVERIFY(bytes.contains("Content-Type: text/plain; charset=UTF-8"));
        QVERIFY(bytes.contains("filename*=UTF-8''%EA%B0%80%EA%B2%A9%ED%91%9C.txt"));
        QVERIFY(bytes.contains(QByteArray("price list\n").toBase64()));
        QVERIFY(!MailMessage::isAddress(QStringLiteral("a@b.test\r\nRCPT TO:<c@d>")));
        QVERIFY(!MailMessage::isAddress(QStringLiteral("nobody")));
        QVERIFY(MailMessage::isAddress(QStringLiteral("first.last+tag@shop.co.kr")));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestEmail)
#include "tst_Email.moc"
