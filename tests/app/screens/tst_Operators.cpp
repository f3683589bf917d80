/*
 * Drives the login dialog and the operator list with clicks and key presses, then checks the
 * UserList table, the messages the prompter showed and the global LoginState. init() gives each
 * test a new ShopFixture and a blank LoginState. Rows go in through the same table whose current
 * row the list acts on, while stored passwords are read back with SQL. A dialog opened by a click
 * is answered by a handler that has to be set beforehand with answerInput(). Where hashing must
 * fail, a MemoryCap is held around just the step that should run short.
 */
#include "app/LoginState.h"
#include "app/Operators.h"
#include "app/PasswordHash.h"
#include "app/screens/FrmLogIn.h"
#include "app/screens/FrmUserInput.h"
#include "app/screens/FrmUserList.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/Dm.h"
#include "support/MemoryCap.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

// Login and the operator list through the real operator table.
class TestOperators : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> m_shop;

    // The list's edit and delete buttons act on this table's current row, so a test picks the
    // operator to work on by calling Locate or First here before it clicks.
    static TTable* users() { return Dm->DbUserList; }
    // The password is stored exactly as given. The caller decides whether the row holds a hash,
    // the legacy form or an empty string.
    static void addOperator(const QString& name, const QString& passwd, const QString& level) {
        users()->Append();
        users()->FieldByName(QStringLiteral("dName")).SetAsString(name);
        users()->FieldByName(QStringLiteral("Passwd")).SetAsString(passwd);
        users()->FieldByName(QStringLiteral("Level")).SetAsString(level);
        users()->Post();
    }
    // Asks the database rather than the table object, so an edit that was never posted does not
    // show. A name without a row also comes back as an empty string here, so a test that must tell
    // the two apart has to query for itself.
    static QString storedPassword(const QString& name) {
        return ShopFixture::scalar(QStringLiteral("SELECT Passwd FROM UserList WHERE dName = ?"), {name})
            .toString();
    }
    // Sets the global state directly and skips the dialog, for tests that start with somebody
    // already logged in. The name has to be spelled as in the row if that row is to count as his
    // own.
    static void loginAs(const QString& name, const QString& level) {
        LoginState::current() = {name, level, true};
    }
    // Logs in through the dialog; the caption of its login button afterwards.
    static QString tryLogin(const QString& name, const QString& password, bool* accepted = nullptr) {
        // The dialog lives for this one call, so consecutive calls begin with a new one. What
        // carries over between them is the table and LoginState. If the window never becomes
        // active, accepted keeps the value the caller gave it.
        TFrmLogIn form;
        if (!Typing::showActive(&form))
            return QStringLiteral("<login window never became active>");
        // Set, not typed: typing folds a name to the stored operator's case (the box completes it), and
        // the names in another case are what these cases are about.
        form.edtUser()->setEditText(name);
        // The name was set without the keyboard, so the focus has to be moved to the password box
        // before any key is pressed.
        Typing::clickInto(form.edtPasswd());
        // Whatever the box holds is selected and erased first, so that an empty password argument
        // really submits an empty box.
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::press(Qt::Key_Delete);
        Typing::keys(password);
        Typing::press(Qt::Key_Return);
        // The result stays at Rejected when the login was refused, because the dialog is then not
        // accepted.
        if (accepted)
            *accepted = form.result() == QDialog::Accepted;
        // A refusal is written on the login button, so its caption gives the reason. After a
        // successful login the callers look at accepted instead.
        return form.btnOk()->text();
    }
    // Replaces a password box's text as the operator does: clicked into, all selected, typed or erased.
    static void retype(QLineEdit* box, const QString& text) {
        // A failing check returns from this helper only. The test that called it records the
        // failure and carries on with its next step.
        QVERIFY(Typing::click(box));
        QCOMPARE(Typing::focused(), box);
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        // Typing replaces the selected text, but typing nothing would leave the old text standing,
        // so an empty text needs the Delete key.
        if (text.isEmpty())
            Typing::press(Qt::Key_Delete);
        else
            Typing::keys(text);
    }
    // A button of the operator list clicked, and the dialog it opens let happen.
    static void click(QPushButton* button) {
        // If the button opens the operator dialog, the handler from answerInput() runs during this
        // call, so what it recorded can be checked as soon as the call returns.
        QVERIFY(Typing::click(button));
        Typing::settle();
    }
    // Answers the operator dialog opened by the list.
    void answerInput(std::function<void(TFrmUserInput&)> fill) {
        // The handler stays in place until another one replaces it. It holds its own copy of fill,
        // but variables that fill captured by reference must still exist when the dialog opens. A
        // dialog of another class makes the cast throw std::bad_cast.
        m_shop->onModal = [fill](QDialog& dialog) {
            auto& input = dynamic_cast<TFrmUserInput&>(dialog);
            fill(input);
            return input.result();
        };
    }

