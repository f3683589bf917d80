/*
 * Tests detached-signature checks on a downloaded utility and the choice of the key they use.
 * Fresh libsodium key pairs sign small files, so that no row depends on a stored secret. The tests
 * go from reading a key as text, through verifying with a key passed in, to verifying with the key
 * the program finds for itself. That last step uses a key file path and an owner id held inside
 * UpdateVerifier, state shared between the rows, so it is set for a row and reset at its end.
 * sodium_init() has to run before the other libsodium calls.
 */
#include "app/UpdateVerifier.h"
#include "platform/IniFile.h"
#include "support/TempHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sodium.h>
#include <unistd.h>

class TestUpdateVerifier : public QObject {
    Q_OBJECT
private:
    struct KeyPair {
        QByteArray publicKey;
        QByteArray secretKey;
    };
    static KeyPair makeKeys() {
        // libsodium writes through raw pointers and checks no sizes, so both arrays must have
        // their full length before the call.
        KeyPair keys{QByteArray(crypto_sign_PUBLICKEYBYTES, 0), QByteArray(crypto_sign_SECRETKEYBYTES, 0)};
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                            reinterpret_cast<unsigned char*>(keys.secretKey.data()));
        return keys;
    }
    static QByteArray signature(const QByteArray& bytes, const QByteArray& secretKey) {
        // A detached signature has the fixed length crypto_sign_BYTES, 64, which is why the length
        // output below can be nullptr.
        QByteArray sig(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return sig;
    }
    static void write(const QString& path, const QByteArray& bytes) {
        // WriteOnly truncates, so a second write to the same path replaces the old bytes
        // completely. The file is flushed and closed on return, before the verifier reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // sodium_init() returns 0 the first time, 1 if the library was already set up and -1 on
    // failure, so 1 has to pass as well.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void parseKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const QByteArray key =
            QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        // 32 bytes give 64 hex digits. Those digits are also legal base64 characters and would
        // decode to 48 bytes that way, so the two forms have to be told apart.
        QTest::newRow("hex") << QString::fromLatin1(key.toHex()) << true;
        QTest::newRow("upper-case hex with blanks")
            << QStringLiteral("  ") + QString::fromLatin1(key.toHex().toUpper()) << true;
        QTest::newRow("base64") << QString::fromLatin1(key.toBase64()) << true;
        QTest::newRow("hex one byte short") << QString::fromLatin1(key.left(31).toHex()) << false;
        // 31 and 32 bytes both make 44 base64 characters and differ in padding, so the length of
        // the text can't reject this row; the decoded length must.
        QTest::newRow("base64 of 31 bytes") << QString::fromLatin1(key.left(31).toBase64()) << false;
        QTest::newRow("garbage") << QStringLiteral("not a key at all") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void parseKey() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const QByteArray key = UpdateVerifier::parseKey(text);
        // A rejected text gives an empty array, not a shortened key. Callers can therefore test
        // the size alone.
        QCOMPARE(key.size(), valid ? 32 : 0);
        if (valid)
            QCOMPARE(key.toHex(),
                     QByteArray("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"));
    }

    // One condition is broken at a time, starting from a state that passes, so a refusal has a
    // single possible cause.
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
        // The reason is filled in by the call and shown if this check fails, as this is the one
        // case here that must pass.
        QVERIFY2(UpdateVerifier::verify(file, publisher.publicKey, &reason), qPrintable(reason));
        QVERIFY(!UpdateVerifier::verify(file, stranger.publicKey));
        QVERIFY(!UpdateVerifier::verify(file, QByteArray()));

        // A correct signature over the right bytes, but made with another secret key.
        write(sig, signature(content, stranger.secretKey));
        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey));

        // One byte short of the 64 a signature needs.
        write(sig, signature(content, publisher.secretKey).left(63));
        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey));

        // Puts the good signature back first, so the refusal below comes from the added byte and
        // not from the truncated signature.
        write(sig, signature(content, publisher.secretKey));
        write(file, content + "!");
        QVERIFY(!UpdateVerifier::verify(file, publisher.publicKey));
    }

    // The rows fall into three outcomes. A missing key file gives the built-in key, and a sound
    // file gives its own key. A file that exists but is refused gives no key at all, without
    // falling back to the built-in one.
    void publisherKeyIsBuiltInOrFromAKeyFileOnlyTheSystemCanChange_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected"); // "built-in", "file" or "none"
        QTest::newRow("no key file") << "missing"
                                     << "built-in";
        QTest::newRow("hex key") << "hex"
                                 << "file";
        QTest::newRow("base64 key") << "base64"
                                    << "file";
        QTest::newRow("file writable by the group") << "group-writable"
                                                    << "none";
        QTest::newRow("file writable by everyone") << "world-writable"
                                                   << "none";
        QTest::newRow("file of another user") << "other-owner"
                                              << "none";
        QTest::newRow("folder writable by the group") << "folder-writable"
                                                      << "none";
        QTest::newRow("file is a link") << "link"
                                        << "none";
        QTest::newRow("no key in the file") << "garbage"
                                            << "none";
    }
    void publisherKeyIsBuiltInOrFromAKeyFileOnlyTheSystemCanChange() {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        TempHome home;
        // QCOMPARE and QVERIFY return from the function when they fail. The destructor still runs
        // then, so the next row doesn't inherit this row's key file and owner.
        struct Reset {
            ~Reset() { UpdateVerifier::resetKeyFile(); }
        } reset;
        const KeyPair publisher = makeKeys();
        // A key in Nuvik.ini, beside the utility, is never asked.
        QVERIFY(IniFile::write(home.filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("Update"),
                               QStringLiteral("PublisherKey"),
                               QString::fromLatin1(makeKeys().publicKey.toHex())));

        // Plays the system folder, apart from the program directory. Neither group nor others may
        // write to it, so the folder is acceptable unless a row changes it.
        QTemporaryDir system;
        QVERIFY(QFile::setPermissions(system.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QString keyFile = system.filePath(QStringLiteral("update-key"));
        uint owner = ::getuid();
        // Except in the garbage row, the file holds a sound key. The rows expecting "none" are
        // thus refused for permissions, owner or link, not for the content.
        if (how != QLatin1String("missing"))
            write(keyFile, how == QLatin1String("base64")    ? publisher.publicKey.toBase64()
                           : how == QLatin1String("garbage") ? QByteArray("not a key\n")
                                                             : publisher.publicKey.toHex() + '\n');
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
        if (how == QLatin1String("group-writable"))
            QFile::setPermissions(keyFile, ownerOnly | QFile::WriteGroup);
        if (how == QLatin1String("world-writable"))
            QFile::setPermissions(keyFile, ownerOnly | QFile::WriteOther);
        // Giving a file to another user needs privileges, so the expected owner is shifted
        // instead: the file belongs to this user while the verifier is told to expect the next id.
        if (how == QLatin1String("other-owner"))
            owner = ::getuid() + 1;
        if (how == QLatin1String("folder-writable"))
            QFile::setPermissions(system.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::WriteGroup | QFile::ExeGroup);
        if (how == QLatin1String("link")) {
            // The link points to a key file that would be accepted under its own path, so being a
            // link is the sole reason to refuse it.
            const QString link = system.filePath(QStringLiteral("update-key.link"));
            QVERIFY(QFile::link(keyFile, link));
            keyFile = link;
        }
        UpdateVerifier::setKeyFile(keyFile, owner);

        // The key in Nuvik.ini comes from a separate key pair, so picking it up would fail each of
        // the three comparisons below.
        const QByteArray key = UpdateVerifier::publisherKey();
        if (expected == QLatin1String("built-in"))
            QCOMPARE(key, UpdateVerifier::builtInKey());
        else if (expected == QLatin1String("file"))
            QCOMPARE(key, publisher.publicKey);
        else
            QVERIFY(key.isEmpty());

        // What that means for a utility signed by the file's publisher.
        const QString file = home.filePath(QStringLiteral("Nuvikutil.exe"));
        write(file, "x");
        // Signed over the same single byte the file holds. With the built-in key or with no key,
        // verification must still fail, because this publisher is known solely through the key
        // file.
        write(file + QLatin1String(".sig"), signature("x", publisher.secretKey));
        QCOMPARE(UpdateVerifier::verify(file), expected == QLatin1String("file"));
    }
};

// Supplies main(). The class has Q_OBJECT inside a .cpp file, so the moc output must be included
// after the class.
QTEST_MAIN(TestUpdateVerifier)
#include "tst_UpdateVerifier.moc"
