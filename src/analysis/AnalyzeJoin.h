#pragma once
#include <QList>
#include <QString>

// A data set read from several catalogue tables: its own table under an alias, the tables joined to it,
// the condition its rows always meet, and the columns it shows.
// Empty for a data set of one table, which shows every field of it.
struct AnalyzeJoin {
    struct Table {
        QString table; // catalogue table
        QString alias;
        QString column;  // its column that meets ...
        QString toAlias; // ... this column of a table before it
        QString toColumn;
        bool optional; // a LEFT JOIN: the rows stay when nothing meets them
    };
    struct Column {
        QString alias;
        QString field; // of that alias's table; the result names it so
    };

    QString alias;       // of the data set's own table
    QList<Table> tables; // in the order they are joined
    QString condition;   // SQL both engines speak, naming no value from the screen
    QList<Column> columns;

    bool isEmpty() const { return columns.isEmpty(); }
};
