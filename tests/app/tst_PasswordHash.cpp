/*
 * Checks how PasswordHash makes and verifies the two stored forms, salted Argon2id text and the
 * older hex form, and which levels LoginState treats as restricted. The hex form depends on a seed
 * and an addend that can come from Nuvik.ini, so the tests that compute it first set up a
 * TempHome. Hashing reports lack of memory by returning an empty string, and verify() has to
 * refuse that string for every password tried here.
 */
#include "app/LoginState.h"
#include "app/PasswordHash.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "support/MemoryCap.h"
#include "support/TempHome.h"

#include <QtTest>

class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    void hashedPasswordsVerifyAndAreSalted() {
        TempHome home;
        const QString a = PasswordHash::hash(QStringLiteral("0852"));
        const QString b = PasswordHash::hash(QStringLiteral("0852"));
        QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
        // Each hash has its own salt, so equal passwords give different text. Compare with
        // verify(), not with ==.
        QVERIFY(a != b);
        QVERIFY(!PasswordHash::isLegacy(a));
        QVERIFY(PasswordHash::verify(a, QStringLiteral("0852")));
        QVERIFY(!PasswordHash::verify(a, QStringLiteral("0853")));
        QVERIFY(!PasswordHash::verify(a, QString()));
        QVERIFY(PasswordHash::verify(PasswordHash::hash(QStringLiteral("비밀1")), QStringLiteral("비밀1")));
    }

    void legacyRowsAreHexOfTheScrambledBytes() {
        TempHome home;
        const QString legacy = PasswordHash::legacyForm(QStringLiteral("abc123"));
        // Two hex digits for each byte: 6 characters give 12.
        QCOMPARE(legacy.size(), 12);
        QVERIFY(PasswordHash::isLegacy(legacy));
        // First byte is 'a' XOR the seed's high byte.
        QCOMPARE(legacy.left(2),
                 QString::number(0x61 ^ (PasswordHash::DefaultLegacySeed >> 8), 16).toUpper());
        QVERIFY(PasswordHash::verify(legacy, QStringLiteral("abc123")));
        QVERIFY(!PasswordHash::verify(legacy, QStringLiteral("abc124")));
        // An odd number of digits cannot be whole bytes, and the lower-case "a" in the next value
        // rules it out because the legacy form is written in upper case.
        QVERIFY(!PasswordHash::isLegacy(QStringLiteral("abc")));
        QVERIFY(!PasswordHash::isLegacy(QStringLiteral("0a1B")));
    }

    void legacyCheckFollowsTheSeedAndAddendSettings() {
        TempHome home;
        const QString withDefaults = PasswordHash::legacyForm(QStringLiteral("pass"));
        IniFile ini(ProgramDir::filePath(QStringLiteral("Nuvik.ini")));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("LegacySeed"), QStringLiteral("0x1234"));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("LegacyAddend"), QStringLiteral("77"));
        QVERIFY(ini.save());
        const QString withSettings = PasswordHash::legacyForm(QStringLiteral("pass"));
        QVERIFY(withSettings != withDefaults);
        // 'p' is 0x70, and 0x70 ^ 0x12 = 0x62, so the text starts with "62".
        QCOMPARE(withSettings.left(2), QString::number('p' ^ 0x12, 16).toUpper());
        // Second byte: key = 0x1234 + first output + 77.
        const int first = 'p' ^ 0x12;
        // Each output byte feeds the next key: 0x1234 + 0x62 + 77 = 0x12E3. Its high byte 0x12
        // turns 'a' (0x61) into 0x73, so "73" follows.
        const int key = (0x1234 + first + 77) & 0xFFFF;
        QCOMPARE(withSettings.mid(2, 2),
                 QStringLiteral("%1").arg('a' ^ (key >> 8), 2, 16, QLatin1Char('0')).toUpper());
    }

    void longTypedPasswordsNeverMatchALegacyRow() {
        TempHome home;
        const QString eleven = QStringLiteral("abcdefghijk");
        // Eleven characters fail even against their own legacy form; ten still match.
        QVERIFY(!PasswordHash::verify(PasswordHash::legacyForm(eleven), eleven));
        QVERIFY(PasswordHash::verify(PasswordHash::legacyForm(eleven.left(10)), eleven.left(10)));
    }

    void emptyStoredFormMatchesNothing() {
        QVERIFY(!PasswordHash::verify(QString(), QString()));
        QVERIFY(!PasswordHash::verify(QString(), QStringLiteral("x")));
    }

    void hashWithoutMemoryForArgon2idGivesNothing() {
        QString hashed = QStringLiteral("unset");
        {
            MemoryCap cap;
            // Without this check a cap that did not take hold would look like a fault in hash().
            QVERIFY(cap.isActive());
            hashed = PasswordHash::hash(QStringLiteral("0852"));
        }
        QVERIFY(hashed.isEmpty());
        QVERIFY(!PasswordHash::verify(hashed, QString()));
        QVERIFY(PasswordHash::hash(QStringLiteral("0852")).startsWith(QLatin1String("$argon2id$")));
    }

    void everyLevelButUnrestrictedIsRestricted_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("unrestricted") << "제한없음" << false;
        QTest::newRow("restricted") << "기능제한" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("other") << "관리" << true;
    }
    // Restriction is the default: an empty or unknown level gives no extra rights.
    void everyLevelButUnrestrictedIsRestricted() {
        QFETCH(QString, level);
        QFETCH(bool, restricted);
        LoginState state;
        state.LoginLevel = level;
        QCOMPARE(state.isRestricted(), restricted);
    }
};

QTEST_MAIN(TestPasswordHash)
#include "tst_PasswordHash.moc"
