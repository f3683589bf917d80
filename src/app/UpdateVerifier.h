#pragma once
#include <QByteArray>
#include <QString>

// Checks the update utility before it is started: a detached Ed25519 signature (the file's name + ".sig",
// the raw 64 bytes of libsodium's crypto_sign_detached) made with the publisher's key. The publisher's
// public key is built into the program; a system administrator may name another one in a key file that
// the shop's own user cannot change. Nothing in the program directory (Nuvik.ini included) is asked.
class UpdateVerifier {
public:
    static constexpr int KeyBytes = 32;
    static constexpr int SignatureBytes = 64;
    static constexpr const char* SystemKeyFile = "/etc/nuvik/update-key";

    // The 32-byte key from hex or base64 text; empty when the text is neither.
    static QByteArray parseKey(const QString& text);
    static QByteArray builtInKey();
    // The key file's key when the file exists, else the built-in key. A key file that someone other than
    // its trusted owner could have changed, or that holds no key, gives the empty key: nothing verifies.
    static QByteArray publisherKey();

    // True only when file + ".sig" holds a valid signature of the file's bytes under key.
    static bool verify(const QString& file, const QByteArray& key, QString* reason = nullptr);
    static bool verify(const QString& file) { return verify(file, publisherKey()); }

    // Tests name a key file of their own and the user it must belong to (the system's: root).
    static void setKeyFile(const QString& path, uint owner);
    static void resetKeyFile();
};
