#include "app/UpdateVerifier.h"
#include "platform/IniFile.h"
#include "support/TempHome.h"

#include <QFile>
#include <QtTest>
#include <sodium.h>

class TestUpdateVerifier : public QObject {
    Q_OBJECT
private:
    struct KeyPair {
        QByteArray publicKey;
        QByteArray secretKey;
    };
    static KeyPair makeKeys() {
        KeyPair keys{QByteArray(crypto_sign_PUBLICKEYBYTES, 0), QByteArray(crypto_sign_SECRETKEYBYTES, 0)};
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                            reinterpret_cast<unsigned char*>(keys.secretKey.data()));
        return keys;
    }
    static QByteArray signature(const QByteArray& bytes, const QByteArray& secretKey) {
        QByteArray sig(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return sig;
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void parseKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const QByteArray key =
            QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        QTest::newRow("hex") << QString::fromLatin1(key.toHex()) << true;
        QTest::newRow("upper-case hex with blanks")
            << QStringLiteral("  ") + QString::fromLatin1(key.toHex().toUpper()) << true;
        QTest::newRow("base64") << QString::fromLatin1(key.toBase64()) << true;
        QTest::newRow("hex one byte short") << QString::fromLatin1(key.left(31).toHex()) << false;
        QTest::newRow("base64 of 31 bytes") << QString::fromLatin1(key.left(31).toBase64()) << false;
        QTest::newRow("garbage") << QStringLiteral("not a key at all") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void parseKey() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const QByteArray key = UpdateVerifier::parseKey(text);
        QCOMPARE(key.size(), valid ? 32 : 0);
        if (valid)
            QCOMPARE(key.toHex(),
                     QByteArray("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"));
    }

    void onlyTheUntouchedFileWithItsPublishersSignaturePasses() {
        TempHome home;
        const KeyPair publisher = makeKeys();
        const KeyPair stranger = makeKeys();
        const QString file = home.filePath(QStringLiteral("Nuvikutil.exe"));
        const QString sig = file + QLatin1String(".sig");
        const QByteArray content = "update utility bytes";
        write(file, content);

        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey)); // no signature file

        write(sig, signature(content, publisher.secretKey));
        QString reason;
        QVERIFY2(UpdateVerifier::verify(file, publisher.publicKey, &reason), qPrintable(reason));
        QVERIFY(!UpdateVerifier::verify(file, stranger.publicKey));
        QVERIFY(!UpdateVerifier::verify(file, QByteArray()));

        write(sig, signature(content, stranger.secretKey));
        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey));

        write(sig, signature(content, publisher.secretKey).left(63));
        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey));

        write(sig, signature(content, publisher.secretKey));
        write(file, content + "!");
        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey));
    }

    void publisherKeyComesFromTheSettingsOrIsBuiltIn() {
        TempHome home;
        QCOMPARE(UpdateVerifier::publisherKey(), UpdateVerifier::builtInKey());
        QCOMPARE(UpdateVerifier::builtInKey().size(), 32);

        const KeyPair publisher = makeKeys();
        const QString ini = home.filePath(QStringLiteral("Nuvik.ini"));
        QVERIFY(IniFile::write(ini, QStringLiteral("Update"), QStringLiteral("PublisherKey"),
                               QString::fromLatin1(publisher.publicKey.toBase64())));
        QCOMPARE(UpdateVerifier::publisherKey(), publisher.publicKey);

        // A key that is set but unreadable verifies nothing rather than falling back to the built-in one.
        QVERIFY(IniFile::write(ini, QStringLiteral("Update"), QStringLiteral("PublisherKey"),
                               QStringLiteral("xyz")));
        QVERIFY(UpdateVerifier::publisherKey().isEmpty());
        const QString file = home.filePath(QStringLiteral("Nuvikutil.exe"));
        write(file, "x");
        write(file + QLatin1String(".sig"), signature("x", publisher.secretKey));
        QVERIFY(!UpdateVerifier::verify(file));
    }
};

QTEST_MAIN(TestUpdateVerifier)
#include "tst_UpdateVerifier.moc"
