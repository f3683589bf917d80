#pragma once
#include <QString>

// The program's licence, GPL-3.0-or-later, as the information box and `nuvik --version` state it.
class AppLicence {
public:
    // The notice in Korean, for the information box.
    static QString koreanNotice();
    // The lines of `nuvik --version`, in English as command-line tools give them.
    static QString versionLines();
};
