/*
 * Turns a number into the forms a row stores: a mask, a sealed text and a search hash. sealed()
 * and opened() share one derived key and searchHash() uses another, so seals and hashes both
 * depend on the same shop key. The functions that use libsodium call ensureSodium() first. Mask
 * and seal work on the text without blanks but with its hyphen, while the hash sees digits only.
 */
#include "store/ResidentNumber.h"

#include "store/SecretBox.h"
#include "store/StoreError.h"

#include <sodium.h>

namespace {

// Separate keys for sealing and for the search hash, both from the shop's one key.
constexpr char Context[crypto_kdf_CONTEXTBYTES + 1] = "NuvikJun";
// The ids and the context take part in the derivation: with other values, seals already stored
// would no longer open and stored hashes would no longer match.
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
    // sodium_init() gives 0 the first time, 1 when it was done before and -1 on failure, so
    // repeated calls pass.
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
    // At least one character is hidden: "900101-1234567" shows 8 and six stars, "900101" shows 5
    // and one star. isMasked() therefore recognises every result that is not empty.
    const qsizetype shown = qMin<qsizetype>(8, text.size() - 1);
    return text.left(shown) + QString(text.size() - shown, QLatin1Char('*'));
}

bool ResidentNumber::isMasked(const QString& text) {
    return text.contains(QLatin1Char('*'));
}

QString ResidentNumber::sealed(const QString& number, const QByteArray& key) {
    ensureSodium();
    const QByteArray sealKey = derived(key, SealKeyId, crypto_secretbox_KEYBYTES);
    return QString::fromLatin1(SecretBox::seal(normalized(number).toUtf8(), sealKey).toBase64());
}

std::optional<QString> ResidentNumber::opened(const QString& sealedText, const QByteArray& key) {
    ensureSodium();
    // A key of another length opens nothing, and no derivation is tried with it.
    if (key.size() != crypto_kdf_KEYBYTES)
        return std::nullopt;
    const QByteArray sealKey = derived(key, SealKeyId, crypto_secretbox_KEYBYTES);
    const std::optional<QByteArray> plain =
        SecretBox::open(QByteArray::fromBase64(sealedText.toLatin1()), sealKey);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

QString ResidentNumber::searchHash(const QString& number, const QByteArray& key) {
    ensureSodium();
    QByteArray digits;
    for (QChar ch : number)
        if (ch.isDigit())
            digits += char(ch.toLatin1());
    const QByteArray hashKey = derived(key, HashKeyId, crypto_generichash_KEYBYTES);
    unsigned char hash[crypto_generichash_BYTES];
    // No nonce goes in, unlike in the seal: the same digits and key give the same 64 hex
    // characters each time, which is what lets an SQL comparison find them.
    crypto_generichash(hash, sizeof hash, bytes(digits), size_t(digits.size()), bytes(hashKey),
                       size_t(hashKey.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}
