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

    QPointer<QTableView> m_view;
    QPointer<TDataSet> m_dataSet;
    DataSetModel* m_model = nullptr;
    bool m_syncing = false;
};
