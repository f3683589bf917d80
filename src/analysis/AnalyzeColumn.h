#pragma once
#include <QString>

// One column of the analysis grid as the exports and the table report take it.
struct AnalyzeColumn {
    int fieldIndex; // in the result
    QString field;
    QString caption;
    bool visible;
};
