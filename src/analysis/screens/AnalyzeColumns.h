#pragma once
#include "analysis/AnalyzeColumn.h"
#include "analysis/AnalyzeDataSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTableView;
class TDataSet;

// The columns of the analysis grid: captions and hidden columns of the data set, the order and widths
// saved per data set in Nuvik.ini ("GRID_analyze" + the data set's name; key = position, value =
// "field,width"), and the columns in grid order. The grid rebuilds its columns at every run, so all of
// this is applied again after each one.
class AnalyzeColumns : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxLayoutKeys = 51; // keys "0" to "50"

    AnalyzeColumns(QTableView* grid, TDataSet* result);

    static QString section(const AnalyzeDataSet& set) { return QStringLiteral("GRID_analyze") + set.name; }

    // Captions on the result's fields, the grid re-read, the data set's hidden columns hidden, then the
    // saved layout applied when Nuvik.ini exists.
    void apply(const AnalyzeDataSet& set, const QString& iniPath);
    // Writes every column's field and width by position; false when the file could not be written.
    bool save(const AnalyzeDataSet& set, const QString& iniPath) const;

    void hide(int logicalColumn);
    void showAll();

    // The grid's columns in the order shown (visible or not).
    QList<AnalyzeColumn> columns() const;
    // The field of a grid column (by model column), empty when there is none.
    QString fieldAt(int logicalColumn) const;

private:
    void applyLayout(const QString& iniPath, const QString& section);
    int logicalOf(const QString& field) const;
    int widthOf(int logical) const;
    int initialWidth(int logical) const;

    QTableView* m_grid;
    TDataSet* m_result;
    QHash<int, int> m_hiddenWidths; // a hidden column's width, to save and to show it again
};
