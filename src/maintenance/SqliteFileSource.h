#pragma once
#include <QString>

// A shop's SQLite database file read as a source of rows, never written: opened read-only beside the
// program's own connection (which may be a server), every table of the dump's list that the file holds
// is written into a dump file, which TableDump then loads wherever the program's connection points.
// This reader is SQLite's by nature: the file is SQLite's own format.
class SqliteFileSource {
public:
    // Writes the file's rows into dumpPath. StoreError when the file cannot be read whole.
    static void toDump(const QString& databasePath, const QString& dumpPath);
    // Makes a SQLite file with every table of the catalogue and its indexes (and the code counters) and
    // brings it to the current layout; an existing file keeps what it has and gets what it lacks.
    static void createCatalogue(const QString& databasePath);
    // The file's customers, -1 when the file or its customer table cannot be read.
    static qint64 customerCount(const QString& databasePath);
};
