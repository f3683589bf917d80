// Advertising by SMS and e-mail as the law asks: the "(광고)" start, the shop's name, the opt-out line,
// consent per channel, and no advertisement sent (nor scheduled) between 21:00 and 08:00; information
// goes to everyone.
#include "messaging/AdvertRules.h"
#include "messaging/MessageConsent.h"
#include "support/DatabaseFixture.h"

#include <QtTest>

namespace {
using Kind = AdvertRules::Kind;
using Channel = AdvertRules::Channel;
// Both texts are non-blank, so a table row that swaps one of them for a blank reaches the refusal
// tied to that text and no other.
const QString Shop = QStringLiteral("누빅펫샵");
const QString OptOut = QStringLiteral("무료수신거부 080-123-4567");
} // namespace

class TestAdvertRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot of the same name once for each row filled in here. Kind travels as an
    // int column and is cast back in the test, so the enum needs no meta-type declaration. The
    // values of a row must keep the order and the types of the columns.
    void compose_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("advertisement") << int(Kind::Advertising) << "봄맞이 미용 20% 할인"
                                       << "(광고)누빅펫샵\n봄맞이 미용 20% 할인\n무료수신거부 080-123-4567";
        // The typed mark and the blank after it come off before the heading is built: "(광고) 사료 할인"
        // leaves "사료 할인", which then stands on its own line below the mark and the shop's name.
        QTest::newRow("already marked is not marked twice")
            << int(Kind::Advertising) << "(광고) 사료 할인"
            << "(광고)누빅펫샵\n사료 할인\n무료수신거부 080-123-4567";
        QTest::newRow("information as typed") << int(Kind::Information) << "보리 종합백신 접종일입니다"
                                              << "보리 종합백신 접종일입니다";
    }
    void compose() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AdvertRules::compose(Kind(kind), text, Shop, OptOut), expected);
    }

    // The moment is the sending's, or the schedule's when one is chosen: the same rule for both.
    void night_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("sendAt");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("optOut");
        QTest::addColumn<QString>("expected");
        const QDate day(2026, 11, 20);
        const int ad = int(Kind::Advertising), info = int(Kind::Information);
        const QString night = QString::fromUtf8(AdvertRules::NightRefusal);
        // The closed span includes its start and leaves out its end: 20:59 passes, 21:00 and 07:59
        // are refused, 08:00 passes. Because the span crosses midnight, a single check for a time
        // between a lower and an upper bound cannot express it.
        QTest::newRow("20:59 advertisement") << ad << QDateTime(day, QTime(20, 59)) << Shop << OptOut << "";
        QTest::newRow("21:00 advertisement") << ad << QDateTime(day, QTime(21, 0)) << Shop << OptOut << night;
        QTest::newRow("07:59 advertisement") << ad << QDateTime(day, QTime(7, 59)) << Shop << OptOut << night;
        QTest::newRow("08:00 advertisement") << ad << QDateTime(day, QTime(8, 0)) << Shop << OptOut << "";
        // The time of day decides even when the schedule falls on the following date: 00:30 is
        // still night.
        QTest::newRow("midnight schedule")
            << ad << QDateTime(day.addDays(1), QTime(0, 30)) << Shop << OptOut << night;
        QTest::newRow("21:00 information") << info << QDateTime(day, QTime(21, 0)) << Shop << OptOut << "";
        // Two things that would stop an advertisement, the hour and the empty opt-out line, leave
        // information untouched.
        QTest::newRow("07:59 information, no opt-out") << info << QDateTime(day, QTime(7, 59)) << Shop << ""
                                                       << "";
        // A lone blank counts as no opt-out line. This row and the next use 10:00, so the night
        // rule cannot be what refuses them. No advertisement row breaks two rules at once, so the
        // order of the checks is not fixed by this table.
        QTest::newRow("no opt-out line")
            << ad << QDateTime(day, QTime(10, 0)) << Shop << " " << QString::fromUtf8(AdvertRules::NoOptOut);
        QTest::newRow("no shop name") << ad << QDateTime(day, QTime(10, 0)) << "" << OptOut
                                      << QString::fromUtf8(AdvertRules::NoShopName);
    }
    void night() {
        QFETCH(int, kind);
        QFETCH(QDateTime, sendAt);
        QFETCH(QString, shop);
        QFETCH(QString, optOut);
        QFETCH(QString, expected);
        // An empty answer means the sending may go ahead; otherwise the answer is the reason as
        // text.
        QCOMPARE(AdvertRules::refusal(Kind(kind), sendAt, shop, optOut), expected);
    }

    void consent_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("sms");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<bool>("receives");
        const int ad = int(Kind::Advertising), info = int(Kind::Information);
        const int sms = int(Channel::Sms), mail = int(Channel::Mail);
        QTest::newRow("advert SMS, consented to SMS") << ad << sms << true << false << true;
        // Consent to SMS does not carry over to mail; the next row shows mail standing on its own
        // flag.
        QTest::newRow("advert mail, consented to SMS only") << ad << mail << true << false << false;
        QTest::newRow("advert mail, consented to mail") << ad << mail << false << true << true;
        QTest::newRow("advert SMS, no consent") << ad << sms << false << false << false;
        QTest::newRow("information, no consent") << info << sms << false << false << true;
        QTest::newRow("information mail, no consent") << info << mail << false << false << true;
    }
    void consent() {
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(bool, sms);
        QFETCH(bool, mail);
        QFETCH(bool, receives);
        // Both dates are left empty, so the answer has to come from the two flags alone.
        QCOMPARE(AdvertRules::mayReceive(Kind(kind), Channel(channel), {sms, QString(), mail, QString()}),
                 receives);
    }

    void consentIsStoredWithItsDate() {
        DatabaseFixture db;
        // A new customer has consented to nothing.
        AdvertRules::Consent none = MessageConsent::of(QStringLiteral("00012"));
        QVERIFY(!none.sms && !none.mail && none.smsDate.isEmpty());

        MessageConsent::set(QStringLiteral("00012"),
                            {true, QStringLiteral("2026-11-01"), false, QStringLiteral("2026-11-01")});
        AdvertRules::Consent c = MessageConsent::of(QStringLiteral("00012"));
        QVERIFY(c.sms);
        QCOMPARE(c.smsDate, QStringLiteral("2026-11-01"));
        QVERIFY(!c.mail);
        QCOMPARE(c.mailDate, QString()); // no consent, no date
        // Counting the rows here gives the base for the second count below, after the same
        // customer is stored again.
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"AdConsent\"")).toInt(), 1);

        // One call replaces both channels: SMS goes from true to false while mail is granted. A
        // caller changing one channel must therefore pass the present state of the other as well,
        // or it is overwritten.
        MessageConsent::set(QStringLiteral("00012"), {false, QString(), true, QStringLiteral("2026-12-24")});
        c = MessageConsent::of(QStringLiteral("00012"));
        QVERIFY(!c.sms && c.mail);
        QCOMPARE(c.mailDate, QStringLiteral("2026-12-24"));
        // The second call for customer 00012 changed the existing row instead of adding one.
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"AdConsent\"")).toInt(), 1);

        // Before a line has been stored the answer is empty, not a default wording.
        QCOMPARE(MessageConsent::optOutLine(), QString());
        MessageConsent::setOptOutLine(OptOut);
        QCOMPARE(MessageConsent::optOutLine(), OptOut);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAdvertRules)
#include "tst_AdvertRules.moc"
