#pragma once
#include "analysis/AnalyzeDataSet.h"
#include "store/Catalogue.h"

#include <QList>
#include <QString>
#include <optional>

// Where a data set's rows come from, for the statements that read them: its fields named as the result
// names them, each with the column it is read from, the FROM clause with its joins, and what makes the
// order total. A data set of one table reads all of it; a joined one its chosen columns.
class AnalyzeSource {
public:
    struct Field {
        FieldDef def;   // named as the result names it
        QString column; // as the statement reads it: "GDate", or c."NextDate" in a join
        // A text compared letter case aside, as the only index of its table that holds it compares it;
        // a range over it then walks that index (dates have no letters, so nothing else changes).
        bool nocase = false;
    };

    explicit AnalyzeSource(const AnalyzeDataSet& set);

    const QList<Field>& fields() const { return m_fields; }
    // Case-insensitive; nullptr when the data set has no such field.
    const Field* field(const QString& name) const;
    // "SELECT ... FROM ..." with the joins; the fixed condition is condition().
    QString selectFrom() const;
    QString condition() const { return m_condition; }
    // The column numbering the rows of the data set's own table in the order they were stored.
    QString storedOrder() const;

private:
    QString m_alias;
    QString m_from;
    QString m_select;
    QString m_condition;
    QList<Field> m_fields;
};
