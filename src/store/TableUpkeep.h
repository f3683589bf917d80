#pragma once
#include <QString>
#include <QStringList>

// The engine's own upkeep of one stored table of the shop: its indexes rebuilt and its rows and indexes
// read back to see they hold. SQLite checks the table inside its one file and gives the file's free space
// back once at the end (compact); the server rebuilds each table and index, reclaims the table's space and
// renews its statistics table by table, and checks each index with its own checker where it has one.
class TableUpkeep {
public:
    struct Report {
        qint64 rows = 0;      // rows read back
        int indexes = 0;      // indexes rebuilt
        int indexesRead = 0;  // indexes read back by the engine's checker
        QStringList problems; // what the check found wrong; empty when the table is sound
    };

    // The catalogue's table by its name; StoreError when the engine cannot rebuild or read it.
    static Report repair(const QString& table);
    // After every table was repaired: SQLite's file shrinks by the space deleted rows left.
    static void compact();
};
