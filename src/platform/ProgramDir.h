#pragma once
#include <QString>
#include <QStringList>

// The shop's home folder: Nuvik.ini, SaleInfo.ini, the database registry, Data/, Backup/ and pic/ live here.
// Chosen by --home DIR, else NUVIK_HOME, else $XDG_DATA_HOME/nuvik.
class ProgramDir {
public:
    // Picks the folder from the command line and environment, creates it when missing and makes it current.
    // Returns the empty text when it cannot be created.
    static QString init(const QStringList& arguments);
    static void set(const QString& path);
    static QString path();
    static QString filePath(const QString& name);

private:
    static QString& current();
};
