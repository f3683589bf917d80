/*
 * Turns an analysis statement into label and amount pairs for the chart by wrapping its SQL as a
 * subquery and grouping in the database. Both entry points compose the outer SELECT and hand it to
 * one reader, which binds the statement's own values because their placeholders remain inside the
 * subquery. Weeks alone are finished in memory, from daily sums.
 */
#include "analysis/AnalyzeChartData.h"

#include "store/Query.h"
#include "store/SqlStatement.h"

#include <QDate>
#include <QMap>

namespace {
// Reads by position: the label must be the first column of the SELECT and the amount the second.
AnalyzeChartData::Bars read(const AnalyzeQuery::Statement& statement, const QString& sql) {
    TQuery q(QStringLiteral("QrChart"));
    q.SetSQL(sql);
    for (const auto& [name, value] : statement.binds)
        q.ParamByName(name).SetValue(value);
    q.Open();
    AnalyzeChartData::Bars bars;
    for (; !q.Eof(); q.Next())
        bars << std::pair{q.Fields(0).AsString().trimmed(), q.Fields(1).AsFloat()};
    q.Close();
    return bars;
}

// The sum of the value field, or the number of rows without one.
QString amountOf(const QString& valueField) {
    return valueField.isEmpty()
               ? QStringLiteral("count(*)")
               : QStringLiteral("coalesce(sum(%1), 0)").arg(SqlStatement::quoted(valueField));
}

// Counts back to Monday, day 1 in Qt: Sunday 2023-05-07 is day 7, so 1 - 7 = -6 days gives
// 2023-05-01. Text that is no date stays as its own label.
QString weekOf(const QString& day) {
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.addDays(1 - date.dayOfWeek()).toString(QStringLiteral("yyyy-MM-dd")) : day;
}
} // namespace

AnalyzeChartData::Bars AnalyzeChartData::byPeriod(const AnalyzeQuery::Statement& statement,
                                                  const QString& dateField, const QString& valueField,
                                                  Grouping grouping) {
    const QString date = SqlStatement::quoted(dateField);
    const int length = grouping == Grouping::Month ? 7 : 10;
    const Bars bars =
        read(statement, QStringLiteral("SELECT substr(%1, 1, %2) AS Period, %3 FROM "
                                       "(%4) AS analyzed WHERE %1 <> '' GROUP BY substr(%1, 1, %2) "
                                       "ORDER BY 1")
                            .arg(date)
                            .arg(length)
                            .arg(amountOf(valueField), statement.sql));
    if (grouping != Grouping::Week)
        return bars;
    // The map adds up the days of one Monday and, as its keys are yyyy-MM-dd text, gives the weeks
    // back in date order.
    QMap<QString, double> weeks;
    for (const auto& [day, value] : bars)
        weeks[weekOf(day)] += value;
    Bars result;
    for (auto it = weeks.cbegin(); it != weeks.cend(); ++it)
        result << std::pair{it.key(), it.value()};
    return result;
}

AnalyzeChartData::Bars AnalyzeChartData::top(const AnalyzeQuery::Statement& statement,
                                             const QString& nameField, const QString& valueField, int count) {
    const QString name = SqlStatement::quoted(nameField);
    // Equal amounts are ordered by name, so the cut at the limit is repeatable.
    return read(statement,
                QStringLiteral("SELECT %1 AS Name, %2 AS Amount FROM (%3) AS analyzed "
                               "WHERE %1 IS NOT NULL AND %1 <> '' GROUP BY %1 ORDER BY 2 DESC, 1 LIMIT %4")
                    .arg(name, amountOf(valueField), statement.sql)
                    .arg(count));
}
