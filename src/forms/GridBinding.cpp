#include "forms/GridBinding.h"

#include "platform/Prompter.h"
#include "store/ChangeFeed.h"
#include "store/DataSet.h"
#include "store/DataSetModel.h"
#include "store/DataSource.h"
#include "store/Query.h"
#include "store/StoreError.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegularExpression>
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
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GridBinding::gridRowChanged);
    // After a reset the grid has no current row; give it the data set's before anything else picks one.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &GridBinding::rememberPlace);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridBinding::syncFromDataSet);
    if (dataSet)
        connect(dataSet, &TDataSet::afterScroll, this, &GridBinding::syncFromDataSet);
    if (qobject_cast<TQuery*>(dataSet))
        connect(&ChangeFeed::instance(), &ChangeFeed::tableChanged, this, &GridBinding::queryTableChanged);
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
    int row = -1;
    try {
        if (m_dataSet->Active() && !m_dataSet->IsEmpty())
            row = m_dataSet->RecNo() - 1;
    } catch (const StoreError&) {
        row = -1;
    }
    if (row >= m_model->rowCount())
        m_model->reload(); // rows were added behind the model's back; the reset calls back here
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row >= 0 && row < m_model->rowCount()) {
        const int column = qMax(0, m_view->currentIndex().column());
        const QModelIndex index = m_model->index(row, qMin(column, qMax(0, m_model->columnCount() - 1)));
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The same record as before the rows were read again (another counter's change, a refresh) stays
        // on the same line of the screen, even when rows came or went above it.
        if (m_placeLine >= 0 && m_dataSet->currentId() == m_placeId && row >= m_placeLine)
            m_view->scrollTo(m_model->index(row - m_placeLine, index.column()),
                             QAbstractItemView::PositionAtTop);
        else
            m_view->scrollTo(index);
    } else {
        selection->clear();
    }
    m_placeLine = -1;
    m_syncing = false;
}

void GridBinding::rememberPlace() {
    m_placeLine = -1;
    if (!m_view || !m_dataSet)
        return;
    const int current = m_view->currentIndex().row();
    const int top = m_view->rowAt(0);
    const int bottom = m_view->rowAt(m_view->viewport()->height() - 1);
    if (current < 0 || top < 0 || current < top || (bottom >= 0 && current > bottom))
        return;
    m_placeId = m_model->rowId(current); // the rows shown are still the old ones
    m_placeLine = current - top;
}

void GridBinding::gridRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    Q_UNUSED(previous);
    if (m_syncing || !m_dataSet || !current.isValid() || !m_dataSet->Active())
        return;
    m_syncing = true;
    try {
        m_dataSet->gotoRow(current.row(), m_model->rowId(current.row()));
    } catch (const StoreError& e) {
        m_syncing = false;
        Prompter::current().error(e.message());
        syncFromDataSet();
        return;
    }
    m_syncing = false;
}

void GridBinding::queryTableChanged(const QString& table) {
    auto* query = qobject_cast<TQuery*>(m_dataSet.data());
    if (!query || !query->Active() || (!query->Windowed() && query->RecordCount() > TQuery::WindowSize))
        return;
    const QRegularExpression named(
        QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(table)),
        QRegularExpression::CaseInsensitiveOption);
    // The table's name as a word of the text, not inside a quoted value.
    static const QRegularExpression quotedValue(QStringLiteral("'(?:[^']|'')*'"));
    if (!named.match(QString(query->SQL()).remove(quotedValue)).hasMatch())
        return;
    try {
        query->Refresh(); // keeps the row number the grid stood on
    } catch (const StoreError&) {
        // Shown as it was; the screen's next search reads afresh.
    }
}
