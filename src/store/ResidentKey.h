#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The key that seals the customers' resident registration numbers (ResidentSeal). It lives in the user's
// configuration folder ($XDG_CONFIG_HOME/Nuvik/resident.key, readable by the user only), never in the data
// folder, Nuvik.ini, a backup or a dump: whoever has the shop's data alone cannot open the numbers. The
// first start makes it. Its recovery text, shown once to the master, brings the same key to another
// computer (a new PC, a second counter of a server shop, a restore elsewhere).
class ResidentKey {
public:
    static constexpr int Size = 32;

    static QString folder();
    static QString filePath();
    static bool exists();
    // This computer's key, made when there is none. StoreError (Korean first) when it cannot be read or
    // made; a damaged file is never replaced by a new key, which would lose every number sealed with it.
    static QByteArray key();
    // Puts another key in place (one the recovery text gave); the one it replaces is kept beside it as
    // resident.key.old.
    static void replace(const QByteArray& key);

    // The key in 11 groups of 5 letters and digits, the last ones carrying a check.
    static QString recoveryText(const QByteArray& key);
    // The key of a recovery text as typed (blanks, hyphens and letter case do not matter, O and I/L read
    // as 0 and 1); nothing when it is not one (mistyped, too short, the check does not fit).
    static std::optional<QByteArray> fromRecoveryText(const QString& text);

    // Whether the master has been shown this computer's recovery text; set once it was.
    static bool recoveryShown();
    static void setRecoveryShown();
};
