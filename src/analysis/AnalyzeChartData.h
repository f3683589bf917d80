#pragma once
#include "analysis/AnalyzeQuery.h"

#include <QList>
#include <QString>

// What the analysis browser's chart draws from its current result: an amount column summed by day, week
// (from its Monday) or month of a date column, or the ten names (products, customers) with the largest
// sums. The sums run over the whole result, on both engines, not over the grid's loaded rows.
class AnalyzeChartData {
public:
    enum class Grouping { Day, Week, Month };
    using Bars = QList<std::pair<QString, double>>;

    // StoreError when the store fails.
    static Bars byPeriod(const AnalyzeQuery::Statement& statement, const QString& dateField,
                         const QString& valueField, Grouping grouping);
    static Bars top(const AnalyzeQuery::Statement& statement, const QString& nameField,
                    const QString& valueField, int count = 10);
};
