#include "forms/DateEdit.h"
#include "messaging/RecipientModel.h"
#include "messaging/screens/ByteLimitedText.h"
#include "messaging/screens/FrmXroshot.h"
#include "messaging/screens/ScheduleBox.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "reservations/screens/FrmYeyak.h"
#include "reservations/screens/ReservationScreens.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Shots.h"
#include "support/TestGateway.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using Call = TestGateway::Call;

namespace {
QByteArray cp(const QString& text) {
    return CodePage::toCp949(text);
}

QString customerName(int i) {
    return QStringLiteral("고객%1").arg(i, 3, 10, QLatin1Char('0'));
}
QString mobile(int i) {
    return QStringLiteral("010%1").arg(i, 8, 10, QLatin1Char('0'));
}

// Customers 1..count with a mobile number, listed in QrAnalyze as the analysis browser leaves them.
void listCustomers(TDm& dm, int count) {
    ShopFixture::sql(QStringLiteral("BEGIN"));
    // The padded Gono keeps ORDER BY Gono in the order 1..count, on which the expected batches
    // rest. The mobile number is stored as "010-00000001" but batchText() expects it without the
    // hyphen, so each sending also checks that hyphens are taken out.
    for (int i = 1; i <= count; ++i)
        ShopFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Handphone) VALUES (?, ?, ?)"),
                         {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), customerName(i),
                          mobile(i).insert(3, u'-')});
    ShopFixture::sql(QStringLiteral("COMMIT"));
    ShopFixture::refreshAll();
    dm.QrAnalyze->SetSQL(QStringLiteral("SELECT * FROM Gomast ORDER BY Gono"));
    dm.QrAnalyze->Open();
}

// The recipient list of one batch as the gateway gets it: batchText(1, 2) is
// "고객001:01000000001;고객002:01000000002;" in CP949, with a semicolon after the last one too.
QByteArray batchText(int from, int to) {
    QString text;
    for (int i = from; i <= to; ++i)
        text += customerName(i) + u':' + mobile(i) + u';';
    return cp(text);
}

