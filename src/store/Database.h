#pragma once
#include <QSqlDatabase>
#include <QString>

struct sqlite3;

// The one SQLite connection of the program to Data/nuvik.db, the database the shop knows as ZoravelII.
// Every write is durable when its call returns: WAL journal with synchronous=FULL.
class Database {
public:
    static constexpr const char* ConnectionName = "ZoravelII";
    static constexpr const char* FileName = "nuvik.db";

    // Opens (creating when missing) the database file in the data directory; the error text on failure.
    static bool open(const QString& dataDir, QString* error = nullptr);
    static void close();
    static bool isOpen();
    static QSqlDatabase connection();
    static QString filePath();
    // The raw handle, for the backup API and raw benchmarks.
    static sqlite3* handle();
};
