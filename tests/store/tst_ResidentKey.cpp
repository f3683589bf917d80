// The key that seals resident numbers: made once in the user's configuration folder, readable by the user
// only; its recovery text brings it back and refuses a mistyped one; sealing, masking and the search hash.
#include "store/ResidentKey.h"
#include "store/ResidentNumber.h"
#include "store/StoreError.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <sys/stat.h>

// Tests that touch the key file first make a TempHome, which moves the configuration folder to a
// temporary place; without it key() would work on the key of whoever runs the tests. The sealing
// and hash tests pass fixed keys instead and need no home.
class TestResidentKey : public QObject {
    Q_OBJECT
private slots:
    void theKeyIsMadeOnceInTheConfigFolderForTheUserAlone() {
        TempHome home;
        // Has to come before key(), which makes the file when there is none.
        QVERIFY(!ResidentKey::exists());
        const QByteArray key = ResidentKey::key();
        QCOMPARE(key.size(), ResidentKey::Size);
        QCOMPARE(ResidentKey::filePath(), home.configPath() + QStringLiteral("/Nuvik/resident.key"));
        // The key lies outside the Data folder, so a copy of that folder does not carry the key
        // along.
        QVERIFY(!ResidentKey::filePath().startsWith(home.filePath(QStringLiteral("Data"))));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(ResidentKey::filePath()).constData(), &info), 0);
        // The mask drops the file type bits from st_mode; 0600 leaves reading and writing to the
        // owner and nothing to group or others.
        QCOMPARE(int(info.st_mode & 0777), 0600);
        QCOMPARE(ResidentKey::key(), key); // not made again
        QVERIFY(!ResidentKey::recoveryShown());
    }

    void anotherComputerHasAnotherKey() {
        QByteArray first, second;
        {
            // The first home is gone before the second is made. A key kept in memory from one home
            // to the next would make the two equal and fail the test.
            TempHome a;
            first = ResidentKey::key();
        }
        {
            TempHome b;
            second = ResidentKey::key();
        }
        QVERIFY(first != second);
    }

    void aDamagedKeyFileIsNotReplaced() {
        TempHome home;
        // Makes the folder and a valid file first, so that there is something to damage.
        ResidentKey::key();
        {
            // The inner block closes the file, and so flushes it, before key() reads it.
            QFile file(ResidentKey::filePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a key\n");
        }
        // A new key could not open numbers sealed with the old one, so key() must throw and leave
        // the file as found, not quietly start afresh.
        QVERIFY_THROWS_EXCEPTION(StoreError, ResidentKey::key());
        QFile file(ResidentKey::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a key\n"));
    }

    void theRecoveryTextGivesTheKeyBack() {
        TempHome home;
        const QByteArray key = ResidentKey::key();
        const QString text = ResidentKey::recoveryText(key);
        QCOMPARE(text.size(), 55 + 10); // 11 groups of 5
        QCOMPARE(text.count(QLatin1Char('-')), 10);
        QCOMPARE(ResidentKey::fromRecoveryText(text).value_or(QByteArray()), key);
        // As a person types it: small letters, blanks instead of hyphens, O for 0 and l for 1.
        QString typed = text.toLower();
        typed.replace(QLatin1Char('-'), QLatin1Char(' '));
        // The recovery alphabet, spelled out in the next test, has neither O nor L, so a typed o
        // can only mean 0 and a typed l only 1.
        typed.replace(QLatin1Char('0'), QLatin1Char('o'));
        typed.replace(QLatin1Char('1'), QLatin1Char('l'));
        QCOMPARE(ResidentKey::fromRecoveryText(typed).value_or(QByteArray()), key);
    }

    void aMistypedRecoveryTextIsRefused() {
        TempHome home;
        const QString text = ResidentKey::recoveryText(ResidentKey::key());
        QVERIFY(!ResidentKey::fromRecoveryText(QString()));
        QVERIFY(!ResidentKey::fromRecoveryText(text.left(text.size() - 1)));
        QVERIFY(!ResidentKey::fromRecoveryText(text + QLatin1Char('A')));
        // U is not in the alphabet and must not be read as some other letter. The copy is needed
        // because replace() changes the string in place and text is used again below.
        QVERIFY(!ResidentKey::fromRecoveryText(QString(text).replace(0, 1, QStringLiteral("U"))));
        // Every single character changed to another is caught by the check.
        const QString letters = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
        int refused = 0, tried = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('-'))
                continue;
            QString wrong = text;
            // Moves seven places on in the 32 letters and wraps round: 0 becomes 7, and Z at index
            // 31 becomes 6 (38 % 32). The result is never the letter it started from. One
            // substitute is tried at each of the 55 positions.
            wrong[i] = letters.at((letters.indexOf(text.at(i)) + 7) % letters.size());
            ++tried;
            if (!ResidentKey::fromRecoveryText(wrong))
                ++refused;
        }
        QCOMPARE(refused, tried);
    }

    void aRecoveredKeyReplacesThisComputersAndTheOldOneIsKept() {
        TempHome home;
        // Makes this computer's own key first, so that replace() has one to set aside.
        const QByteArray mine = ResidentKey::key();
        QByteArray other(ResidentKey::Size, '\x5a');
        ResidentKey::replace(other);
        QCOMPARE(ResidentKey::key(), other);
        // Unlike a freshly made key, one put in by replace() counts as having had its recovery
        // text shown.
        QVERIFY(ResidentKey::recoveryShown());
        QFile old(ResidentKey::filePath() + QStringLiteral(".old"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The file holds the key as hex text, so the white space around it is trimmed before
        // decoding.
        QCOMPARE(QByteArray::fromHex(old.readAll().trimmed()), mine);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(ResidentKey::filePath()).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
    }

    void masks_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        // The first eight characters stay, the hyphen counted: 900101-1 and six stars. Without a
        // hyphen the eighth is one digit further on, giving 90010112 and five stars. Blanks are
        // removed before counting.
        QTest::newRow("whole") << "900101-1234568"
                               << "900101-1******";
        QTest::newRow("blanks") << " 900101 - 1234568"
                                << "900101-1******";
        QTest::newRow("no hyphen") << "9001011234568"
                                   << "90010112*****";
        // Shorter than eight characters, and still the last one is hidden: five of six stay here,
        // none of one in the next row.
        QTest::newRow("short") << "900101"
                               << "90010*";
        QTest::newRow("one") << "9"
                             << "*";
        QTest::newRow("empty") << ""
                               << "";
    }
    void masks() {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QCOMPARE(ResidentNumber::masked(number), masked);
        // An empty number gets no star and so does not count as masked.
        QCOMPARE(ResidentNumber::isMasked(ResidentNumber::masked(number)), !number.isEmpty());
    }

    void aSealedNumberOpensWithItsKeyAlone() {
        const QByteArray key(ResidentKey::Size, '\x11'), other(ResidentKey::Size, '\x22');
        const QString number = QStringLiteral("900101-1234568");
        const QString sealed = ResidentNumber::sealed(number, key);
        QVERIFY(!sealed.contains(QStringLiteral("1234568")));
        QVERIFY(sealed.size() <= 80);
        QVERIFY(sealed != ResidentNumber::sealed(number, key)); // a fresh nonce each time
        QCOMPARE(ResidentNumber::opened(sealed, key).value_or(QString()), number);
        QVERIFY(!ResidentNumber::opened(sealed, other));
        // Flips one bit of the last byte and encodes again. The text stays valid Base64, so the
        // refusal must come from the check on the content, not from the decoding.
        QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
        QVERIFY(!ResidentNumber::opened(QString::fromLatin1(bytes.toBase64()), key));
        QVERIFY(!ResidentNumber::opened(QStringLiteral("garbage"), key));
    }

    // sealed() gives another text each time, so sealed numbers cannot be compared for a search.
    // This hash is the same for the same number and key, with or without the hyphen. It also
    // depends on the key: hashes made under one key do not match those made under another.
    void theSearchHashIsKeyedAndIgnoresTheHyphen() {
        const QByteArray key(ResidentKey::Size, '\x11'), other(ResidentKey::Size, '\x22');
        const QString hash = ResidentNumber::searchHash(QStringLiteral("900101-1234568"), key);
        QCOMPARE(hash.size(), 64);
        QCOMPARE(ResidentNumber::searchHash(QStringLiteral("9001011234568"), key), hash);
        QVERIFY(ResidentNumber::searchHash(QStringLiteral("900101-1234568"), other) != hash);
        QVERIFY(ResidentNumber::searchHash(QStringLiteral("900101-1234569"), key) != hash);
    }
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestResidentKey)
#include "tst_ResidentKey.moc"
