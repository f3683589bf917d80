#include "store/ResidentNumber.h"

#include "store/StoreError.h"

#include <sodium.h>

namespace {

// Separate keys for sealing and for the search hash, both from the shop's one key.
constexpr char Context[crypto_kdf_CONTEXTBYTES + 1] = "NuvikJun";
constexpr quint64 SealKeyId = 1;
constexpr quint64 HashKeyId = 2;

QByteArray derived(const QByteArray& key, quint64 id, size_t size) {
    QByteArray sub(qsizetype(size), '\0');
    if (key.size() == crypto_kdf_KEYBYTES)
        crypto_kdf_derive_from_key(reinterpret_cast<unsigned char*>(sub.data()), size, id, Context,
                                   reinterpret_cast<const unsigned char*>(key.constData()));
    return sub;
}

const unsigned char* bytes(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}

} // namespace

void ResidentNumber::ensureSodium() {
    if (sodium_init() < 0)
        throw StoreError(QStringLiteral("암호화 라이브러리를 시작할 수 없습니다."));
}

QString ResidentNumber::normalized(const QString& number) {
    QString text;
    for (QChar ch : number)
        if (!ch.isSpace())
            text += ch;
    return text;
}

QString ResidentNumber::masked(const QString& number) {
    const QString text = normalized(number);
    if (text.isEmpty())
        return text;
    const qsizetype shown = qMin<qsizetype>(8, text.size() - 1);
    return text.left(shown) + QString(text.size() - shown, QLatin1Char('*'));
}

bool ResidentNumber::isMasked(const QString& text) {
    return text.contains(QLatin1Char('*'));
}

QString ResidentNumber::sealed(const QString& number, const QByteArray& key) {
    ensureSodium();
    const QByteArray plain = normalized(number).toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    const QByteArray sealKey = derived(key, SealKeyId, crypto_secretbox_KEYBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plain), quint64(plain.size()), nonce,
                          bytes(sealKey));
    return QString::fromLatin1(out.toBase64());
}

std::optional<QString> ResidentNumber::opened(const QString& sealedText, const QByteArray& key) {
    ensureSodium();
    const QByteArray in = QByteArray::fromBase64(sealedText.toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (in.size() < overhead || key.size() != crypto_kdf_KEYBYTES)
        return std::nullopt;
    QByteArray plain(in.size() - overhead, '\0');
    const QByteArray sealKey = derived(key, SealKeyId, crypto_secretbox_KEYBYTES);
    const auto* nonce = bytes(in);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            quint64(in.size() - crypto_secretbox_NONCEBYTES), nonce, bytes(sealKey)) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

QString ResidentNumber::searchHash(const QString& number, const QByteArray& key) {
    ensureSodium();
    QByteArray digits;
    for (QChar ch : number)
        if (ch.isDigit())
            digits += char(ch.toLatin1());
    const QByteArray hashKey = derived(key, HashKeyId, crypto_generichash_KEYBYTES);
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, bytes(digits), size_t(digits.size()), bytes(hashKey),
                       size_t(hashKey.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}
