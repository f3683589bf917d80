#pragma once
#include <QString>

// Who is working now; set by the login dialog, read by the main window, the operator list and the
// analysis screens.
struct LoginState {
    static inline const QString Unrestricted = QStringLiteral("제한없음");
    static inline const QString Restricted = QStringLiteral("기능제한");

    QString LoginName;
    QString LoginLevel;
    bool LoginOk = false;

    // Every level other than "제한없음", an empty one included, is restricted.
    bool isRestricted() const { return LoginLevel != Unrestricted; }

    static LoginState& current();
};
