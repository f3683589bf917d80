/*
 * Runs a built statement on an SqlStatement of its own and either hands the rows to a callback one
 * by one or lets the store add up one column. Both ways need prepare() before bind(), because the
 * names to fill come from the prepared text.
 */
#include "analysis/AnalyzeRows.h"

#include "store/DataSet.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

namespace {

void bind(SqlStatement& st, const AnalyzeQuery::Statement& statement) {
    for (int i = 1; i <= st.parameterCount(); ++i) {
        const QString name = st.parameterName(i).mid(1);
        bool found = false;
        for (const auto& [param, value] : statement.binds)
            if (param.compare(name, Qt::CaseInsensitive) == 0) {
                st.bind(i, value);
                found = true;
            }
        if (!found)
            throw StoreError(QStringLiteral("No value for parameter '%1'").arg(name));
    }
}

} // namespace

void AnalyzeRows::forEach(const AnalyzeQuery::Statement& statement, const TDataSet& shape, const Row& row) {
    SqlStatement st;
    st.prepare(statement.sql);
    bind(st, statement);
    const int n = qMin(st.columnCount(), shape.FieldCount());
    // One list serves all rows and is overwritten by the next step, so a callback that wants to
    // keep a row must copy it.
    QVariantList values(n);
    try {
        while (st.step()) {
            for (int c = 0; c < n; ++c)
                values[c] = st.value(c, shape.Fields(c).DataType());
            row(values);
        }
    } catch (...) {
        // Reached when the callback throws as well, so the cursor is reset before the error
        // travels on.
        st.reset();
        throw;
    }
    st.reset();
}

QPair<double, int> AnalyzeRows::sumAndCount(const AnalyzeQuery::Statement& statement, const QString& field) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT %1, count(*) FROM (%2) AS analyzed")
                   .arg(SqlDialect::realSum(SqlStatement::quoted(field)), statement.sql));
    bind(st, statement);
    QPair<double, int> result{0, 0};
    if (st.step())
        result = {st.real(0), int(st.int64(1))};
    st.reset();
    return result;
}
