#pragma once
// The shop a benchmark works on: made fresh by the program's own creation and upgrade steps, in SQLite or
// on a new database of the benchmark's own PostgreSQL server (the tests' helper), and filled by raw
// SQLite inserts.
#include "RawSqlite.h"
#include "platform/ProgramDir.h"
#include "store/DatabaseSetup.h"
#include "support/DatabaseFixture.h"

#include <QStringList>
#include <functional>

namespace BenchShop {

// Windows are drawn off screen unless the run names a platform of its own.
inline void drawOffScreen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A fresh shop in the home, opened: the program directory points at it, and with onServer its registry
// names a new database of the benchmark's own server.
inline void create(const QString& home, bool onServer = false) {
    ProgramDir::set(home);
    if (onServer)
        DatabaseFixture::useServerDatabase();
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
}

// Runs the raw INSERT count times, the i-th time with the texts values(i) gives for its parameters; in a
// transaction of its own unless one is open.
inline void fill(const char* insert, int count, const std::function<QStringList(int)>& values) {
    const bool own = sqlite3_get_autocommit(db()) != 0;
    if (own)
        exec("BEGIN");
    sqlite3_stmt* st = prepare(insert);
    for (int i = 0; i < count; ++i) {
        const QStringList row = values(i);
        for (int c = 0; c < row.size(); ++c)
            bindText(st, c + 1, row.at(c));
        runOnce(st);
    }
    sqlite3_finalize(st);
    if (own)
        exec("COMMIT");
}

} // namespace BenchShop
