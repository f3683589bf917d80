#pragma once
#include "store/DataSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

// The rows of a table or query object for a grid: one column per visible field, headed by its display
// label and showing its display text (numbers right-aligned). Rows are fetched in windows of WindowRows
// as the grid scrolls, and only a few windows are kept, so a table of 100,000 rows opens as fast as one of
// 100. Any change of the data set's rows resets the model; the row being edited shows its edit buffer.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int WindowRows = 200;
    static constexpr int KeptWindows = 8;

    explicit DataSetModel(TDataSet* dataSet, QObject* parent = nullptr);

    TDataSet* dataSet() const { return m_dataSet; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TField* fieldAt(int column) const;
    // The column showing the field, -1 when it is hidden or unknown.
    int columnOf(const QString& fieldName) const;
    // The row's identity for TDataSet::gotoRow(), -1 when there is no such row.
    qint64 rowId(int row) const;
    // Rows fetched from the data set since the last reset (for tests and the benchmark).
    int fetchedWindows() const { return m_fetches; }

public slots:
    // Re-reads the columns and the row count; cached rows are dropped.
    void reload();

private:
    const DataRow* rowAt(int row) const;
    void currentRowChanged();

    QPointer<TDataSet> m_dataSet;
    QList<int> m_columns; // field indices of the visible fields
    int m_rows = 0;
    mutable QHash<int, QList<DataRow>> m_windows;
    mutable QList<int> m_recent;   // window numbers, most recent last
    mutable int m_lastWindow = -1; // the window of the last row asked for, to spare a lookup per cell
    mutable const QList<DataRow>* m_lastRows = nullptr;
    mutable int m_fetches = 0;
};
