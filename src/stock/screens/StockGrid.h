#pragma once
#include <QStringList>

class QTableView;
class TDataSet;

// The look the stock screens give their grids: bound to a shared data set, named for screen readers,
// compact rows, columns fitted to their contents again whenever the rows change, and one column (the
// item's name) taking the room that is left.
namespace StockGrid {
void setUp(QTableView* grid, const QString& name, TDataSet* dataSet, const QString& stretchField = QString());
// Shows only these fields' columns (the rest of the data set's visible fields are hidden), also after
// the grid's rows are read again.
void showOnly(QTableView* grid, const QStringList& fields);
// Keeps this field's column at a width of its own instead of its contents' width, also after the grid's
// rows are read again.
void setFieldWidth(QTableView* grid, const QString& field, int width);
} // namespace StockGrid
