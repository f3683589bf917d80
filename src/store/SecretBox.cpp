/*
 * Seals and opens byte strings with libsodium's secretbox, in one layout both functions must agree
 * on: the nonce, then the check and ciphertext together. Both refuse a key of the wrong length,
 * seal() with an empty array and open() with no value.
 */
#include "store/SecretBox.h"

#include <sodium.h>

static_assert(SecretBox::KeySize == crypto_secretbox_KEYBYTES);

namespace {
const unsigned char* bytes(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}
} // namespace

QByteArray SecretBox::seal(const QByteArray& plain, const QByteArray& key) {
    if (key.size() != KeySize || sodium_init() < 0)
        return {};
    // The overhead is 24 + 16 bytes, so 5 plain bytes give 45 and an empty text gives 40; an empty
    // result therefore means failure.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plain), quint64(plain.size()), nonce,
                          bytes(key));
    return out;
}

std::optional<QByteArray> SecretBox::open(const QByteArray& sealed, const QByteArray& key) {
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The length test keeps the subtraction below from going negative. Exactly 40 bytes can open
    // to an empty text, which differs from nullopt.
    if (sealed.size() < overhead || key.size() != KeySize || sodium_init() < 0)
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, '\0');
    const auto* nonce = bytes(sealed);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            quint64(sealed.size() - crypto_secretbox_NONCEBYTES), nonce, bytes(key)) != 0)
        return std::nullopt;
    return plain;
}
