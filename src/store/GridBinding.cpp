/*
 * Keeps the current row of a grid and of a data set equal in both directions. afterScroll and the
 * model's reset lead to syncFromDataSet(), and the selection's currentRowChanged leads to
 * gridRowChanged(). Each sets m_syncing while it moves the other side, so the echo of a move
 * returns at once.
 */
#include "GridBinding.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "StoreError.h"
#include "platform/Prompter.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

GridBinding::GridBinding(QTableView* view, TDataSet* dataSet)
    : QObject(view), m_view(view), m_dataSet(dataSet) {
    m_model = new DataSetModel(dataSet, this);
    // Before the model: on a header that already has 100,000 rows this resizes them one by one.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setModel(m_model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GridBinding::gridRowChanged);
    // After a reset the grid has no current row; give it the data set's before anything else picks one.
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridBinding::syncFromDataSet);
    if (dataSet)
        connect(dataSet, &TDataSet::afterScroll, this, &GridBinding::syncFromDataSet);
    syncFromDataSet();
}

GridBinding* GridBinding::bind(QTableView* view, TDataSet* dataSet) {
    return new GridBinding(view, dataSet);
}

GridBinding* GridBinding::bind(QTableView* view, TDataSource* source) {
    return new GridBinding(view, source ? source->DataSet() : nullptr);
}

TDataSet* GridBinding::dataSet() const {
    return m_dataSet;
}

void GridBinding::syncFromDataSet() {
    if (m_syncing || !m_view || !m_dataSet)
        return;
    m_syncing = true;
    // -1 stands for no current row: data set closed, empty, or failing to tell its position. It
    // clears the selection below.
    int row = -1;
    try {
        if (m_dataSet->Active() && !m_dataSet->IsEmpty())
            row = m_dataSet->RecNo() - 1;
    } catch (const StoreError&) {
        row = -1;
    }
    // The nested call returns at once because m_syncing is set; this run then goes on with the new
    // row count.
    if (row >= m_model->rowCount())
        m_model->reload(); // rows were added behind the model's back; the reset calls back here
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row >= 0 && row < m_model->rowCount()) {
        // Keeps the user's column. Without a current index the column is -1 and becomes 0; column
        // 5 in a grid of three columns becomes 2.
        const int column = qMax(0, m_view->currentIndex().column());
        const QModelIndex index = m_model->index(row, qMin(column, qMax(0, m_model->columnCount() - 1)));
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    } else {
        selection->clear();
    }
    m_syncing = false;
}

void GridBinding::gridRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    Q_UNUSED(previous);
    if (m_syncing || !m_dataSet || !current.isValid() || !m_dataSet->Active())
        return;
    m_syncing = true;
    try {
        m_dataSet->gotoRow(current.row(), m_model->rowId(current.row()));
    } catch (const StoreError& e) {
        // Cleared before the prompt, since syncFromDataSet() would otherwise return without
        // putting the grid back on the data set's row.
        m_syncing = false;
        Prompter::current().error(e.message());
        syncFromDataSet();
        return;
    }
    m_syncing = false;
}
