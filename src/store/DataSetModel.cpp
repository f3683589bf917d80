/*
 * Serves a data set to a grid through a small cache of row windows. A cell request goes from the
 * visible column to its field index, then through rowAt(), which fetches the missing window and
 * drops the least recently used one when the cache is full. Row changes reset columns, count and
 * cache together, while state and field changes normally only repaint, since edited values come
 * straight from the data set's buffer.
 */
#include "store/DataSetModel.h"

#include "store/StoreError.h"

DataSetModel::DataSetModel(TDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet) {
    if (dataSet) {
        connect(dataSet, &TDataSet::dataChanged, this, &DataSetModel::reload);
        connect(dataSet, &TDataSet::stateChanged, this, &DataSetModel::currentRowChanged);
        connect(dataSet, &TDataSet::fieldChanged, this, &DataSetModel::currentRowChanged);
    }
    reload();
}

void DataSetModel::reload() {
    beginResetModel();
    m_windows.clear();
    m_recent.clear();
    // Points into the windows just cleared. While it is null rowAt() ignores the remembered window
    // number, so that number needs no reset.
    m_lastRows = nullptr;
    m_columns.clear();
    m_rows = 0;
    if (m_dataSet && m_dataSet->Active()) {
        for (int i = 0; i < m_dataSet->FieldCount(); ++i)
            if (m_dataSet->Fields(i).Visible())
                m_columns << i;
        try {
            m_rows = m_dataSet->RecordCount();
        } catch (const StoreError&) {
            // A count that fails shows an empty grid; the error must not escape into the view in
            // the middle of a reset.
            m_rows = 0;
        }
    }
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

TField* DataSetModel::fieldAt(int column) const {
    // The column list can be older than the data set's fields, so the stored index is checked
    // against the present count too.
    if (!m_dataSet || column < 0 || column >= m_columns.size() ||
        m_columns.at(column) >= m_dataSet->FieldCount())
        return nullptr;
    return &m_dataSet->Fields(m_columns.at(column));
}

int DataSetModel::columnOf(const QString& fieldName) const {
    for (int c = 0; c < m_columns.size(); ++c)
        if (TField* f = fieldAt(c); f && f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

const DataRow* DataSetModel::rowAt(int row) const {
    if (!m_dataSet || row < 0 || row >= m_rows)
        return nullptr;
    // Row 450 lies in window 2, which covers rows 400 to 599, at offset 50.
    const int window = row / WindowRows;
    // The remembered window is already the last entry of m_recent, so this shortcut need not
    // update the order.
    if (window == m_lastWindow && m_lastRows) {
        const int offset = row - window * WindowRows;
        return offset < m_lastRows->size() ? &m_lastRows->at(offset) : nullptr;
    }
    auto it = m_windows.find(window);
    if (it == m_windows.end()) {
        // Continuing from the window before is one indexed seek; counting rows from the start is not.
        const DataRow* before = nullptr;
        auto prev = m_windows.constFind(window - 1);
        // Only a full window ends at the row directly before this one. For window 2 that is row
        // 399; a short window would make the fetch continue from the wrong place.
        if (prev != m_windows.constEnd() && prev->size() == WindowRows)
            before = &prev->last();
        QList<DataRow> rows;
        try {
            rows = m_dataSet->fetchRows(window * WindowRows, WindowRows, before, m_columns);
        } catch (const StoreError&) {
            // The failed window is cached as empty, so repainting does not repeat the failing
            // query for each cell. It is tried again after a reset or once the window has been
            // dropped.
            rows.clear();
        }
        ++m_fetches;
        // Done after the fetch, because the row passed as the starting point lives in this hash.
        // With 8 windows of 200 rows, at most 1,600 rows are held.
        if (m_windows.size() >= KeptWindows && !m_recent.isEmpty())
            m_windows.remove(m_recent.takeFirst());
        it = m_windows.insert(window, rows);
        m_lastRows = nullptr; // the hash may have moved its items
    }
    // Moves the window to the recent end, removing its earlier entry so that each number stands in
    // the list once.
    if (m_recent.isEmpty() || m_recent.last() != window) {
        m_recent.removeAll(window);
        m_recent.append(window);
    }
    m_lastWindow = window;
    m_lastRows = &it.value();
    const int offset = row - window * WindowRows;
    return offset < it->size() ? &it->at(offset) : nullptr;
}

qint64 DataSetModel::rowId(int row) const {
    const DataRow* r = rowAt(row);
    return r ? r->id : -1;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size())
        return QVariant();
    TField* field = fieldAt(index.column());
    if (!field)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(field->Alignment());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const DataRow* r = rowAt(index.row());
    if (!r)
        return QVariant();
    const int fieldIndex = m_columns.at(index.column());
    // Only the Edit state replaces a stored row's values. In Insert state the buffer belongs to a
    // new row, so the fetched rows keep showing what is stored.
    if (m_dataSet->State() == DataSetState::Edit && r->id == m_dataSet->currentId()) {
        const QVariant edited = m_dataSet->fieldValue(fieldIndex);
        return role == Qt::EditRole ? edited : QVariant(field->displayTextOf(edited));
    }
    // fetchRows() may leave out values that were not asked for, so a row can be shorter than the
    // field list.
    if (fieldIndex >= r->values.size())
        return QVariant();
    const QVariant& value = r->values.at(fieldIndex);
    if (role == Qt::EditRole)
        return value;
    return field->displayTextOf(value);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        TField* field = fieldAt(section);
        if (!field)
            return QVariant();
        if (role == Qt::DisplayRole)
            return field->DisplayLabel();
        return QVariant();
    }
    if (role == Qt::DisplayRole && section >= 0 && section < m_rows)
        return section + 1;
    return QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void DataSetModel::currentRowChanged() {
    // The row being edited shows its buffer; a repaint of the rows the grid holds is enough.
    if (!m_dataSet)
        return;
    // Opening or closing may be announced by the state signal alone: an active data set without
    // columns here, or a closed one with rows still shown, needs a full reload rather than a
    // repaint.
    if ((m_dataSet->Active() && m_columns.isEmpty() && m_dataSet->FieldCount() > 0) ||
        (!m_dataSet->Active() && m_rows > 0)) {
        reload();
        return;
    }
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}
