#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Compacts the tables of the data module and rebuilds their indexes, each engine its own way
// (TableUpkeep): SQLite keeps every table in one file, so each table gets its indexes rebuilt and its rows
// checked, and one VACUUM at the end gives back the space deleted rows left; a server rebuilds, vacuums and
// reads back table by table. Rows keep their rowids, so AutoInc values stay as they were.
class TableRepair {
public:
    // Positions of the progress bar: 23 tables, SangpumOut.DB counting twice.
    static constexpr int Steps = 24;
    // The tables repaired, in order, by the names the shop knows them by.
    static const QStringList& tableFiles();

    struct Hooks {
        std::function<void()> closeAll; // the data module lets go of its tables
        std::function<bool()> openAll;  // and takes them again; false when it cannot
        std::function<void(int position)> progress;
    };
    // Empty when every table was repaired; otherwise the store's message for the table that stopped the run
    // (the tables before it stay repaired). report, when given, gets a Korean line per table repaired.
    static QString run(const Hooks& hooks, QStringList* report = nullptr);
};
