#pragma once
#include "analysis/AnalyzeDataSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TQuery;

// One entry of the condition list: the field at least `from` and at most `to`, both inclusive. The
// bounds are kept as typed with the "," separators removed.
struct AnalyzeCondition {
    QString field; // spelled as the table stores it
    QString from;
    QString to;
};

// Builds the statement a data set runs: all its fields, the period, the low-stock rule, the conditions and
// the order. Field names come from the screen and the ini file, so every one is checked against the data
// set's own columns; the dates and bounds reach SQLite bound. A numeric column compares numerically, any
// other as text (dates as "YYYY-MM-DD").
class AnalyzeQuery {
public:
    static constexpr int MaxConditions = 10;

    struct Statement {
        QString sql;
        QString countSql;                      // the same rows without their order, for counting them
        QList<QPair<QString, QVariant>> binds; // parameter name, value
    };

    // The field as the data set's table spells it; empty when the table has no such column.
    static QString fieldOf(const AnalyzeDataSet& set, const QString& name);
    // Whether the field holds integers or floats (the sum and the numeric comparison).
    static bool isNumeric(const AnalyzeDataSet& set, const QString& field);

    // The condition the dialog adds: separators dropped; Refusal for a field that is not the data
    // set's, one that cannot be compared, or a bound of a numeric field that is not a number.
    static AnalyzeCondition condition(const AnalyzeDataSet& set, const QString& field, const QString& from,
                                      const QString& to);

    // Refusal as condition() does, and for a sort field that is not the data set's.
    static Statement build(const AnalyzeDataSet& set, const QString& from, const QString& to,
                           const QList<AnalyzeCondition>& conditions, const QString& sortField,
                           bool descending);

    // Puts the statement on the query, windowed so a large result is never copied, and opens it.
    static void open(TQuery* query, const Statement& statement);
};
