#pragma once
#include <QString>

// The registry of named databases: "databases.ini" in the program directory, one section per name, which
// a person may edit to move the data elsewhere:
//
//   [ZoravelII]
//   DRIVER=SQLITE
//   TYPE=STANDARD
//   PATH=/home/shop/.local/share/nuvik/Data
//   ENABLE BCD=FALSE
//   DEFAULT DRIVER=SQLITE
//
// Only PATH is read: the data directory holding nuvik.db (a relative PATH counts from the program directory).
// Names are compared trimmed and without regard to letter case.
class AliasRegistry {
public:
    static constexpr const char* ProgramAlias = "ZoravelII";
    static constexpr const char* FileName = "databases.ini";

    static QString path();
    // Registers the name with the program directory's "Data" folder when the registry lacks it (creating
    // that folder when missing). False when the registry file could not be written.
    static bool EnsureAlias(const QString& name);
    // The name's PATH, or the program directory's "Data" folder when it cannot be read.
    static QString AliasDataDir(const QString& name);
    // The program's own data directory: AliasDataDir("ZoravelII").
    static QString dataDir() { return AliasDataDir(QLatin1String(ProgramAlias)); }
};
