#include "UpdateVerifier.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QFile>
#include <QRegularExpression>
#include <sodium.h>

namespace {
// Publisher key compiled into the program; a shop may name another one in Nuvik.ini.
const char* const BuiltInKeyHex = "0fd682fe9a8dace03fd9c2a8a2d946d84c5d07cf1faf121b0331626c2e975ac2";

bool readAll(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}
} // namespace

QByteArray UpdateVerifier::parseKey(const QString& text) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (hex.match(trimmed).hasMatch())
        return QByteArray::fromHex(trimmed.toLatin1());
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
    const IniFile ini(ProgramDir::filePath(QStringLiteral("Nuvik.ini")));
    if (!ini.contains(QStringLiteral("Update"), QStringLiteral("PublisherKey")))
        return builtInKey();
    return parseKey(ini.value(QStringLiteral("Update"), QStringLiteral("PublisherKey")));
}

bool UpdateVerifier::verify(const QString& file, const QByteArray& key, QString* reason) {
    auto fail = [reason](const char* why) {
        if (reason)
            *reason = QString::fromUtf8(why);
        return false;
    };
    if (sodium_init() < 0)
        return fail("libsodium cannot start");
    if (key.size() != KeyBytes)
        return fail("no valid publisher key");
    QByteArray content;
    QByteArray signature;
    if (!readAll(file, &content))
        return fail("the file cannot be read");
    if (!readAll(file + QLatin1String(".sig"), &signature) || signature.size() != SignatureBytes)
        return fail("no signature");
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(content.constData()),
                                    static_cast<unsigned long long>(content.size()),
                                    reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return fail("the signature does not match");
    return true;
}
