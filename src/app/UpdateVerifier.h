#pragma once
#include <QByteArray>
#include <QString>

// Checks the update utility before it is started: a detached Ed25519 signature (the file's name + ".sig",
// the raw 64 bytes of libsodium's crypto_sign_detached) made with the publisher's key. The publisher's
// public key is [Update] PublisherKey of Nuvik.ini (hex or base64), else the key built into the program.
class UpdateVerifier {
public:
    static constexpr int KeyBytes = 32;
    static constexpr int SignatureBytes = 64;

    // The 32-byte key from hex or base64 text; empty when the text is neither.
    static QByteArray parseKey(const QString& text);
    static QByteArray builtInKey();
    // The configured key; empty when the setting is present but malformed, so nothing verifies.
    static QByteArray publisherKey();

    // True only when file + ".sig" holds a valid signature of the file's bytes under key.
    static bool verify(const QString& file, const QByteArray& key, QString* reason = nullptr);
    static bool verify(const QString& file) { return verify(file, publisherKey()); }
};