private slots:
    // LoginState is global and outlives the fixture, so it is blanked here, or an operator logged
    // in by one test would still be logged in for the next.
    void init() {
        m_shop = std::make_unique<ShopFixture>(ShopFixture::KeepClock);
        LoginState::current() = {};
    }
    void cleanup() { m_shop.reset(); }

    // Showing the login window over an empty operator table is enough to create the master. The
    // button caption tells the initial password, while the row holds only its hash.
    void firstStartCreatesTheMasterAndLogsIn() {
        TFrmLogIn form;
        form.show();
        QCOMPARE(users()->RecordCount(), 1);
        QCOMPARE(form.btnOk()->text(), QStringLiteral("로그인(초기암호:0852)"));
        QCOMPARE(form.edtUser()->currentText(), QStringLiteral("마스터"));
        QVERIFY(storedPassword(QStringLiteral("마스터")).startsWith(QLatin1String("$argon2id$")));
        // Key presses need an active window, which a plain show() does not promise.
        QVERIFY(Typing::showActive(&form));
        Typing::clickInto(form.edtPasswd());
        Typing::keys(QStringLiteral("0852"));
        Typing::press(Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(LoginState::current().LoginOk);
        QCOMPARE(LoginState::current().LoginName, QStringLiteral("마스터"));
        QCOMPARE(LoginState::current().LoginLevel, QStringLiteral("제한없음"));
    }

    void initialPasswordComesFromTheSetting() {
        // Written before the dialog is shown, since that is when the master gets his password. The
        // setting 7777 then takes the place of the built-in 0852, both in the caption and in the
        // stored hash.
        IniFile::write(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("Login"),
                       QStringLiteral("InitialPassword"), QStringLiteral("7777"));
        TFrmLogIn form;
        form.show();
        QCOMPARE(form.btnOk()->text(), QStringLiteral("로그인(초기암호:7777)"));
        QVERIFY(PasswordHash::verify(storedPassword(QStringLiteral("마스터")), QStringLiteral("7777")));
    }

    void masterWhosePasswordCannotBeHashedIsNotCreated() {
        {
            // The cap covers just the creation of the master and ends with this block, so the
            // checks below and the second start run with normal memory.
            MemoryCap cap;
            TFrmLogIn form;
            form.show();
        }
        // No row at all may remain. A master stored with an empty password would let whoever logs
        // in next choose one.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT count(*) FROM UserList")).toInt(), 0);
        QCOMPARE(m_shop->prompter->shown().size(), 1);
        QCOMPARE(m_shop->prompter->shown().first().kind, QStringLiteral("error"));
        QCOMPARE(m_shop->prompter->lastText(), PasswordHash::HashFailed);
        // With memory again the next start makes him.
        TFrmLogIn form;
        form.show();
        QVERIFY(PasswordHash::verify(storedPassword(QStringLiteral("마스터")), QStringLiteral("0852")));
    }

    void anEmptyStoredPasswordMustBeSetAtFirstLogin() {
        Operators(users()).ensureMaster();
        addOperator(QStringLiteral("kim"), QString(), LoginState::Unrestricted);
        // Starts as true, the opposite of what is expected, so the check below passes only if the
        // dialog really reported a refusal.
        bool accepted = true;
        // A typed password never matches an empty one.
        QCOMPARE(tryLogin(QStringLiteral("kim"), QStringLiteral("1234"), &accepted),
                 Operators::WrongPassword);
        QVERIFY(!accepted);

        // An empty one opens the operator dialog; leaving both boxes empty lets nobody in.
        bool nameEnabled = true, levelEnabled = true;
        // Both flags start as true and are cleared only by what the handler sees, so a dialog that
        // never opened would fail the checks below. He may set his password here but not change
        // his name or level.
        answerInput([&](TFrmUserInput& input) {
            nameEnabled = input.DBEdit1()->isEnabled();
            levelEnabled = input.DBComboBox1()->isEnabled();
            QVERIFY(Typing::showActive(&input));
            QVERIFY(Typing::click(input.btnOk()));
        });
        // Two texts are involved: the prompter asks for a password to be set, and once the dialog
        // closes without one the login button says that it is not set.
        QCOMPARE(tryLogin(QStringLiteral("kim"), QString(), &accepted), Operators::PasswordNotSet);
        QVERIFY(!accepted);
        QVERIFY(!nameEnabled);
        QVERIFY(!levelEnabled);
        QCOMPARE(m_shop->prompter->lastText(), Operators::PasswordToSet);
        QVERIFY(!LoginState::current().LoginOk);
        // The refused attempt must leave the row as it was, still waiting for a first password.
        QCOMPARE(storedPassword(QStringLiteral("kim")), QString());

        // Typed twice, the new password is stored as a hash and he is in.
        answerInput([](TFrmUserInput& input) {
            QVERIFY(Typing::showActive(&input));
            Typing::clickAndType(input.edtPw1(), QStringLiteral("newpw1"));
            Typing::clickAndType(input.edtPw2(), QStringLiteral("newpw1"));
            QVERIFY(Typing::click(input.btnOk()));
        });
        tryLogin(QStringLiteral("kim"), QString(), &accepted);
        QVERIFY(accepted);
        QVERIFY(LoginState::current().LoginOk);
        QCOMPARE(LoginState::current().LoginName, QStringLiteral("kim"));
        QVERIFY(storedPassword(QStringLiteral("kim")).startsWith(QStringLiteral("$argon2id$")));
        // From now on the empty password is refused and the new one checked against the hash.
        QCOMPARE(tryLogin(QStringLiteral("kim"), QString(), &accepted), Operators::WrongPassword);
        QVERIFY(!accepted);
        tryLogin(QStringLiteral("kim"), QStringLiteral("newpw1"), &accepted);
        QVERIFY(accepted);
    }

    void legacyRowWhoseHashFailsLogsInAndStaysAsItWas() {
        Operators(users()).ensureMaster();
        // The row starts in the legacy form, which a successful login normally replaces with a
        // hash. Here that hash cannot be made.
        const QString legacy = PasswordHash::legacyForm(QStringLiteral("1234"));
        addOperator(QStringLiteral("kim"), legacy, LoginState::Restricted);
        bool accepted = false;
        {
            // Login still succeeds because the legacy form can be checked under the cap. Only the
            // rewrite fails, which is told as a warning, and the old value stays usable for the
            // next login.
            MemoryCap cap;
            tryLogin(QStringLiteral("kim"), QStringLiteral("1234"), &accepted);
        }
        QVERIFY(accepted);
        QCOMPARE(storedPassword(QStringLiteral("kim")), legacy);
        QCOMPARE(m_shop->prompter->shown().size(), 1);
        QCOMPARE(m_shop->prompter->shown().first().kind, QStringLiteral("warning"));
        QCOMPARE(m_shop->prompter->lastText(), PasswordHash::HashFailed);
    }

    void wrongNameAndPasswordAreToldOnTheButton() {
        Operators(users()).ensureMaster();
        bool accepted = true;
        QCOMPARE(tryLogin(QStringLiteral("없는사람"), QStringLiteral("0852"), &accepted),
                 Operators::UnknownUser);
        QVERIFY(!accepted);
        // A second dialog is driven by hand, because tryLogin() destroys its own before returning
        // and this test has to see the emptied box and the window still open. No name is entered,
        // so the one the dialog offers is used.
        TFrmLogIn form;
        QVERIFY(Typing::showActive(&form));
        Typing::clickInto(form.edtPasswd());
        Typing::keys(QStringLiteral("1111"));
        Typing::press(Qt::Key_Return);
        QCOMPARE(form.btnOk()->text(), QStringLiteral("비밀번호가 틀립니다."));
        QCOMPARE(form.edtPasswd()->text(), QString());
        QVERIFY(form.isVisible());
        QVERIFY(!LoginState::current().LoginOk);
    }

    void legacyRowLogsInAndIsRewrittenAsAHash() {
        Operators(users()).ensureMaster();
        addOperator(QStringLiteral("kim"), PasswordHash::legacyForm(QStringLiteral("1234")),
                    LoginState::Restricted);
        bool accepted = false;
        // The stored name is kim, so this login shows that the name is looked up without regard to
        // case.
        tryLogin(QStringLiteral("KIM"), QStringLiteral("1234"), &accepted);
        QVERIFY(accepted);
        QCOMPARE(LoginState::current().LoginName, QStringLiteral("KIM")); // as typed
        QCOMPARE(LoginState::current().LoginLevel, QStringLiteral("기능제한"));
        const QString stored = storedPassword(QStringLiteral("kim"));
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        // The first login replaced the legacy value, so this one is checked against the hash. The
        // wrong password after it shows that the new hash does not accept just anything.
        tryLogin(QStringLiteral("kim"), QStringLiteral("1234"), &accepted);
        QVERIFY(accepted);
        tryLogin(QStringLiteral("kim"), QStringLiteral("4321"), &accepted);
        QVERIFY(!accepted);
    }

    void restrictedOperatorChangesOnlyHisOwnPassword() {
        Operators(users()).ensureMaster();
        addOperator(QStringLiteral("kim"), PasswordHash::hash(QStringLiteral("old")), LoginState::Restricted);
        addOperator(QStringLiteral("lee"), PasswordHash::hash(QStringLiteral("lee")), LoginState::Restricted);
        // Three rows exist now: the master, kim and lee. The list is used as kim, who is
        // restricted.
        loginAs(QStringLiteral("kim"), LoginState::Restricted);
        TFrmUserList list;

        click(list.btnInput());
        QCOMPARE(m_shop->prompter->lastText(), Operators::NoRight);
        QCOMPARE(users()->RecordCount(), 3);

        // On somebody else's row, editing and deleting are refused for different reasons: editing
        // because the row is not his own, deleting because he lacks the right.
        QVERIFY(users()->Locate(QStringLiteral("dName"), {QStringLiteral("lee")}));
        click(list.btnEdit());
        QCOMPARE(m_shop->prompter->lastText(), Operators::OwnRowOnly);
        click(list.btnDelete());
        QCOMPARE(m_shop->prompter->lastText(), Operators::NoRight);

        QVERIFY(users()->Locate(QStringLiteral("dName"), {QStringLiteral("kim")}));
        bool levelEnabled = true;
        // On his own row he gets the dialog, but with the level box disabled, so he cannot lift
        // his own restriction.
        answerInput([&levelEnabled](TFrmUserInput& input) {
            levelEnabled = input.DBComboBox1()->isEnabled();
            retype(input.edtPw1(), QStringLiteral("new"));
            retype(input.edtPw2(), QStringLiteral("new"));
            QVERIFY(Typing::click(input.btnOk()));
        });
        click(list.btnEdit());
        QVERIFY(!levelEnabled);
        QVERIFY(PasswordHash::verify(storedPassword(QStringLiteral("kim")), QStringLiteral("new")));
        // Browse means the edit was finished and not left open on the shared table, where it would
        // get in the way of the next action.
        QCOMPARE(users()->State(), DataSetState::Browse);
    }

    void nameTypedInAnotherCaseIsNotHisOwnRow() {
        Operators(users()).ensureMaster();
        addOperator(QStringLiteral("kim"), PasswordHash::hash(QStringLiteral("pw")), LoginState::Restricted);
        bool accepted = false;
        // Logs in through the dialog instead of loginAs(), so that LoginName is really KIM as
        // typed. Login ignores case but the own-row check does not: KIM is not kim, and the edit
        // is refused.
        tryLogin(QStringLiteral("KIM"), QStringLiteral("pw"), &accepted);
        QVERIFY(accepted);
        TFrmUserList list;
        QVERIFY(users()->Locate(QStringLiteral("dName"), {QStringLiteral("kim")}));
        click(list.btnEdit());
        QCOMPARE(m_shop->prompter->lastText(), Operators::OwnRowOnly);
    }

    void masterIsNeverDeletedNorRenamed() {
        Operators(users()).ensureMaster();
        loginAs(QStringLiteral("마스터"), LoginState::Unrestricted);
        TFrmUserList list;
        // The master is the only row, so First() makes him current. Even an unrestricted operator,
        // here the master himself, is refused.
        users()->First();
        click(list.btnDelete());
        QCOMPARE(m_shop->prompter->shown().last().kind, QStringLiteral("error"));
        QCOMPARE(m_shop->prompter->lastText(), QStringLiteral("마스터 관리자는  삭제 할 수 없습니다."));
        QCOMPARE(users()->RecordCount(), 1);
        bool nameEnabled = true, levelEnabled = true;
        // Nothing is clicked in the dialog, so its result stays Rejected and it closes as if
        // cancelled.
        answerInput([&](TFrmUserInput& input) {
            nameEnabled = input.DBEdit1()->isEnabled();
            levelEnabled = input.DBComboBox1()->isEnabled();
        });
        click(list.btnEdit());
        QVERIFY(!nameEnabled);
        QVERIFY(!levelEnabled);
        QCOMPARE(users()->State(), DataSetState::Browse); // closing the dialog cancelled the edit
    }

    void unrestrictedOperatorAddsAndDeletes() {
        Operators(users()).ensureMaster();
        loginAs(QStringLiteral("마스터"), LoginState::Unrestricted);
        TFrmUserList list;
        answerInput([](TFrmUserInput& input) {
            QVERIFY(Typing::showActive(&input));
            Typing::clickAndType(input.DBEdit1(), QStringLiteral("park")); // typed, as the binding hears it
            // Index 1 is the restricted level, as the stored Level confirms further down.
            QVERIFY(Typing::choose(input.DBComboBox1(), 1));
            retype(input.edtPw1(), QStringLiteral("pw1"));
            retype(input.edtPw2(), QStringLiteral("pw1"));
            QVERIFY(Typing::click(input.btnOk()));
        });
        click(list.btnInput());
        QCOMPARE(users()->RecordCount(), 2);
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT Level FROM UserList WHERE dName='park'")).toString(),
            LoginState::Restricted);
        QVERIFY(PasswordHash::verify(storedPassword(QStringLiteral("park")), QStringLiteral("pw1")));

        QVERIFY(users()->Locate(QStringLiteral("dName"), {QStringLiteral("park")}));
        // The same deletion is tried with both answers: after no the count stays at 2, after yes
        // it drops to 1.
        m_shop->prompter->no();
        click(list.btnDelete());
        QCOMPARE(users()->RecordCount(), 2);
        m_shop->prompter->yes();
        click(list.btnDelete());
        QCOMPARE(m_shop->prompter->lastText(),
                 QStringLiteral("선택된 관리자가 삭제됩니다.\r\r관리자를 삭제할까요?"));
        QCOMPARE(users()->RecordCount(), 1);
    }

    // Two empty boxes mean different things: a new operator is refused, an existing one keeps his
    // password. If the boxes differ in any way, even with only the second filled, it is a
    // mismatch. When hashing fails, a new operator is not stored and an existing one keeps his old
    // password.
    void passwordBoxesRules_data() {
        QTest::addColumn<bool>("newOperator");
        QTest::addColumn<QString>("pw1");
        QTest::addColumn<QString>("pw2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("passwordAfter"); // "" when no row should be stored
        QTest::addColumn<bool>("outOfMemory");      // hashing fails for want of memory
        QTest::newRow("new without password is refused") << true << ""
                                                         << "" << Operators::PasswordRequired << "" << false;
        QTest::newRow("only the confirmation typed") << false << ""
                                                     << "x" << Operators::PasswordMismatch << "old" << false;
        QTest::newRow("boxes differ") << true << "abc"
                                      << "abd" << Operators::PasswordMismatch << "" << false;
        QTest::newRow("existing keeps his password") << false << ""
                                                     << ""
                                                     << ""
                                                     << "old" << false;
        QTest::newRow("existing gets a new one") << false << "new"
                                                 << "new"
                                                 << ""
                                                 << "new" << false;
        QTest::newRow("new whose hash fails") << true << "pw"
                                              << "pw" << PasswordHash::HashFailed << "" << true;
        QTest::newRow("existing whose hash fails") << false << "new"
                                                   << "new" << PasswordHash::HashFailed << "old" << true;
    }
    void passwordBoxesRules() {
        QFETCH(bool, newOperator);
        QFETCH(QString, pw1);
        QFETCH(QString, pw2);
        QFETCH(QString, message);
        QFETCH(QString, passwordAfter);
        QFETCH(bool, outOfMemory);
        Operators(users()).ensureMaster();
        addOperator(QStringLiteral("choi"), PasswordHash::hash(QStringLiteral("old")),
                    LoginState::Restricted);
        loginAs(QStringLiteral("마스터"), LoginState::Unrestricted);
        TFrmUserList list;
        answerInput([&](TFrmUserInput& input) {
            if (newOperator) {
                QVERIFY(Typing::showActive(&input));
                Typing::clickAndType(input.DBEdit1(), QStringLiteral("new1"));
            }
            retype(input.edtPw1(), pw1);
            retype(input.edtPw2(), pw2);
            // Put on after the typing and just before the button, so only the saving runs short of
            // memory. It ends with the handler, before the stored password is verified, which
            // needs memory again.
            std::optional<MemoryCap> cap;
            if (outOfMemory)
                cap.emplace();
            QVERIFY(Typing::click(input.btnOk()));
        });
        if (newOperator) {
            click(list.btnInput());
        } else {
            QVERIFY(users()->Locate(QStringLiteral("dName"), {QStringLiteral("choi")}));
            click(list.btnEdit());
        }
        // value(0) gives an empty string when nothing was shown, so an empty message column also
        // demands that no text came up.
        QCOMPARE(m_shop->prompter->texts().value(0), message);
        const QString name = newOperator ? QStringLiteral("new1") : QStringLiteral("choi");
        // Kept as a QVariant because an invalid one means there is no such row. As a string it
        // would look the same as a row with an empty password.
        const QVariant stored =
            ShopFixture::scalar(QStringLiteral("SELECT Passwd FROM UserList WHERE dName = ?"), {name});
        if (passwordAfter.isEmpty())
            QVERIFY(!stored.isValid());
        else
            QVERIFY(PasswordHash::verify(stored.toString(), passwordAfter));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestOperators)
#include "tst_Operators.moc"
