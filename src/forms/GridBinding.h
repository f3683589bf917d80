#pragma once
#include <QObject>
#include <QPointer>

class QTableView;
class QModelIndex;
class TDataSet;
class TDataSource;
class DataSetModel;

// Makes a grid and a data set share one current row: moving the data set (a search, a post, the master
// moving) selects that row in the grid, and selecting a row in the grid moves the data set to it. The
// grid gets a DataSetModel of the data set and shows whole rows, read-only.
//
// Rows another counter commits reach a table's grid through the table object. A query shown in a grid is
// run again when a table its text names changes, if that costs one window: a windowed query or a result
// held in memory. A large copied result stays as it was when opened, until the screen runs it again.
class GridBinding : public QObject {
    Q_OBJECT
public:
    GridBinding(QTableView* view, TDataSet* dataSet);
    // The binding lives as long as the view.
    static GridBinding* bind(QTableView* view, TDataSet* dataSet);
    static GridBinding* bind(QTableView* view, TDataSource* source);

    DataSetModel* model() const { return m_model; }
    TDataSet* dataSet() const;

public slots:
    // Selects the data set's current row in the grid.
    void syncFromDataSet();

private:
    void gridRowChanged(const QModelIndex& current, const QModelIndex& previous);
    // Before the rows are read again: where the current row stands on screen, to keep it there.
    void rememberPlace();
    void queryTableChanged(const QString& table);

    // The current row's record and its line from the top of the grid, while a reset is under way.
    qint64 m_placeId = -1;
    int m_placeLine = -1;
    QPointer<QTableView> m_view;
    QPointer<TDataSet> m_dataSet;
    DataSetModel* m_model = nullptr;
    bool m_syncing = false;
};
