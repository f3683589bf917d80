/*
 * Turns typed passwords into their stored text and checks typed ones against it. A stored text is
 * read in one of two ways: isLegacy() looks only at its characters, and verify() then either
 * scrambles the typed password again and compares the texts, or hands both to libsodium. Both
 * libsodium paths go through sodiumReady() first and fail when it does.
 */
#include "app/PasswordHash.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <sodium.h>

namespace {
bool sodiumReady() {
    // Runs once per process and the result is kept, so a failed start is not tried again.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

quint16 legacySetting(const IniFile& ini, const char* key, quint16 fallback) {
    bool ok = false;
    // Base 0 reads the prefix: "0x5A3C" and "23100" give the same number, and a leading 0 means
    // octal. Missing, malformed or over 0xFFFF gives the fallback.
    const uint v = ini.value(QStringLiteral("Login"), QLatin1String(key)).trimmed().toUInt(&ok, 0);
    return ok && v <= 0xFFFF ? static_cast<quint16>(v) : fallback;
}
} // namespace

QString PasswordHash::hash(const QString& password) {
    if (!sodiumReady())
        return QString();
    char out[crypto_pwhash_STRBYTES];
    const QByteArray bytes = password.toUtf8();
    // The salt and cost limits are written into the text itself, so hashing one password twice
    // gives different texts and only verify() can compare them.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool PasswordHash::isLegacy(const QString& stored) {
    if (stored.isEmpty() || stored.size() % 2 != 0)
        return false;
    // Lower-case digits are refused, matching the upper-case output of legacyForm(); the "$" that
    // starts a hash text fails here too.
    for (QChar c : stored)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

QString PasswordHash::legacyForm(const QString& password) {
    const IniFile ini(ProgramDir::filePath(QStringLiteral("Nuvik.ini")));
    quint16 key = legacySetting(ini, "LegacySeed", DefaultLegacySeed);
    const quint16 addend = legacySetting(ini, "LegacyAddend", DefaultLegacyAddend);
    QByteArray out;
    for (char ch : CodePage::toCp949(password)) {
        // The high byte of the key masks each byte, and the masked byte feeds the next key, modulo
        // 65536. With the defaults, "a" (0x61) ^ 0x5A gives 0x3B and the key becomes 0x85E8; a
        // following "b" (0x62) ^ 0x85 gives 0xE7, so "ab" is stored as "3BE7".
        const auto o = static_cast<quint8>(static_cast<quint8>(ch) ^ (key >> 8));
        out.append(static_cast<char>(o));
        key = static_cast<quint16>(key + o + addend);
    }
    return QString::fromLatin1(out.toHex().toUpper());
}

bool PasswordHash::verify(const QString& stored, const QString& typed) {
    if (stored.isEmpty())
        return false;
    // The length limit counts UTF-16 units of the typed text, not its CP949 bytes, and is tested
    // before any scrambling.
    if (isLegacy(stored))
        return typed.size() <= LegacyMaxLength && legacyForm(typed) == stored;
    if (!sodiumReady())
        return false;
    const QByteArray bytes = typed.toUtf8();
    const QByteArray hashText = stored.toLatin1();
    return crypto_pwhash_str_verify(hashText.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}
