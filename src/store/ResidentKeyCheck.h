#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Makes sure this computer's key opens the shop's sealed resident numbers before the shop is used here:
// a shop brought from another computer (a restore, a new PC, a second counter of a server shop) asks for
// the recovery text of the key that sealed it. A text that is mistyped or opens nothing is refused and
// asked again; nothing changes until one fits, and that key then replaces this computer's.
class ResidentKeyCheck {
public:
    // True when sample (one sealed number, empty when the shop has none) opens with the key now, or
    // after a recovery text that fits; false when the user gave up.
    static bool ensure(const QString& sample);
    // ensure() on the program's database, then the whole numbers older programs stored are sealed.
    // Without the key a shop of this computer alone (SQLite) may go on once its sealed numbers are
    // dropped, which the user must confirm; a server's shop never (other counters hold the key).
    // False when the key was not given: the shop must not be used on this computer.
    static bool atStart(const std::function<void()>& beforeAsking = {});

    // Shows the master this computer's recovery text, the first time only.
    static void showRecoveryOnce();
    static QString recoveryNotice(const QByteArray& key);

    static QString prompt();
    static QString wrongText();
    static QString notOpening();
    static QString forgetQuestion();
};
