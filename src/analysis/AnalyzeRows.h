#pragma once
#include "analysis/AnalyzeQuery.h"

#include <QVariantList>
#include <functional>

class TDataSet;

// Every row of the browser's statement, first to last, read with one cursor: the exports, the e-mail list
// and the sums walk a whole result this way in constant memory, where paging through the grid's windows
// would run the statement again for every window.
class AnalyzeRows {
public:
    using Row = std::function<void(const QVariantList& values)>;

    // Values in the shape of `shape`'s fields (the query opened on the same statement). StoreError when
    // the store fails.
    static void forEach(const AnalyzeQuery::Statement& statement, const TDataSet& shape, const Row& row);
    // The sum of a column's values (empty ones skipped) and the number of rows.
    static QPair<double, int> sumAndCount(const AnalyzeQuery::Statement& statement, const QString& field);
};
