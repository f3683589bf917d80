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
// PATH is the data directory holding nuvik.db (a relative PATH counts from the program directory). With
// DRIVER=PGSQL the tables live on a PostgreSQL server instead, named by HOST, PORT, DATABASE, USER and
// SSLMODE; PATH still holds the program's own files. A password is never read from here: libpq finds it
// itself (~/.pgpass, PGPASSWORD, PGSERVICE), so no ini file ever holds one.
// Names are compared trimmed and without regard to letter case.
class AliasRegistry {
public:
    // Where a PGSQL database lives; empty entries are left to libpq's defaults and environment.
    struct ServerSettings {
        QString host;
        QString port;
        QString database;
        QString user;
        QString sslMode;
    };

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
    // True when the name's DRIVER is PGSQL; SQLITE (or anything else) keeps the embedded database.
    static bool IsServer(const QString& name);
    static ServerSettings Server(const QString& name);
    static bool programOnServer() { return IsServer(QLatin1String(ProgramAlias)); }
};
