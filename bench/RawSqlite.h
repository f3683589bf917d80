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

// Runs a statement that returns no rows and resets it for the next values; a failure ends the benchmark.
inline void runOnce(sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db()));
        std::exit(1);
    }
    sqlite3_reset(st);
}

inline void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// One raw statement, finalized when it goes.
struct Raw {
    sqlite3_stmt* st = nullptr;
    explicit Raw(const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db(), text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n%s\n", text.constData(), sqlite3_errmsg(db()));
            std::exit(1);
        }
    }
    ~Raw() { sqlite3_finalize(st); }
    Raw& text(int i, const QString& s) {
        bindText(st, i, s);
        return *this;
    }
    // Every column of every row turned into the text a grid cell or a file shows.
    long long readAsText() {
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c))
                           .size();
        sqlite3_reset(st);
        return sum;
    }
    void run() { runOnce(st); }
};
