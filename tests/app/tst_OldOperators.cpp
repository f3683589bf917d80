/*
 * Writes a small Paradox USERLIST.DB, brings it in with ShopImport and then logs in through
 * Operators. The passwords arrive in their old scrambled form; the first login that succeeds
 * replaces it with an Argon2id hash, and a failed one leaves it alone. The steps build on each
 * other, since later logins work with what the earlier ones left in UserList. An operator without
 * a password has to set one first.
 */
#include "app/LoginState.h"
#include "app/Operators.h"
#include "maintenance/ShopImport.h"
#include "store/Dm.h"
#include "support/ParadoxWriter.h"
#include "support/ShopFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using T = ParadoxWriter::Type;

// The operators of an older installation come over with its data folder and log in with their old
// passwords, which are then kept as hashes.
class TestOldOperators : public QObject {
    Q_OBJECT

    static QString stored(const QString& name) {
        return ShopFixture::scalar(QStringLiteral("SELECT Passwd FROM UserList WHERE dName = ?"), {name})
            .toString();
    }

private slots:
    void oldOperatorsLogInWithTheirOldPasswords() {
        ShopFixture shop;
        QTemporaryDir folder;
        // The old program's scrambled forms of "1234" and "dog2003", worked out by hand from its rule.
        QVERIFY(ParadoxWriter::write(
            QDir(folder.path()).filePath(QStringLiteral("USERLIST.DB")),
            {{"Num", T::AutoInc}, {"dName", T::Text, 20}, {"Passwd", T::Text, 20}, {"Level", T::Text, 10}},
            {{1, QStringLiteral("마스터"), QStringLiteral("6BB481EA"), QStringLiteral("제한없음")},
             {2, QStringLiteral("kim"), QStringLiteral("3EEAD5EC3A0651"), QStringLiteral("기능제한")},
             {3, QStringLiteral("lee"), QVariant(), QStringLiteral("기능제한")}}));
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
        QCOMPARE(report.imported(), 3);
        // The scrambled passwords must come over unchanged. In standard SQL a null would make the
        // whole joined text null, so "3|lee||기능제한" also shows that the missing password was stored
        // as an empty string.
        QCOMPARE(
            ShopFixture::column(QStringLiteral("SELECT Num || '|' || dName || '|' || Passwd || '|' || Level "
                                               "FROM UserList ORDER BY Num")),
            QStringList({"1|마스터|6BB481EA|제한없음", "2|kim|3EEAD5EC3A0651|기능제한", "3|lee||기능제한"}));

        Operators operators(Dm->DbUserList);
        // KIM finds the operator kim, so upper and lower case do not matter in the name. A wrong
        // password must not convert the record.
        QCOMPARE(operators.login(QStringLiteral("KIM"), QStringLiteral("dog2004")),
                 Operators::LoginResult::WrongPassword);
        QCOMPARE(stored(QStringLiteral("kim")), QStringLiteral("3EEAD5EC3A0651"));
        QCOMPARE(operators.login(QStringLiteral("KIM"), QStringLiteral("dog2003")),
                 Operators::LoginResult::Ok);
        QCOMPARE(LoginState::current().LoginLevel, QStringLiteral("기능제한"));
        // Accepted once in the old form, then kept as a hash that checks the same password.
        QVERIFY(stored(QStringLiteral("kim")).startsWith(QStringLiteral("$argon2id$")));
        // This login is checked against the hash, and the next one shows that the hash refuses a
        // wrong password too.
        QCOMPARE(operators.login(QStringLiteral("kim"), QStringLiteral("dog2003")),
                 Operators::LoginResult::Ok);
        QCOMPARE(operators.login(QStringLiteral("kim"), QStringLiteral("dog2004")),
                 Operators::LoginResult::WrongPassword);
        QCOMPARE(operators.login(QStringLiteral("마스터"), QStringLiteral("1234")),
                 Operators::LoginResult::Ok);
        QVERIFY(stored(QStringLiteral("마스터")).startsWith(QStringLiteral("$argon2id$")));

        // The operator without a password gets in only after setting one.
        LoginState::current() = {};
        QCOMPARE(operators.login(QStringLiteral("lee"), QStringLiteral("1234")),
                 Operators::LoginResult::WrongPassword);
        QCOMPARE(operators.login(QStringLiteral("lee"), QString()), Operators::LoginResult::PasswordToSet);
        // This check needs the LoginState reset above, so that nothing left by the earlier logins
        // can affect it.
        QVERIFY(!LoginState::current().LoginOk);
        QVERIFY(!operators.finishFirstLogin(QStringLiteral("lee")));
        // applyPassword() works on the record being edited, so Edit() comes before it and Post()
        // stores the result. Only then does finishFirstLogin(), which has just refused, let the
        // operator in.
        Dm->DbUserList->Edit();
        QCOMPARE(operators.applyPassword(QStringLiteral("lee2024"), QStringLiteral("lee2024")), QString());
        Dm->DbUserList->Post();
        QVERIFY(operators.finishFirstLogin(QStringLiteral("lee")));
        QVERIFY(LoginState::current().LoginOk);
        QCOMPARE(operators.login(QStringLiteral("lee"), QStringLiteral("lee2024")),
                 Operators::LoginResult::Ok);
        // With a password stored, an empty one is simply wrong and no longer opens the way to set
        // one.
        QCOMPARE(operators.login(QStringLiteral("lee"), QString()), Operators::LoginResult::WrongPassword);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestOldOperators)
#include "tst_OldOperators.moc"
