#pragma once
// The raw SQLite calls the benchmarks measure the program against, on the program's own connection.
#include "store/Database.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

inline sqlite3* db() {
    return Database::handle();
}

// A statement of the benchmark's own; a text that does not prepare ends the benchmark.
inline sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db(), sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sql, sqlite3_errmsg(db()));
        std::exit(1);
    }
    return st;
}

inline void exec(const char* sql) {
    if (sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sql, sqlite3_errmsg(db()));
        std::exit(1);
    }
}

inline void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}
