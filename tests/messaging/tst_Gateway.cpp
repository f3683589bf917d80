/*
 * Drives the messaging service's library through loading, login, balance check, result reports and
 * logout, and checks the texts shown for its codes. TestGateway answers the calls as scripted and
 * records their arguments as bytes, so the tests can compare both what the session concluded and
 * what it asked. The tests that use it set up the home and the gateway before loading the library
 * from its configured path, and only then create a session on it. The session refers to that
 * library, so the library has to outlive it.
 */
#include "messaging/GatewayCodes.h"
#include "messaging/GatewayLibrary.h"
#include "messaging/XroshotSession.h"
#include "platform/CodePage.h"
#include "support/TempHome.h"
#include "support/TestGateway.h"

#include <QThread>
#include <QtTest>

using Call = TestGateway::Call;

namespace {
// The service's texts are CP949 bytes while the source is UTF-8, so a Korean name has to be
// converted before the gateway can answer with it.
QByteArray cp(const char* utf8) {
    return CodePage::toCp949(QString::fromUtf8(utf8));
}
} // namespace

class TestGatewayLibrary : public QObject {
    Q_OBJECT
private slots:
    // A library that is not there, or one without the five functions, gives a Korean reason; the login
    // then tells it and calls nothing.
    void missingLibraryOrFunction_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no file") << QStringLiteral("/nonexistent/libx_msggate_r.so")
                                 << QStringLiteral("읽을 수 없습니다");
        // SQLite's library exists and can be loaded but exports none of the service's functions.
        // That reaches the check on functions, which a missing file never gets to; the reason
        // names fn_x_bind.
        QTest::newRow("no functions")
            << QStringLiteral("libsqlite3.so.0") << QStringLiteral("fn_x_bind 기능이 없습니다");
    }
    void missingLibraryOrFunction() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        TempHome home;
        GatewayLibrary library;
        // A failed load leaves the object usable: it reports itself as not loaded and keeps the
        // reason for later callers.
        QVERIFY(!library.load(path));
        QVERIFY(!library.isLoaded());
        QVERIFY2(library.errorText().contains(reason), qPrintable(library.errorText()));
        XroshotSession session(library);
        const XroshotSession::Outcome out = session.login(QStringLiteral("shop"), QStringLiteral("pw"));
        QCOMPARE(out.state, XroshotSession::State::NotBound);
        // The login hands on the library's own reason, so the user learns that the library is at
        // fault and is not told to check a password.
        QCOMPARE(out.message, library.errorText());
        // Submitting without a library returns 0 instead of calling a function that was never
        // resolved.
        QCOMPARE(library.submit(session.submission()), 0);
    }

    // The whole login through the library: bind, account details, balance and the billing check, with
    // every argument as the bytes the library received; logout unbinds once.
    void fullLogin() {
        TempHome home;
        TestGateway gateway;
        // The values after the mobile number are the account state, the payment method and the
        // balance. State 2 with method 24 is a pair that permits sending, so this login can go all
        // the way to Ready.
        gateway.setAccount("K1234567", cp("누빅펫샵"), "01055556666", 2, 24, 35000);
        GatewayLibrary library;
        QVERIFY2(library.load(GatewayLibrary::configuredPath()), qPrintable(library.errorText()));
        XroshotSession session(library);
        const XroshotSession::Outcome out =
            session.login(QStringLiteral("petshop"), QStringLiteral("s3cret"));
        QCOMPARE(out.state, XroshotSession::State::Ready);
        QCOMPARE(out.message, QString());
        // The account number appears twice because the account details and the balance answer each
        // report it. The name reads as proper Korean only if it was decoded from CP949.
        QCOMPARE(
            out.log,
            QStringList(
                {QStringLiteral("로그인   : XROSHOT RESULT : 성공"),
                 QStringLiteral("  크로샷번호   = K1234567"), QStringLiteral("  발송용이름   = 누빅펫샵"),
                 QStringLiteral("  핸드폰번호   = 01055556666"), QStringLiteral("  크로샷번호   = K1234567"),
                 QStringLiteral("  결제방법      = 24"), QStringLiteral("  현재잔액      = 35000")}));
        // The order matters: the balance call passes K1234567, which the session knows only from
        // the answer to the account details call before it.
        QCOMPARE(
            gateway.calls(),
            QList<Call>({{"fn_x_bind", "1", "petshop", "s3cret", "xroshot.com", "1", "callback", "0", "0"},
                         {"fn_x_user_info", "petshop", "xroshot.com", "088829160572", "127.0.0.1"},
                         {"fn_x_money_status", "petshop", "xroshot.com", "K1234567", "127.0.0.1"}}));
        // Unbinding needs the same name and password as the bind, so the session keeps them after
        // login. The second logout finds nothing bound and makes no call.
        session.logout();
        session.logout();
        QCOMPARE(gateway.calls("fn_x_unbind"), QList<Call>({{"fn_x_unbind", "petshop", "s3cret"}}));
    }

    // Only status 1 with result code 0 binds; the billing check decides whether sending is possible.
    void loginOutcomes_data() {
        QTest::addColumn<QList<int>>("script"); // bind status, bind code, info status, money status
        QTest::addColumn<int>("accountState");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstLog");
        QTest::addColumn<int>("unbinds"); // at the refused login or at logout
        const QString ok = QStringLiteral("로그인   : XROSHOT RESULT : 성공");
        // The bind call itself failed with status 2, so nothing was opened and nothing has to be
        // unbound, even though the result code is 0.
        QTest::newRow("refused call")
            << QList<int>{2, 0, 1, 1} << 2 << 23 << int(XroshotSession::State::NotBound)
            << QStringLiteral("로그인 실패 \r아이디와 비밀번호를 확인하세요.")
            << QStringLiteral("로그인 실패 : 아이디와 비밀번호를 확인하세요.") << 0;
        // The call went through with status 1 but its result code is 17. The session counts as not
        // bound, yet one unbind is owed because the service did answer the bind.
        QTest::newRow("wrong password 17")
            << QList<int>{1, 17, 1, 1} << 2 << 23 << int(XroshotSession::State::NotBound)
            << QStringLiteral("로그인 실패 \rXROSHOT RESULT : 잘못된 비밀번호(BIND)")
            << QStringLiteral("로그인 실패 : XROSHOT RESULT : 잘못된 비밀번호(BIND)") << 1;
        // The account state is the accepted 2, so method 22 alone holds the session at Bound. The
        // next row turns this round: method 25 is accepted elsewhere, and state 1 holds it back.
        QTest::newRow("not billed by phone")
            << QList<int>{1, 0, 1, 1} << 2 << 22 << int(XroshotSession::State::Bound)
            << QStringLiteral("전화요금 합산 청구 등록 후 이용하세요") << ok << 1;
        QTest::newRow("account state 1")
            << QList<int>{1, 0, 1, 1} << 1 << 25 << int(XroshotSession::State::Bound)
            << QStringLiteral("전화요금 합산 청구 등록 후 이용하세요") << ok << 1;
        // Without a balance answer the billing check cannot pass, so the session stays at Bound.
        // The message is empty because nothing is known that the user should register.
        QTest::newRow("balance unreadable")
            << QList<int>{1, 0, 1, 3} << 2 << 23 << int(XroshotSession::State::Bound) << QString() << ok << 1;
        // The account details are not required: their call fails with status 5, yet the balance
        // answer alone is enough for Ready.
        QTest::newRow("details unreadable")
            << QList<int>{1, 0, 5, 1} << 2 << 25 << int(XroshotSession::State::Ready) << QString() << ok << 1;
    }
    void loginOutcomes() {
        QFETCH(QList<int>, script);
        QFETCH(int, accountState);
        QFETCH(int, method);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(QString, firstLog);
        QFETCH(int, unbinds);
        TempHome home;
        TestGateway gateway;
        gateway.setAccount("K1", "S", "010", accountState, method, 100);
        // The values after the function name are the call's status and its result code. Only the
        // bind varies its result code; the other two calls vary their status.
        gateway.script("fn_x_bind", script[0], script[1]);
        gateway.script("fn_x_user_info", script[2], 0);
        gateway.script("fn_x_money_status", script[3], 0);
        GatewayLibrary library;
        QVERIFY(library.load(GatewayLibrary::configuredPath()));
        XroshotSession session(library);
        const XroshotSession::Outcome out = session.login(QStringLiteral("id"), QStringLiteral("pw"));
        QCOMPARE(int(out.state), state);
        QCOMPARE(out.message, message);
        QCOMPARE(out.log.value(0), firstLog);
        // Bound and Ready both count as bound. Whether sending is possible has to be read from the
        // state, not from bound().
        QCOMPARE(session.bound(), state != int(XroshotSession::State::NotBound));
        if (script[2] != 1) // without account details the balance is asked with an empty account
            QCOMPARE(gateway.calls("fn_x_money_status").value(0).value(3), QByteArray());
        session.logout();
        // A bind the service answered but the program refused is ended at once, never left open.
        QCOMPARE(gateway.calls("fn_x_unbind").size(), unbinds);
        session.logout();
        QCOMPARE(gateway.calls("fn_x_unbind").size(), unbinds);
    }

    // A result report made on another thread reaches the user-interface thread as a queued signal.
    void reportFromAnotherThread() {
        TempHome home;
        TestGateway gateway;
        GatewayLibrary library;
        QVERIFY(library.load(GatewayLibrary::configuredPath()));
        XroshotSession session(library);
        QCOMPARE(session.login(QStringLiteral("id"), QStringLiteral("pw")).state,
                 XroshotSession::State::Ready);
        QList<int> got;
        QThread* thread = nullptr;
        // The context ties the connection to this test. GatewayResults is shared and can outlive
        // the slot, while the lambda writes to local variables. Being declared after them, the
        // context is destroyed first and takes the connection with it.
        QObject context;
        connect(GatewayResults::instance(), &GatewayResults::arrived, &context,
                [&](int code, int seq, int charge) {
                    got = {code, seq, charge};
                    thread = QThread::currentThread();
                });
        // The report is made before any event loop runs here, so the check right after it can tell
        // a queued delivery from a direct call.
        gateway.report(0, 7, 340);
        QVERIFY(got.isEmpty()); // queued, not called on the library's thread
        // This macro processes events while it waits, which is what lets the queued signal arrive;
        // a plain comparison would still find the list empty.
        QTRY_COMPARE(got, QList<int>({0, 7, 340}));
        QCOMPARE(thread, QCoreApplication::instance()->thread());
    }

    // One number is looked up in two separate tables: 2 is an authentication failure as a call
    // status but a missing subscription as a result code. The refusal column belongs to the call
    // status and says whether a batch may be submitted again.
    void codeTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("refusal");
        QTest::newRow("2") << 2 << QStringLiteral("FUNCTION CALL : Xroshot에 인증 실패")
                           << QStringLiteral("XROSHOT RESULT : 크로샷 미가입자")
                           << int(GatewayCodes::Refusal::Retry);
        QTest::newRow("6") << 6 << QStringLiteral("FUNCTION CALL : Xroshot 응답 없음")
                           << QStringLiteral("XROSHOT RESULT : 데이타 오류 혹은 일반적인 실패")
                           << int(GatewayCodes::Refusal::Unconfirmed);
        QTest::newRow("8") << 8 << QStringLiteral("FUNCTION CALL : 착신자수 초과")
                           << QStringLiteral("XROSHOT RESULT : 크로샷 프로 가입자가 아님")
                           << int(GatewayCodes::Refusal::Refused);
        // Unknown numbers, above the table as well as negative, get a general text instead of an
        // index out of range. They count as unconfirmed, not as retry, since a batch that may have
        // been taken must not go out twice.
        QTest::newRow("12") << 12 << QStringLiteral("FUNCTION CALL : 알수 없는 에러")
                            << QStringLiteral("XROSHOT RESULT : 알수 없는 에러")
                            << int(GatewayCodes::Refusal::Unconfirmed);
        QTest::newRow("-1") << -1 << QStringLiteral("FUNCTION CALL : 알수 없는 에러")
                            << QStringLiteral("XROSHOT RESULT : 알수 없는 에러")
                            << int(GatewayCodes::Refusal::Unconfirmed);
    }
    void codeTexts() {
        QFETCH(int, code);
        QFETCH(QString, status);
        QFETCH(QString, result);
        QFETCH(int, refusal);
        QCOMPARE(GatewayCodes::callStatusText(code), status);
        QCOMPARE(GatewayCodes::resultText(code), result);
        QCOMPARE(int(GatewayCodes::refusal(code)), refusal);
    }
};

// The application object made by this macro is needed by the test of the queued report, which
// processes events and compares against the application's thread.
QTEST_MAIN(TestGatewayLibrary)
#include "tst_Gateway.moc"
