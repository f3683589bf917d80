#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Whether archives are locked with a password (AES-256 of the zip format) and the password itself. The
// second place (a USB drive or share that can be carried off) locks its copies unless told otherwise; the
// archives on this PC only when asked. The exit backup runs unattended, so the password is kept, sealed
// (libsodium secretbox) with a key of this PC's user: a file in the user's configuration folder that only
// the user can read, never in the data folder, Nuvik.ini or any backup. Nuvik.ini holds only the sealed
// bytes, which are useless without that file. Without a password of its own the lock is this PC's
// recovery text of the resident numbers' key: the master was shown it and keeps it for a restore elsewhere
// anyway, so the second place is locked from the first backup on.
class BackupLock {
public:
    static constexpr int MinimumLength = 8;

    static bool locksLocal();
    static bool locksCopy();
    // The password, unsealed; empty when none is set or this PC's key cannot open it.
    static QString password();
    static bool hasPassword();
    // What locks archives: the password, or else the recovery text; empty when there is neither.
    static QString lockingPassword();
    // The password this PC's archives are written with (empty: unlocked), and the copies'.
    static QString localPassword();
    static QString copyPassword();

    // What the user typed when asked, as the archive was locked with it: a recovery text comes in any
    // spelling staff may type it (letter case, blanks, groups) and is given as the program writes it.
    static QString typed(const QString& text);
    // The password to open the archive with: empty for an unlocked one, otherwise what the user types (the
    // backup password or the recovery text). Nothing when he cancels.
    static std::optional<QString> passwordFor(const QString& archive, const QString& title);

    // Why the password cannot be used, in Korean; empty when it can.
    static QString refusal(const QString& password, const QString& again);
    // Stores both settings and, when not empty, the new password; false (the user told why) when the
    // key or Nuvik.ini cannot be written.
    static bool store(bool local, bool copy, const QString& newPassword);

    // The user-only file holding this PC's sealing key.
    static QString keyPath();
};
