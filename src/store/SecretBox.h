#pragma once
#include <QByteArray>
#include <optional>

// Secrets kept sealed with a 32-byte key (libsodium secretbox): a fresh random nonce, then the sealed
// bytes with their check, so a changed byte or another key opens nothing.
namespace SecretBox {
constexpr int KeySize = 32;

// nonce + sealed text; empty when the key is not KeySize bytes or the library cannot start.
QByteArray seal(const QByteArray& plain, const QByteArray& key);
// The plain bytes; nothing when cut, changed or sealed with another key.
std::optional<QByteArray> open(const QByteArray& sealed, const QByteArray& key);
} // namespace SecretBox
