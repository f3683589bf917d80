#include "TransactionGuard.h"

#include "SqlStatement.h"
#include "StoreError.h"
#include "Table.h"

#include <sqlite3.h>

namespace {
int s_depth = 0;
bool s_doomed = false;
quint64 s_generation = 0;
} // namespace

TransactionGuard::TransactionGuard() {
    sqlite3* db = SqlStatement::connection();
    // A transaction that someone else began (a plain BEGIN) is joined like an outer guard.
    if (s_depth == 0 && sqlite3_get_autocommit(db)) {
        SqlStatement::exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_outermost = true;
        s_doomed = false;
    }
    ++s_depth;
}

TransactionGuard::~TransactionGuard() {
    --s_depth;
    if (m_done)
        return;
    if (!m_outermost) {
        s_doomed = true;
        return;
    }
    s_doomed = false;
    try {
        sqlite3* db = SqlStatement::connection();
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++s_generation;
        TTable::resyncAll();
    } catch (...) {
        // A destructor must not throw; the table objects re-read on their next move.
        ++s_generation;
    }
}

void TransactionGuard::commit() {
    if (m_done)
        return;
    if (!m_outermost) {
        m_done = true;
        return;
    }
    if (s_doomed)
        throw StoreError(QStringLiteral("The changes were rolled back because a step of them failed."));
    SqlStatement::exec(QStringLiteral("COMMIT"));
    m_done = true;
}

bool TransactionGuard::active() {
    return s_depth > 0;
}

quint64 TransactionGuard::generation() {
    return s_generation;
}
