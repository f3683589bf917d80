#pragma once
// The engine's plan of a query, to check that an index serves it, and a test's switch to the other engine.
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "support/DatabaseFixture.h"

#include <QStringList>
#include <QVariantList>

namespace QueryPlan {

// The plan's lines: SQLite's EXPLAIN QUERY PLAN details ("SEARCH G USING INDEX ..."), or PostgreSQL's
// EXPLAIN lines. A server plans a tiny test table with sequential scans and hash joins whatever indexes it
// has, so those are turned off first: an index then appears in the plan only if it can serve the query.
inline QStringList of(const QString& sql, const QVariantList& binds = {}) {
    if (SqlDialect::postgres())
        SqlStatement::exec(QStringLiteral("SET enable_seqscan = off; SET enable_hashjoin = off; "
                                          "SET enable_mergejoin = off"));
    SqlStatement st;
    st.prepare(SqlDialect::explainPlan() + sql);
    st.bindAll(binds);
    QStringList lines;
    while (st.step())
        lines << st.text(SqlDialect::postgres() ? 0 : 3).trimmed();
    st.reset();
    if (SqlDialect::postgres())
        SqlStatement::exec(
            QStringLiteral("RESET enable_seqscan; RESET enable_hashjoin; RESET enable_mergejoin"));
    return lines;
}

} // namespace QueryPlan

// Runs the rest of a scope's fixtures on the given engine, then goes back to the one chosen before.
class UsingEngine {
public:
    explicit UsingEngine(DatabaseFixture::Engine engine) : m_before(DatabaseFixture::engine()) {
        DatabaseFixture::setEngine(engine);
    }
    ~UsingEngine() { DatabaseFixture::setEngine(m_before); }
    UsingEngine(const UsingEngine&) = delete;
    UsingEngine& operator=(const UsingEngine&) = delete;

private:
    DatabaseFixture::Engine m_before;
};
