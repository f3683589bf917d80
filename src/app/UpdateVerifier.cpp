/*
 * Decides which public key counts and checks a file's detached signature against it.
 * publisherKey() picks the source: the built-in key when no key file is there, otherwise the key
 * file, after its ownership and permissions have been checked. Each refusal ends as an empty key,
 * which verify() rejects by its length, so a bad key file never falls back to the built-in key.
 */
#include "app/UpdateVerifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sodium.h>
#include <sys/stat.h>

namespace {
// Publisher key compiled into the program.
const char* const BuiltInKeyHex = "0fd682fe9a8dace03fd9c2a8a2d946d84c5d07cf1faf121b0331626c2e975ac2";

struct KeyFile {
    QString path = QLatin1String(UpdateVerifier::SystemKeyFile);
    uint owner = 0;
};
// One setting for the whole process, created on first use; setKeyFile() and resetKeyFile() change
// it for every later publisherKey() call.
KeyFile& keyFile() {
    static KeyFile file;
    return file;
}

// True when only the trusted owner (or root) can change the file: the file and every folder above it are
// no links, writable by nobody else, and owned by them. A sticky folder above (like /tmp) is allowed, as
// nobody may replace another user's entry in it.
bool onlyTheOwnerCanChange(const QString& path, uint owner) {
    struct stat st {};
    // lstat looks at a link itself rather than its target, so a link fails the regular-file test.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != owner || (st.st_mode & (S_IWGRP | S_IWOTH)))
        return false;
    QString dir = QFileInfo(path).absolutePath();
    // Climbs one folder per turn: for /etc/nuvik/update-key it checks /etc/nuvik, /etc and then /.
    // The root is checked as well before the loop returns true.
    for (;;) {
        // Folders may belong to root as well as to the owner, while the file itself must belong to
        // the owner.
        if (::lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            (st.st_uid != owner && st.st_uid != 0))
            return false;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX))
            return false;
        const QString up = QFileInfo(dir).absolutePath();
        if (up == dir || dir == QDir::rootPath())
            return true;
        dir = up;
    }
}

bool readAll(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    // readAll() returns what it got even after a read error, so the error state is what tells a
    // partial read from a complete one.
    return file.error() == QFileDevice::NoError;
}
} // namespace

QByteArray UpdateVerifier::parseKey(const QString& text) {
    const QString trimmed = text.trimmed();
    // 64 digits make 32 bytes. Such a text is also valid base64, but would decode to 48 bytes, so
    // hex is tried first.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (hex.match(trimmed).hasMatch())
        return QByteArray::fromHex(trimmed.toLatin1());
    // Strict decoding: a stray character makes the whole text fail instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(trimmed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == KeyBytes)
        return decoded.decoded;
    return QByteArray();
}

QByteArray UpdateVerifier::builtInKey() {
    return parseKey(QLatin1String(BuiltInKeyHex));
}

QByteArray UpdateVerifier::publisherKey() {
    const KeyFile& source = keyFile();
    // exists() follows links and is false for a dangling one. The isSymLink() test sends that case
    // on to the owner check, which refuses it, instead of to the built-in key.
    if (!QFileInfo::exists(source.path) && !QFileInfo(source.path).isSymLink())
        return builtInKey();
    if (!onlyTheOwnerCanChange(source.path, source.owner))
        return QByteArray();
    QByteArray text;
    if (!readAll(source.path, &text))
        return QByteArray();
    return parseKey(QString::fromLatin1(text));
}

void UpdateVerifier::setKeyFile(const QString& path, uint owner) {
    keyFile() = {path, owner};
}

void UpdateVerifier::resetKeyFile() {
    keyFile() = KeyFile();
}

// The checks run in order and the first failure sets the reason, if the caller asked for one. On
// success the reason is left untouched.
bool UpdateVerifier::verify(const QString& file, const QByteArray& key, QString* reason) {
    auto fail = [reason](const char* why) {
        if (reason)
            *reason = QString::fromUtf8(why);
        return false;
    };
    if (sodium_init() < 0)
        return fail("libsodium cannot start");
    // Catches the empty key, and must come before the libsodium call, which reads 32 bytes without
    // knowing the length.
    if (key.size() != KeyBytes)
        return fail("no valid publisher key");
    QByteArray content;
    QByteArray signature;
    if (!readAll(file, &content))
        return fail("the file cannot be read");
    // A missing, unreadable or wrongly sized signature file all give the same reason; libsodium
    // reads exactly 64 bytes from it.
    if (!readAll(file + QLatin1String(".sig"), &signature) || signature.size() != SignatureBytes)
        return fail("no signature");
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(content.constData()),
                                    static_cast<unsigned long long>(content.size()),
                                    reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return fail("the signature does not match");
    return true;
}
