// An e-mail marked "광고" in the mail window, to a local SMTP server: only the customers who consented to
// e-mail advertising receive it, its subject starts with "(광고)", its text names the shop and carries the
// opt-out line; at night it is not sent at all.
#include "messaging/AdvertRules.h"
#include "messaging/MessageConsent.h"
#include "messaging/screens/FrmEmail.h"
#include "platform/Clock.h"
#include "support/ShopFixture.h"
#include "support/SmtpFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
void typeInto(QWidget* box, const QString& text) {
    QVERIFY(Typing::showActiveWindowOf(box));
    Typing::clickInto(box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    ShopFixture::typeText(Typing::focused(), text);
}
// The account on its page, the sender, the subject "미용 할인" and the text typed into the window.
void typeMail(TFrmEmail& w, const SmtpFixture& smtp, const QString& body) {
    QTabBar* bar = w.PageControl->tabBar();
    QVERIFY(Typing::click(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center()));
    typeInto(w.edtServer, smtp.server());
    typeInto(w.edtUser, SmtpFixture::user());
    typeInto(w.edtPassword, SmtpFixture::password());
    typeInto(w.edtSenderName, QStringLiteral("누빅펫샵"));
    typeInto(w.edtSenderMail, QStringLiteral("shop@nuvik.test"));
    typeInto(w.edtSubject, QStringLiteral("미용 할인"));
    typeInto(w.memBody, body);
}
const QString OptOut = QStringLiteral("무료수신거부 080-123-4567");

// The shop: three customers with addresses, the first two consenting to e-mail advertising, the second
// one also to SMS; 누빅펫샵 with its opt-out line.
void fill() {
    ShopFixture::insert(QStringLiteral("User"), {{"Sangho", "누빅펫샵"}});
    for (int i = 1; i <= 3; ++i)
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", QStringLiteral("0000%1").arg(i)},
                             {"Name", QStringLiteral("고객%1").arg(i)},
                             {"Email", QStringLiteral("guest%1@nuvik.test").arg(i)}});
    MessageConsent::set(QStringLiteral("00001"), {false, QString(), true, QStringLiteral("2024-01-02")});
    MessageConsent::set(QStringLiteral("00002"),
                        {true, QStringLiteral("2024-01-02"), true, QStringLiteral("2024-01-02")});
    MessageConsent::set(QStringLiteral("00003"), {true, QStringLiteral("2024-01-02"), false, QString()});
    MessageConsent::setOptOutLine(OptOut);
}
} // namespace

class TestAdvertMail : public QObject {
    Q_OBJECT
private slots:
    void advertisement_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QStringList>("received");
        QTest::newRow("10:30") << QTime(10, 30) << QStringList{"guest1@nuvik.test", "guest2@nuvik.test"};
        QTest::newRow("21:00") << QTime(21, 0) << QStringList();
    }
    void advertisement() {
        QFETCH(QTime, now);
        QFETCH(QStringList, received);
        ShopFixture f;
        fill();
        Clock::setNow(QDateTime(QDate(2024, 5, 17), now));
        SmtpFixture smtp(SmtpFixture::Mode::StartTls);
        QVERIFY(smtp.running());
        TFrmEmail w;
        w.setAddresses(
            {"guest1@nuvik.test", "guest2@nuvik.test", "guest3@nuvik.test", "stranger@nuvik.test"});
        QVERIFY(Typing::showActive(&w));
        typeMail(w, smtp, QStringLiteral("이번 주 미용 20% 할인"));
        w.cbMailKind->setFocus();
        Typing::press(Qt::Key_Down);
        QCOMPARE(w.cbMailKind->currentText(), QStringLiteral("광고"));
        QVERIFY(Typing::click(w.btnSend));
        if (received.isEmpty()) {
            QCOMPARE(f.prompter->texts(), QStringList{QString::fromUtf8(AdvertRules::NightRefusal)});
            QVERIFY(!w.sending());
            QVERIFY(smtp.received().isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending(), 60000);
        QStringList got = smtp.received();
        got.sort();
        QCOMPARE(got, received);
        const QByteArray mail = smtp.message(QStringLiteral("guest2@nuvik.test"));
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(mail.mid(mail.indexOf("\r\n\r\n") + 4))),
                 QStringLiteral("(광고)누빅펫샵<br>\n이번 주 미용 20% 할인<br>\n") + OptOut);
        const qsizetype subject = mail.indexOf("Subject: =?UTF-8?B?") + 19;
        QCOMPARE(QString::fromUtf8(
                     QByteArray::fromBase64(mail.mid(subject, mail.indexOf("?=", subject) - subject))),
                 QStringLiteral("(광고)미용 할인"));
    }

    // The opt-out line is typed in the mail window too: without it an advertisement is refused and nothing
    // sent; typed, it goes out with the mail and is the one the SMS page offers next.
    void optOutLineTypedInTheMailWindow() {
        ShopFixture f;
        fill();
        MessageConsent::setOptOutLine(QString());
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        SmtpFixture smtp(SmtpFixture::Mode::StartTls);
        QVERIFY(smtp.running());
        TFrmEmail w;
        w.setAddresses({"guest2@nuvik.test"});
        QVERIFY(Typing::showActive(&w));
        QVERIFY(w.edtOptOut->text().isEmpty());
        typeMail(w, smtp, QStringLiteral("할인"));
        w.cbMailKind->setFocus();
        Typing::press(Qt::Key_Down);
        QVERIFY(Typing::click(w.btnSend));
        QCOMPARE(f.prompter->texts(), QStringList{QString::fromUtf8(AdvertRules::NoOptOut)});
        QVERIFY(!w.sending());
        QVERIFY(smtp.received().isEmpty());
        QVERIFY(MessageConsent::optOutLine().isEmpty());

        const QString typed = QStringLiteral("무료수신거부 080-999-0000");
        typeInto(w.edtOptOut, typed);
        QVERIFY(Typing::click(w.btnSend));
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending(), 60000);
        QCOMPARE(smtp.received(), QStringList{"guest2@nuvik.test"});
        const QByteArray mail = smtp.message(QStringLiteral("guest2@nuvik.test"));
        QVERIFY(QString::fromUtf8(QByteArray::fromBase64(mail.mid(mail.indexOf("\r\n\r\n") + 4)))
                    .endsWith(typed));
        QCOMPARE(MessageConsent::optOutLine(), typed);
        TFrmEmail next;
        QCOMPARE(next.edtOptOut->text(), typed);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAdvertMail)
#include "tst_AdvertMail.moc"
