#pragma once
#include <QString>

// Stored password forms of the operator table. New passwords are Argon2id hash texts ("$argon2id$...");
// rows of earlier versions hold the legacy scrambled form in upper-case hexadecimal, which is still
// accepted at login and then replaced by a hash.
class PasswordHash {
public:
    // The hash text, or the empty text when hashing failed (Argon2id needs tens of megabytes of memory):
    // the caller then stores nothing and shows HashFailed.
    static QString hash(const QString& password);
    // True when the typed password matches the stored form. An empty stored form matches nothing: it is
    // what a failed hash would have left.
    static bool verify(const QString& stored, const QString& typed);
    // True for the legacy form: hexadecimal digits only, an even number of them.
    static bool isLegacy(const QString& stored);
    // The legacy scrambled form of a password, with the seed and addend of the Login section of Nuvik.ini.
    static QString legacyForm(const QString& password);

    static inline const QString HashFailed =
        QStringLiteral("비밀번호를 암호화하지 못해 저장하지 않았습니다.\r\r"
                       "컴퓨터의 메모리가 부족할 수 있습니다. 다른 프로그램을 닫은 뒤 다시 하세요.");

    static constexpr int LegacyMaxLength = 10;
    static constexpr quint16 DefaultLegacySeed = 0x5A3C;
    static constexpr quint16 DefaultLegacyAddend = 0x2B71;
};
