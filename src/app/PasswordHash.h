#pragma once
#include <QString>

// Stored password forms of the operator table. New passwords are Argon2id hash texts ("$argon2id$...");
// rows of earlier versions hold the legacy scrambled form in upper-case hexadecimal, which is still
// accepted at login and then replaced by a hash.
class PasswordHash {
public:
    static QString hash(const QString& password);
    // True when the typed password matches the stored form (an empty stored form matches an empty password).
    static bool verify(const QString& stored, const QString& typed);
    // True for the legacy form: hexadecimal digits only, an even number of them.
    static bool isLegacy(const QString& stored);
    // The legacy scrambled form of a password, with the seed and addend of the Login section of Nuvik.ini.
    static QString legacyForm(const QString& password);

    static constexpr int LegacyMaxLength = 10;
    static constexpr quint16 DefaultLegacySeed = 0x5A3C;
    static constexpr quint16 DefaultLegacyAddend = 0x2B71;
};
