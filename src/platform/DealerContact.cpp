/*
 * Builds the dealer's contact details from an ini file, with a built-in value standing in for each
 * key the file lacks.
 */
#include "platform/DealerContact.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

DealerContact DealerContact::defaults() {
    return {QStringLiteral("https://www.nuvik.example"), QStringLiteral("help@nuvik.example"),
            QStringLiteral("누빅 소프트"), QStringLiteral("02-000-0000")};
}

QString DealerContact::iniPath() {
    return ProgramDir::filePath(QStringLiteral("SaleInfo.ini"));
}

DealerContact DealerContact::read() {
    return read(iniPath());
}

DealerContact DealerContact::read(const QString& path) {
    const IniFile ini(path);
    const DealerContact fallback = defaults();
    const QString section = QStringLiteral("SalesInfo");
    // A key that is present but empty gives an empty field, because the fallback covers absent
    // keys only. The order must match the struct's fields.
    return {ini.value(section, QStringLiteral("Home"), fallback.Home),
            ini.value(section, QStringLiteral("Email"), fallback.Email),
            ini.value(section, QStringLiteral("Name"), fallback.Name),
            ini.value(section, QStringLiteral("Tel"), fallback.Tel)};
}
