#pragma once
#include <QString>

// What the main window and its menu read and write of the shop's one-row tables.
class ShopRecords {
public:
    // User.Sangho, the shop's trade name; empty without a shop row.
    static QString Sangho();
    // Rows of the settings table (0 when the settings row was removed).
    static int SetupCount();
    static QString BackupDate();
    static int BackupChk();
    // Puts the settings row into edit mode, sets BackupDate and posts it.
    static void SetBackupDate(const QString& date);
};
