#pragma once
#include <QString>

// The program's version text for the status bar: four numbers joined by "." (major, minor, release, build).
class AppVersion {
public:
    // The version of this build.
    static QString text();
    // "1.2" -> "1.2.0.0"; "" (no version data) -> ""; anything that is not numbers -> "알수없음".
    static QString format(const QString& raw);
};
