#pragma once
#include <QString>
#include <QStringList>
#include <cstdio>

// Moving a shop between engines from the command line, with one open connection at a time: the source is
// dumped and let go before the target is opened and the dump loaded into it in one transaction.
//
//   nuvik --copy-database FILE          the SQLite file FILE (or a data folder holding nuvik.db) into the
//                                       database the registry names (a server, or another data folder)
//   nuvik --copy-database --to FOLDER   the database the registry names into a new SQLite file in FOLDER
//
// A target that already holds customers is refused, and so is a target that is the source itself.
class DatabaseCopy {
public:
    static bool requested(const QStringList& arguments);
    // The whole command: opens what it needs, prints what it did; the program's exit code (0 copied).
    static int run(const QStringList& arguments, std::FILE* out, std::FILE* err);

    // The steps, for the command and its tests; each raises StoreError with the Korean message to print.
    // The SQLite file at sourcePath into the registry's database (opened and brought to the current
    // layout here, closed when done). Returns the number of customers copied.
    static qint64 fromFile(const QString& sourcePath);
    // The registry's database into FOLDER/nuvik.db (made when missing). Returns the customers copied.
    static qint64 toFolder(const QString& folder);

    // A data folder stands for the database file in it.
    static QString databaseFileOf(const QString& path);
};
