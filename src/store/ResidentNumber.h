#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// A resident registration number as the shop keeps it: masked for every screen, export and print
// ("900101-1******": the birth date and the digit of sex and century), sealed with the shop's key
// (libsodium secretbox, a fresh nonce each time), and a keyed hash of its digits to find it by.
namespace ResidentNumber {
// libsodium made ready (repeating it is harmless); StoreError when it cannot be.
void ensureSodium();
// The text without blanks.
QString normalized(const QString& number);
// The first 8 characters (for shorter texts all but the last), the rest as "*"; empty for empty.
QString masked(const QString& number);
bool isMasked(const QString& text);
// Base64 of nonce and box.
QString sealed(const QString& number, const QByteArray& key);
// The number; nothing when the text was not sealed with this key (or was changed).
std::optional<QString> opened(const QString& sealed, const QByteArray& key);
// Hex of the BLAKE2b of the number's digits, keyed by a key derived from the shop's key: the same number
// typed with or without its hyphen finds the same customer.
QString searchHash(const QString& number, const QByteArray& key);
} // namespace ResidentNumber