// Selects the old content and types over it. The keys go to the widget that has the focus after
// the click, which may be an editor inside the box. With an empty text nothing is typed, so old
// content stays selected until the caller presses Delete.
void typeInto(QWidget* box, const QString& text) {
    QVERIFY(Typing::showActiveWindowOf(box));
    Typing::clickInto(box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    ShopFixture::typeText(Typing::focused(), text);
}

void click(QWidget* button) {
    QVERIFY(Typing::click(button));
}

// The pages are 0 recipients, 1 SMS, 2 voice and 3 log. The index is checked here because input
// meant for one page would otherwise go astray on another.
void page(TFrmXroshot& w, int index) {
    QTabBar* bar = w.PageControl->tabBar();
    QVERIFY(Typing::click(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center()));
    QCOMPARE(w.PageControl->currentIndex(), index);
}

QStringList logLines(TFrmXroshot& w) {
    return w.memLog->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// Logs in as a person does: the ID, the password and Enter.
void login(TFrmXroshot& w) {
    typeInto(w.edtID, QStringLiteral("petshop"));
    Typing::press(Qt::Key_Return); // Enter moves on to the password
    QCOMPARE(Typing::focused(), w.edtPasswd);
    // The focus is already in the password box, so the keys need no click first. The second Enter
    // starts the login without the button.
    Typing::keys(QStringLiteral("s3cret"));
    Typing::press(Qt::Key_Return);
}

// Writes the SMS page: subject, text, reply number.
void writeSms(TFrmXroshot& w, const QString& subject, const QString& text) {
    page(w, 1);
    typeInto(w.edtSmsSubject, subject);
    typeInto(w.memSms, text);
    typeInto(w.edtSmsReply, QStringLiteral("02-1234-5678")); // the hyphens are not taken
}

const QString Subject = QStringLiteral("봄맞이 할인");
const QString SmsText = QStringLiteral("내일까지 미용 20% 할인");

// A message window opened as the program opens it (the current message window), driven by `drive`.
struct Window {
    ShopFixture f;
    TestGateway gateway;
    std::function<void(TFrmXroshot&)> drive;
    // TFrmXroshot::open() comes back only when the modal window is finished, so drive must be set
    // before this call, and what it captures by reference must live until the call returns. Checks
    // that count the unbind made on closing belong after it.
    void open(int tag) {
        f.onModal = [this](QDialog& d) {
            auto& w = static_cast<TFrmXroshot&>(d);
            // The handler must return an int, while a failing QVERIFY or QCOMPARE does a plain
            // return. The inner lambda takes that return, so the window is still closed below when
            // a check fails.
            [&] {
                QCOMPARE(TFrmXroshot::current(), &w);
                // Shortens the pauses so that batches and new tries follow each other quickly. A
                // test that needs time in between sets them again in drive.
                w.setPauses(1, 1);
                QVERIFY(Typing::showActive(&w));
                drive(w);
            }();
            // The steps may have closed the window themselves. If not, closing it here also ends
            // the login, which is where the expected fn_x_unbind comes from.
            if (w.isVisible())
                w.close();
            return int(w.result());
        };
        TFrmXroshot::open(nullptr, tag);
        QCOMPARE(TFrmXroshot::current(), nullptr);
    }
};
} // namespace

class TestXroshot : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // "메세지" on the reservation screen opens the window over the listed reservations (tag 2).
    void fromTheReservationScreen() {
        ShopFixture f;
        TestGateway gateway;
        ShopFixture::insert(QStringLiteral("Yeyak"), {{"gono", "00012"},
                                                      {"gName", QStringLiteral("김 예약")},
                                                      {"Tel", "031-777-8888"},
                                                      {"HandPhone", "010-1111-2222"},
                                                      {"YDate", "2024-05-17"},
                                                      {"YTime", "11:00"}});
        // The previous opener is kept and put back below, so that the replacement does not stay in
        // force for later tests.
        const ReservationScreens::Opener before =
            ReservationScreens::setMessageWindow(&TFrmXroshot::openForReservations);
        QStringList grid;
        f.onModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFrmXroshot*>(&d);
            [&] {
                QVERIFY(w);
                QCOMPARE(TFrmXroshot::current(), w);
                QCOMPARE(w->tag(), 2);
                QVERIFY(Typing::showActive(w));
                QCOMPARE(w->windowTitle(), QStringLiteral("크로샷 메세지  전송 프로그램 "));
                click(w->btnReadList);
                const QAbstractItemModel* m = w->AdvGrid->model();
                // Each column becomes "header=value" for row 0, so one comparison covers titles
                // and data. The name loses its space ("김 예약" gives "김예약") and the numbers lose
                // their hyphens.
                for (int c = 0; c < m->columnCount(); ++c)
                    grid << m->headerData(c, Qt::Horizontal).toString() + u'=' +
                                m->index(0, c).data().toString();
                QCOMPARE(w->edtCount->text(), QStringLiteral("1"));
                click(w->btnClose);
            }();
            return int(QDialog::Rejected);
        };
        {
            TFrmYeyak yeyak;
            QVERIFY(Typing::showActive(&yeyak));
            click(yeyak.btnSMS);
            Typing::settle(); // the message window opens right after the click
        }
        ReservationScreens::setMessageWindow(before);
        QCOMPARE(f.opened, QStringList({"TFrmXroshot"}));
        QCOMPARE(grid, QStringList({"순번=1", "선택=", "성명=김예약", "이동전화=01011112222",
                                    "전화번호=0317778888"}));
        QVERIFY(gateway.calls().isEmpty()); // closing without a login calls nothing
    }

    // 250 customers go out in three batches with the exact arguments; the service's reports, made on the
    // library's own thread, land in the log; closing unbinds and keeps the ID and numbers, not the password.
    void sendingInThreeBatches() {
        Window x;
        listCustomers(*x.f.dm, 250);
        x.gateway.setAccount("K77", "NUVIK", "01099990000", 2, 23, 50000);
        x.drive = [&](TFrmXroshot& w) {
            QVERIFY(!w.btnSmsSend->isEnabled());
            login(w);
            QCOMPARE(w.btnLogin->text(), QStringLiteral("접속 완료"));
            QVERIFY(!w.btnLogin->isEnabled());
            QVERIFY(w.btnSmsSend->isEnabled() && w.btnVoiceSend->isEnabled());
            QCOMPARE(logLines(w).value(0), QStringLiteral("로그인   : XROSHOT RESULT : 성공"));
            click(w.btnReadList);
            QCOMPARE(w.edtCount->text(), QStringLiteral("250"));
            writeSms(w, Subject, SmsText);
            click(w.btnSmsSend);
            // The click only starts the sending. The batches go out later from the event loop,
            // which QTRY_VERIFY keeps running while it waits.
            QVERIFY(w.sending());
            QTRY_VERIFY(!w.sending());
            QCOMPARE(x.f.prompter->lastText(), QStringLiteral("전송요청이 완료되었습니다......"));
            QCOMPARE(w.PageControl->currentIndex(), 3);
            QVERIFY(!w.btnSmsSend->isEnabled());
            QVERIFY(w.btnVoiceSend->isEnabled());
            QCOMPARE(w.recipients()->tickedCount(), 0);
            QTRY_COMPARE(logLines(w).size(), 9);
            QCOMPARE(logLines(w).mid(0, 3), QStringList({QStringLiteral("전송결과 : XROSHOT RESULT : 성공"),
                                                         QStringLiteral("  발송회차    = 1"),
                                                         QStringLiteral("  요금        = 2000")}));
            QCOMPARE(logLines(w).mid(6, 3), QStringList({QStringLiteral("전송결과 : XROSHOT RESULT : 성공"),
                                                         QStringLiteral("  발송회차    = 3"),
                                                         QStringLiteral("  요금        = 1000")}));
            const char* names[] = {"xroshot-list", "xroshot-sms", "xroshot-voice", "xroshot-log"};
            for (int p : {3, 2, 1, 0}) {
                page(w, p);
                Shots::take(w, QString::fromLatin1(names[p]));
            }
        };
        x.open(1);
        const QList<Call> submits = x.gateway.calls("fn_x_submit_2");
        QCOMPARE(submits.size(), 3);
        const QList<std::pair<int, int>> ranges = {{1, 100}, {101, 200}, {201, 250}};
        for (int b = 0; b < 3; ++b) {
            const int count = ranges[b].second - ranges[b].first + 1;
            // Counted from the function name at 0, position 1 is the kind ("1" SMS, "2" voice), 8
            // the batch number, 9 the subject, 10 the time, 11 the reply number, 12 the answer
            // count, 13 the number of recipients, 14 their list, 15 the SMS text and 16 the voice
            // text. The other tests pick out values by these positions, so a new argument in
            // between would shift them all.
            QCOMPARE(submits[b],
                     Call({"fn_x_submit_2", "1", "1", "1", "petshop", "xroshot.com", "088829160572",
                           "127.0.0.1", QByteArray::number(b + 1), cp(Subject), "20240517103419",
                           "0212345678", "0", QByteArray::number(count),
                           batchText(ranges[b].first, ranges[b].second), cp(SmsText), "", "0", ""}));
        }
        QCOMPARE(x.gateway.calls("fn_x_unbind"), QList<Call>({{"fn_x_unbind", "petshop", "s3cret"}}));
        IniFile ini(DatabaseSetup::iniPath());
        QCOMPARE(ini.value(QStringLiteral("id"), QStringLiteral("0")), QStringLiteral("petshop"));
        QCOMPARE(ini.value(QStringLiteral("stel"), QStringLiteral("0")), QStringLiteral("0212345678"));
        // The raw file is searched instead of one key, so the password would be found under
        // whatever name it had been written.
        QFile file(DatabaseSetup::iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("s3cret"));
    }

    // Refusals: a passing error is tried again after a pause; four refusals, or a refusal for good, leave
    // that batch's rows ticked for a second sending and say how many were not taken; after "응답 없음" the
    // batch is not sent again and is reported unconfirmed.
    void refusals_data() {
        QTest::addColumn<QList<int>>("statuses"); // answers of fn_x_submit_2 in call order, then 1
        QTest::addColumn<QList<int>>("batches");  // batch numbers submitted, in order
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("ticked");      // rows left ticked
        QTest::addColumn<bool>("sendAgain");  // the SMS button stays enabled for the rest
        QTest::addColumn<QStringList>("log"); // the log's first lines
        const QString done = QStringLiteral("전송요청이 완료되었습니다......");
        const QString notTaken = done + QStringLiteral("\r\r접수되지 않은 인원: 100명\r전송 명단에 선택된 "
                                                       "채로 남아 있으니 다시 발송할 수 있습니다.");
        // The 200 customers make two batches. Batch 1 gets status 5, then 1 on its second try, and
        // batch 2 follows: calls 1, 1, 2, with nobody left ticked.
        QTest::newRow("connection error, then taken")
            << QList<int>{5, 1} << QList<int>{1, 1, 2} << done << 0 << false
            << QStringList{QStringLiteral("발송 [1] : FUNCTION CALL : Xroshot 접속 에러")};
        // Statuses 2, 3, 5 and 7 are all tried again, but four tries are the limit for a batch.
        // The sending then moves on to batch 2 instead of stopping, which gives 1, 1, 1, 1, 2 and
        // leaves the 100 rows of batch 1 ticked.
        QTest::newRow("refused four times")
            << QList<int>{2, 3, 5, 7} << QList<int>{1, 1, 1, 1, 2} << notTaken << 100 << true
            << QStringList{QStringLiteral("발송 [1] : FUNCTION CALL : Xroshot에 인증 실패"),
                           QStringLiteral("발송 [1] : FUNCTION CALL : 크로샷 데이타 전송 에러"),
                           QStringLiteral("발송 [1] : FUNCTION CALL : Xroshot 접속 에러"),
                           QStringLiteral("발송 [1] : FUNCTION CALL : FTP/HTTP 전송 에러"),
                           QStringLiteral("접수 안 됨 : 발송 [1] 100명")};
        // Status 8 is final: batch 2 is submitted once and only its 100 rows stay ticked, since
        // batch 1 was taken.
        QTest::newRow("too many recipients")
            << QList<int>{1, 8} << QList<int>{1, 2} << notTaken << 100 << true
            << QStringList{QStringLiteral("발송 [2] : FUNCTION CALL : 착신자수 초과"),
                           QStringLiteral("접수 안 됨 : 발송 [2] 100명")};
        // Status 4 is final for its batch but does not end the sending. Both batches are submitted
        // once, so 2 * 100 = 200 people are reported.
        QTest::newRow("unsupported call")
            << QList<int>{4, 4} << QList<int>{1, 2}
            << done + QStringLiteral("\r\r접수되지 않은 인원: 200명\r전송 명단에 선택된 채로 남아 있으니 "
                                     "다시 발송할 수 있습니다.")
            << 200 << true
            << QStringList{QStringLiteral("발송 [1] : FUNCTION CALL : 아직 지원되지 않는 함수")};
        // After status 6 the batch may have been taken all the same. Its rows lose their ticks
        // although nothing confirms them, because a second sending could otherwise reach the same
        // people twice.
        QTest::newRow("no answer: unconfirmed")
            << QList<int>{6} << QList<int>{1, 2}
            << done + QStringLiteral("\r\r접수 여부를 확인하지 못한 인원: 100명\r중복 발송을 막기 위해 다시 "
                                     "보내지 않았습니다.\r\"전송결과 확인\"에서 확인하세요.")
            << 0 << false
            << QStringList{QStringLiteral("발송 [1] : FUNCTION CALL : Xroshot 응답 없음"),
                           QStringLiteral("확인 안 됨 : 발송 [1] 100명")};
    }
    void refusals() {
        QFETCH(QList<int>, statuses);
        QFETCH(QList<int>, batches);
        QFETCH(QString, message);
        QFETCH(int, ticked);
        QFETCH(bool, sendAgain);
        QFETCH(QStringList, log);
        Window x;
        listCustomers(*x.f.dm, 200);
        // Without automatic reports no report lines mix with the results of the submissions, so
        // the first lines of the log can be compared exactly.
        x.gateway.setAutoReport(false);
        for (int status : statuses)
            x.gateway.script("fn_x_submit_2", status);
        x.drive = [&](TFrmXroshot& w) {
            login(w);
            click(w.btnReadList);
            writeSms(w, Subject, SmsText);
            click(w.btnSmsSend);
            QTRY_VERIFY(!w.sending());
            QCOMPARE(x.f.prompter->lastText(), message);
            QCOMPARE(logLines(w).mid(0, log.size()), log);
            QCOMPARE(w.recipients()->tickedCount(), ticked);
            QCOMPARE(w.btnSmsSend->isEnabled(), sendAgain);
            if (!sendAgain)
                return;
            // The rest goes out again: only the rows still ticked.
            const int before = int(x.gateway.calls("fn_x_submit_2").size());
            click(w.btnSmsSend);
            QTRY_VERIFY(!w.sending());
            // The scripted answers are used up, so these calls are accepted. The recipients at
            // position 13 are added up because the rest may need several batches: 200 rows go out
            // as 100 + 100.
            const QList<Call> again = x.gateway.calls("fn_x_submit_2").mid(before);
            int recipients = 0;
            for (const Call& c : again)
                recipients += c.value(13).toInt();
            QCOMPARE(recipients, ticked);
            QCOMPARE(w.recipients()->tickedCount(), 0);
        };
        x.open(1);
        QList<int> submitted;
        for (const Call& c : x.gateway.calls("fn_x_submit_2").mid(0, batches.size()))
            submitted << c.value(8).toInt();
        QCOMPARE(submitted, batches);
    }

    // What stops a sending before any call, with the user's message.
    void refusedBeforeSending_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("schedule"); // typed into the date of "예약발송"; "-": the date emptied
        QTest::addColumn<QString>("message");
        const QString badTime = QStringLiteral("발송시간을 다시 선택하세요");
        QTest::newRow("no subject") << QString() << SmsText << false << QString()
                                    << QStringLiteral("문자제목 ,문자내용,발신번호를 입력하세요 ");
        QTest::newRow("no text") << Subject << QString() << false << QString()
                                 << QStringLiteral("문자제목 ,문자내용,발신번호를 입력하세요 ");
        QTest::newRow("nobody ticked")
            << Subject << SmsText << true << QString() << QStringLiteral("발송할 인원이 없습니다");
        QTest::newRow("time in the past") << Subject << SmsText << false << "20240516" << badTime;
        // Without a date the hour and minute alone ("213000") would sort after any date of this century.
        QTest::newRow("date emptied") << Subject << SmsText << false << "-" << badTime;
        // 30 February does not exist, and the year 2999 makes sure that the refusal cannot come
        // from the date being in the past.
        QTest::newRow("no such day") << Subject << SmsText << false << "29990230" << badTime;
    }
    void refusedBeforeSending() {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(bool, untick);
        QFETCH(QString, schedule);
        QFETCH(QString, message);
        Window x;
        listCustomers(*x.f.dm, 3);
        x.drive = [&](TFrmXroshot& w) {
            login(w);
            click(w.btnReadList);
            if (untick) {
                page(w, 0);
                click(w.btnSelectNone);
            }
            writeSms(w, subject, text);
            if (!schedule.isEmpty()) {
                // Ticking the box fills in a proposed date, so the test's own date has to be typed
                // after it.
                click(w.smsSchedule->chkReserve);
                typeInto(w.smsSchedule->dtpDate, schedule == u"-" ? QString() : schedule);
                // typeInto() with an empty text only leaves the proposed date selected, and Delete
                // then removes it.
                if (schedule == u"-")
                    Typing::press(Qt::Key_Delete);
                // An impossible day such as "29990230" must still count as filled in here, so that
                // it is the check made on sending that refuses it.
                QCOMPARE(w.smsSchedule->dtpDate->isEmpty(), schedule == u"-");
            }
            click(w.btnSmsSend);
            QCOMPARE(x.f.prompter->lastText(), message);
            QVERIFY(!w.sending());
        };
        x.open(1);
        QVERIFY(x.gateway.calls("fn_x_submit_2").isEmpty());
    }

    // Ticking "예약발송" late in the evening proposes tomorrow's date with the early hour; a voice message
    // calls the phone first, with the answer count chosen.
    void scheduledVoiceMessage() {
        Window x;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "1"},
                                                       {"Name", QStringLiteral("가")},
                                                       {"Tel11", "02"},
                                                       {"Tel12", "555"},
                                                       {"Tel13", "1234"},
                                                       {"Handphone", "01011112222"}});
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", "2"}, {"Name", QStringLiteral("나")}, {"Handphone", "01033334444"}});
        x.f.dm->QrAnalyze->SetSQL(QStringLiteral("SELECT * FROM Gomast ORDER BY Gono"));
        x.f.dm->QrAnalyze->Open();
        // The clock is set before the window opens. At 22:50 on 17 May the proposal already falls
        // on the next day, hence 2024-05-18 and hour 00 below.
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(22, 50)));
        x.drive = [&](TFrmXroshot& w) {
            login(w);
            click(w.btnReadList);
            page(w, 2);
            typeInto(w.edtVoiceSubject, QStringLiteral("설문"));
            typeInto(w.memVoice, QStringLiteral("만족하시면 1번, 아니면 2번을 누르세요"));
            typeInto(w.edtVoiceReply, QStringLiteral("0311112222"));
            click(w.voiceSchedule->chkReserve);
            QCOMPARE(w.voiceSchedule->dtpDate->text(), QStringLiteral("2024-05-18"));
            QCOMPARE(w.voiceSchedule->cbHour->currentText(), QStringLiteral("00"));
            click(w.chkAnswer);
            QVERIFY(w.cbAnswerCount->isEnabled());
            // A disabled box cannot take the focus, so Tab reaches the answer count only once the
            // checkbox has enabled it. One Down gives 2, which arrives at position 12 of the call.
            Typing::press(Qt::Key_Tab);
            QCOMPARE(Typing::focused(), w.cbAnswerCount);
            Typing::press(Qt::Key_Down);
            QCOMPARE(w.cbAnswerCount->currentText(), QStringLiteral("2"));
            click(w.btnVoiceSend);
            QTRY_VERIFY(!w.sending());
            QVERIFY(!w.btnVoiceSend->isEnabled());
            QVERIFY(w.btnSmsSend->isEnabled());
        };
        x.open(1);
        const QList<Call> submits = x.gateway.calls("fn_x_submit_2");
        QCOMPARE(submits.size(), 1);
        QCOMPARE(submits[0].value(1), QByteArray("2"));
        QCOMPARE(submits[0].value(9), cp(QStringLiteral("설문")));
        QCOMPARE(submits[0].value(10), QByteArray("20240518000000"));
        QCOMPARE(submits[0].value(11), QByteArray("0311112222"));
        QCOMPARE(submits[0].value(12), QByteArray("2"));
        // Customer 1 has both numbers, and a voice message takes the telephone, joined from its
        // three parts: 02, 555 and 1234 give 025551234. Customer 2 has only a mobile number, which
        // is used instead.
        QCOMPARE(submits[0].value(14), cp(QStringLiteral("가:025551234;나:01033334444;")));
        QCOMPARE(submits[0].value(15), QByteArray());
        QCOMPARE(submits[0].value(16), cp(QStringLiteral("만족하시면 1번, 아니면 2번을 누르세요")));
    }

    // "닫기" during a sending stops after the batch under way; the rest stays ticked and nothing else is
    // sent.
    void closeDuringSending() {
        Window x;
        listCustomers(*x.f.dm, 300);
        x.drive = [&](TFrmXroshot& w) {
            login(w);
            click(w.btnReadList);
            writeSms(w, Subject, SmsText);
            // Replaces the short pauses set by Window::open(). The first one must last long enough
            // for the click on "닫기" to arrive before batch 2 goes out.
            w.setPauses(300, 1);
            click(w.btnSmsSend);
            QTRY_COMPARE(x.gateway.calls("fn_x_submit_2").size(), 1);
            click(w.btnClose);
            // Closing is put off while the sending winds up, so the window is still visible right
            // after the click and disappears later without another one. Of the 300 rows, the 100
            // of batch 1 were taken and 200 stay ticked.
            QVERIFY(w.isVisible());
            QTRY_VERIFY(!w.isVisible());
            QCOMPARE(w.recipients()->tickedCount(), 200);
        };
        x.open(1);
        QCOMPARE(x.gateway.calls("fn_x_submit_2").size(), 1);
        QCOMPARE(x.gateway.calls("fn_x_unbind").size(), 1);
    }

    // The counters count CP949 bytes; a text past its limit is cut back without splitting a syllable.
    void byteCounters() {
        Window x;
        x.drive = [&](TFrmXroshot& w) {
            QCOMPARE(w.lblSmsBytes->text(), QStringLiteral("0/80 Byte"));
            QCOMPARE(w.lblVoiceBytes->text(), QStringLiteral("0/1,000 Byte"));
            page(w, 1);
            // 39 * 2 + 1 = 79 bytes. One byte is free but "나" needs two, so it is taken back whole
            // and the cursor ends at 40, after 39 syllables and one letter.
            typeInto(w.memSms, QString(39, u'가') + u'a');
            QCOMPARE(w.lblSmsBytes->text(), QStringLiteral("79/80 Byte"));
            QVERIFY(x.f.prompter->shown().isEmpty());
            QCOMPARE(Typing::focused(), w.memSms);
            ShopFixture::typeText(Typing::focused(), QStringLiteral("나"));
            QCOMPARE(w.memSms->toPlainText(), QString(39, u'가') + u'a');
            QCOMPARE(x.f.prompter->lastText(), QStringLiteral("더 이상 입력 할 수 없습니다."));
            QCOMPARE(w.memSms->textCursor().position(), 40);
            page(w, 2);
            Typing::clickInto(w.memVoice);
            QCOMPARE(Typing::focused(), w.memVoice);
            // 499 * 2 + 2 = 1000 bytes is exactly the limit, so the whole paste stays. The "c"
            // typed after it would make 1001 and is refused.
            QGuiApplication::clipboard()->setText(QString(499, u'다') + QStringLiteral("ab"));
            Typing::press(Qt::Key_V, Qt::ControlModifier); // pasted in one go
            QCOMPARE(w.lblVoiceBytes->text(), QStringLiteral("1000/1,000 Byte"));
            QCOMPARE(w.memVoice->toPlainText(), QString(499, u'다') + QStringLiteral("ab"));
            ShopFixture::typeText(Typing::focused(), QStringLiteral("c"));
            QCOMPARE(w.lblVoiceBytes->text(), QStringLiteral("1000/1,000 Byte"));
            QCOMPARE(x.f.prompter->lastText(), QStringLiteral("더 이상 입력 할 수 없습니다."));
        };
        x.open(1);
    }

    // The gateway takes CP949: an emoji pasted into the SMS text or the subject, or typed into a
    // recipient's name, is refused with its name, and nothing changes (the byte counter neither).
    void charactersTheGatewayCannotTakeAreRefused() {
        Window x;
        listCustomers(*x.f.dm, 1);
        const QString refusal =
            QStringLiteral("\"\U0001F389\"(U+1F389) 문자는 한글 코드(CP949)에 없어 입력할 수 없습니다.");
        x.drive = [&](TFrmXroshot& w) {
            page(w, 1);
            typeInto(w.memSms, QStringLiteral("축하"));
            QCOMPARE(w.lblSmsBytes->text(), QStringLiteral("4/80 Byte"));
            // The clipboard also holds the valid syllables "합니다", but the paste is refused as a
            // whole: none of them gets in, and the cursor stays at 2.
            QGuiApplication::clipboard()->setText(QStringLiteral("\U0001F389합니다"));
            Typing::press(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(w.memSms->toPlainText(), QStringLiteral("축하"));
            QCOMPARE(w.lblSmsBytes->text(), QStringLiteral("4/80 Byte"));
            // The message may appear only after the key press has been handled, hence the wait.
            // For the recipient's name below it must be there when setData() returns.
            QTRY_COMPARE(x.f.prompter->lastText(), refusal);
            QCOMPARE(w.memSms->textCursor().position(), 2);

            // The three places give the same message, so the prompter is emptied before the next
            // one; otherwise the earlier refusal would satisfy the comparison. The clipboard still
            // holds the emoji for the subject.
            x.f.prompter->clear();
            typeInto(w.edtSmsSubject, QStringLiteral("개업"));
            Typing::press(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(w.edtSmsSubject->text(), QStringLiteral("개업"));
            QTRY_COMPARE(x.f.prompter->lastText(), refusal);

            page(w, 0);
            click(w.btnReadList);
            x.f.prompter->clear();
            QAbstractItemModel* list = w.AdvGrid->model();
            const QModelIndex name = list->index(0, RecipientModel::ColName);
            // The edit goes straight to the model: setData() must return false and the cell must
            // keep its old name, "고객001".
            QVERIFY(!list->setData(name, QStringLiteral("김\U0001F389"), Qt::EditRole));
            QCOMPARE(name.data().toString(), customerName(1));
            QCOMPARE(x.f.prompter->lastText(), refusal);
        };
        x.open(1);
    }

    // A login the service refuses (status 1, code 17) is unbound at once and leaves the window ready for
    // another try.
    void loginRefused() {
        Window x;
        // The call itself succeeds with status 1, and the refusal is in the code 17. Only one
        // answer is scripted, so the second fn_x_bind is accepted.
        x.gateway.script("fn_x_bind", 1, 17);
        x.drive = [&](TFrmXroshot& w) {
            login(w);
            QCOMPARE(x.f.prompter->lastText(),
                     QStringLiteral("로그인 실패 \rXROSHOT RESULT : 잘못된 비밀번호(BIND)"));
            QCOMPARE(w.btnLogin->text(), QStringLiteral("크로샷 접속"));
            QVERIFY(w.btnLogin->isEnabled());
            QVERIFY(!w.btnSmsSend->isEnabled());
            // The ID and the password are not typed again: both must have survived the refusal, so
            // that the button alone is enough for the second login.
            click(w.btnLogin);
            QCOMPARE(w.btnLogin->text(), QStringLiteral("접속 완료"));
        };
        x.open(1);
        QList<QByteArray> order;
        for (const Call& c : x.gateway.calls())
            if (c.value(0).endsWith("bind"))
                order << c.value(0);
        // The first pair is the refused login and its immediate unbind, the second the accepted
        // login and the unbind on closing. endsWith("bind") matches both function names.
        QCOMPARE(order, QList<QByteArray>({"fn_x_bind", "fn_x_unbind", "fn_x_bind", "fn_x_unbind"}));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestXroshot)
#include "tst_Xroshot.moc"
