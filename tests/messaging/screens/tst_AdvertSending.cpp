// An SMS marked "광고" in the message window, through the stand-in messaging library: it goes out marked,
// signed and with the opt-out line only to the customers who consented to SMS advertising, and not at
// all between 21:00 and 08:00, a scheduled sending included; information goes to everyone at any hour.
#include "forms/DateEdit.h"
#include "messaging/AdvertRules.h"
#include "messaging/MessageConsent.h"
#include "messaging/RecipientModel.h"
#include "messaging/screens/ByteLimitedText.h"
#include "messaging/screens/FrmXroshot.h"
#include "messaging/screens/ScheduleBox.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/TestGateway.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// Ctrl+A selects the old text so that typing replaces it. The keys go to whatever has the focus
// after the click, which may be a child of the box. An empty text types nothing and leaves the old
// text selected.
void typeInto(QWidget* box, const QString& text) {
    Typing::clickInto(box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    ShopFixture::typeText(Typing::focused(), text);
}
const QString OptOut = QStringLiteral("무료수신거부 080-123-4567");
} // namespace

class TestAdvertSending : public QObject {
    Q_OBJECT
private slots:
    // Without the animation a combo box list is open or closed at once, so keys and clicks do not
    // fall in between.
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void sending_data() {
        QTest::addColumn<bool>("advert");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("scheduledHour"); // -1: sent now
        QTest::addColumn<QString>("optOut");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QByteArray>("batch");
        const QString night = QString::fromUtf8(AdvertRules::NightRefusal);
        // The form handed to the library is name:number; for each recipient, in CP949 and with the
        // hyphens taken out: 010-0000-0001 becomes 01000000001.
        const QByteArray consenting = CodePage::toCp949(QStringLiteral("고객1:01000000001;"));
        const QByteArray everyone =
            CodePage::toCp949(QStringLiteral("고객1:01000000001;고객2:01000000002;고객3:01000000003;"));
        QTest::newRow("advertisement at 10:30") << true << QTime(10, 30) << -1 << OptOut << "" << consenting;
        QTest::newRow("advertisement at 20:59") << true << QTime(20, 59) << -1 << OptOut << "" << consenting;
        // With the row before it this fixes the start of the night: 20:59 is sent, 21:00 is
        // refused. The next two rows fix its end: 07:59 is refused, 08:00 is sent.
        QTest::newRow("advertisement at 21:00")
            << true << QTime(21, 0) << -1 << OptOut << night << QByteArray();
        QTest::newRow("advertisement at 07:59")
            << true << QTime(7, 59) << -1 << OptOut << night << QByteArray();
        QTest::newRow("advertisement at 08:00") << true << QTime(8, 0) << -1 << OptOut << "" << consenting;
        // The time of delivery counts, not the time of the click: 10:30 is allowed, but 22:00 is
        // not.
        QTest::newRow("scheduled for 22:00")
            << true << QTime(10, 30) << 22 << OptOut << night << QByteArray();
        // The reverse case: the click at 06:30 falls in the night, yet delivery at 09:00 is
        // allowed.
        QTest::newRow("scheduled for 09:00") << true << QTime(6, 30) << 9 << OptOut << "" << consenting;
        QTest::newRow("without an opt-out line")
            << true << QTime(10, 30) << -1 << "" << QString::fromUtf8(AdvertRules::NoOptOut) << QByteArray();
        // Information needs neither consent nor an opt-out line and has no closed hours, so all
        // three customers get it.
        QTest::newRow("information at 21:00") << false << QTime(21, 0) << -1 << ""
                                              << "" << everyone;
    }
    void sending() {
        QFETCH(bool, advert);
        QFETCH(QTime, now);
        QFETCH(int, scheduledHour);
        QFETCH(QString, optOut);
        QFETCH(QString, refusal);
        QFETCH(QByteArray, batch);
        ShopFixture f;
        TestGateway gateway;
        gateway.setAccount("K77", "NUVIK", "01099990000", 2, 23, 50000);
        // Set before the window opens, so that the whole run sees this time; the scheduled rows
        // use the same day.
        Clock::setNow(QDateTime(QDate(2024, 5, 17), now));
        ShopFixture::insert(QStringLiteral("User"), {{"Sangho", "누빅펫샵"}});
        // 고객1 consented to SMS advertising, 고객2 to e-mail only, 고객3 to nothing.
        for (int i = 1; i <= 3; ++i)
            ShopFixture::insert(QStringLiteral("Gomast"),
                                {{"Gono", QStringLiteral("0000%1").arg(i)},
                                 {"Name", QStringLiteral("고객%1").arg(i)},
                                 {"Handphone", QStringLiteral("010-0000-000%1").arg(i)}});
        MessageConsent::set(QStringLiteral("00001"), {true, QStringLiteral("2024-01-02"), false, QString()});
        MessageConsent::set(QStringLiteral("00002"), {false, QString(), true, QStringLiteral("2024-01-02")});
        // The window's list button is expected to find these three rows. The ORDER BY fixes the
        // order of the recipients, which the batch comparison depends on.
        f.dm->QrAnalyze->SetSQL(QStringLiteral("SELECT * FROM Gomast ORDER BY Gono"));
        f.dm->QrAnalyze->Open();

        const QString text = QStringLiteral("미용 20% 할인");
        // Has to be set before open(), since the window is worked while that call is still
        // running.
        f.onModal = [&](QDialog& d) {
            auto& w = static_cast<TFrmXroshot&>(d);
            // QVERIFY leaves a function by a bare return, which the outer lambda cannot do as it
            // returns an int. With the steps in an inner one, a failed check still reaches the
            // close below and the window does not stay open.
            [&] {
                w.setPauses(1, 1);
                QVERIFY(Typing::showActive(&w));
                typeInto(w.edtID, QStringLiteral("petshop"));
                // Return must carry the focus on to the password box, because the next keys are
                // typed without a click.
                Typing::press(Qt::Key_Return);
                Typing::keys(QStringLiteral("s3cret"));
                Typing::press(Qt::Key_Return);
                QVERIFY(Typing::click(w.btnReadList));
                // All three are listed whatever they consented to; the narrowing shows only in
                // what is submitted.
                QCOMPARE(w.recipients()->recipients().size(), 3);
                w.PageControl->setCurrentIndex(1);
                typeInto(w.edtSmsSubject, QStringLiteral("할인 안내"));
                typeInto(w.memSms, text);
                typeInto(w.edtSmsReply, QStringLiteral("0212345678"));
                if (advert) {
                    w.cbSmsKind->setFocus();
                    Typing::press(Qt::Key_Down);
                    QCOMPARE(w.cbSmsKind->currentText(), QStringLiteral("광고"));
                }
                typeInto(w.edtOptOut, optOut);
                // typeInto() has only selected the old line in this case, so Delete is what
                // empties the box.
                if (optOut.isEmpty())
                    Typing::press(Qt::Key_Delete);
                if (scheduledHour >= 0) {
                    QVERIFY(Typing::click(w.smsSchedule->chkReserve));
                    w.smsSchedule->dtpDate->setDate(QDate(2024, 5, 17));
                    // The index is the hour itself, 22 for 22:00.
                    w.smsSchedule->cbHour->setCurrentIndex(scheduledHour);
                    w.smsSchedule->cbMinute->setCurrentIndex(0);
                }
                QVERIFY(Typing::click(w.btnSmsSend));
                // A refused message is never in sending, so this passes at once; otherwise it
                // waits for the sending to end.
                QTRY_VERIFY(!w.sending());
            }();
            if (w.isVisible())
                w.close();
            return int(w.result());
        };
        TFrmXroshot::open(nullptr, 1);

        const QList<TestGateway::Call> submits = gateway.calls("fn_x_submit_2");
        if (!refusal.isEmpty()) {
            // value(0) gives an empty string if nothing was asked, so the comparison fails instead
            // of reading past the end.
            QCOMPARE(f.prompter->texts().value(0), refusal);
            QVERIFY(submits.isEmpty());
            return;
        }
        QCOMPARE(submits.size(), 1);
        QCOMPARE(submits.at(0).value(14), batch);
        // An advertisement becomes three lines: the mark with the shop's name, the typed text, the
        // opt-out line. Information goes out exactly as typed.
        const QString sent = advert ? QStringLiteral("(광고)누빅펫샵\n%1\n%2").arg(text, OptOut) : text;
        QCOMPARE(submits.at(0).value(15), CodePage::toCp949(sent));
        // The line typed in the window is stored by the sending; the test never stores it
        // beforehand.
        if (advert)
            QCOMPARE(MessageConsent::optOutLine(), OptOut);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAdvertSending)
#include "tst_AdvertSending.moc"
