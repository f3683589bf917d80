#pragma once
#include <QString>

// Whether archives are locked with a password (AES-256 of the zip format) and the password itself. The
// second place (a USB drive or share that can be carried off) locks its copies unless told otherwise; the
// archives on this PC only when asked. The exit backup runs unattended, so the password is kept, sealed
// (libsodium secretbox) with a key of this PC's user: a file in the user's configuration folder that only
// the user can read, never in the data folder, Nuvik.ini or any backup. Nuvik.ini holds only the sealed
// bytes, which are useless without that file.
class BackupLock {
public:
    static constexpr int MinimumLength = 8;

    static bool locksLocal();
    static bool locksCopy();
    // The password, unsealed; empty when none is set or this PC's key cannot open it.
    static QString password();
    static bool hasPassword();
    // The password this PC's archives are written with (empty: unlocked), and the copies'.
    static QString localPassword();
    static QString copyPassword();

    // Why the password cannot be used, in Korean; empty when it can.
    static QString refusal(const QString& password, const QString& again);
    // Stores both settings and, when not empty, the new password; false (the user told why) when the
    // key or Nuvik.ini cannot be written.
    static bool store(bool local, bool copy, const QString& newPassword);

    // The user-only file holding this PC's sealing key.
    static QString keyPath();
};
