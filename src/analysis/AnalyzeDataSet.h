#pragma once
#include "analysis/AnalyzeJoin.h"

#include <QList>
#include <QString>

// One of the data sets of the analysis browser: where its rows come from, the date that limits them to
// the period, its default order, and the captions its grid columns get. A field not listed keeps
// its own name as caption; a listed field without caption is hidden.
struct AnalyzeDataSet {
    struct Caption {
        QString field;
        QString caption; // empty: hidden
    };

    QString name;        // ComboBox1's text, and the ini section after "GRID_analyze"
    QString table;       // catalogue table (the first of a join); empty for the daily summary
    AnalyzeJoin join;    // the tables joined to it and the columns shown; empty: all of the one table
    QString periodField; // empty when the rows have no period
    QString sortField;
    bool lowStock = false;  // only products whose stock is below the proper stock
    bool customers = false; // e-mail, messages and labels work on its rows
    QList<Caption> captions;

    bool isDailySummary() const { return table.isEmpty(); }
    // The caption of the field: its own, its name when not listed, empty when hidden.
    QString captionOf(const QString& field) const;
    bool hides(const QString& field) const;

    static constexpr int Customers = 0;
    static constexpr int DailySummary = 11;
    static constexpr int CareDue = 12;
    // The data sets in ComboBox1's order.
    static const QList<AnalyzeDataSet>& all();
    // nullptr outside the list.
    static const AnalyzeDataSet* at(int index);
};
