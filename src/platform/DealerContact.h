#pragma once
#include <QString>

// The dealer who sold the program: shown in the main window's status bar, the information box and on the
// card terminal's display.
// Read from SaleInfo.ini [SalesInfo] Home/Email/Name/Tel; each missing value takes the built-in default.
struct DealerContact {
    QString Home;
    QString Email;
    QString Name;
    QString Tel;

    static DealerContact defaults();
    // SaleInfo.ini in the program directory.
    static DealerContact read();
    static DealerContact read(const QString& iniPath);
    static QString iniPath();
};
