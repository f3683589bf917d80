/*
 * Sends BEGIN only when one is needed and none is open; m_own records that, and both commit() and
 * the destructor leave a joined transaction alone.
 */
#include "store/WriteTransaction.h"

#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

WriteTransaction::WriteTransaction(bool needed) : m_own(needed && !SqlStatement::inTransaction()) {
    if (m_own)
        SqlStatement::exec(SqlDialect::beginWrite());
}

WriteTransaction::~WriteTransaction() {
    if (!m_own || m_done)
        return;
    try {
        SqlStatement::exec(QStringLiteral("ROLLBACK"));
    } catch (const StoreError&) {
        // Without a connection there is nothing left to roll back.
    }
}

void WriteTransaction::commit() {
    if (m_own && !m_done)
        SqlStatement::exec(QStringLiteral("COMMIT"));
    // Set after COMMIT returns, so one that throws still meets the destructor's ROLLBACK.
    m_done = true;
}
