#include "forms/GridAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

namespace {
// Children are numbered as Qt's own table does (a first row of column headers, a first column of row
// headers), so the focus events the view sends name the right cell.
struct Slot {
    int row = -1;    // -1: the header row
    int column = -1; // -1: the header column
};

class GridInterface;

// One cell, column header or row header of a list.
class CellInterface : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
public:
    CellInterface(QTableView* view, Slot slot) : m_view(view), m_slot(slot) {
        if (slot.row >= 0 && slot.column >= 0)
            m_index = view->model()->index(slot.row, slot.column, view->rootIndex());
    }

    bool isCell() const { return m_slot.row >= 0 && m_slot.column >= 0; }
    bool isValid() const override { return m_view && (!isCell() || m_index.isValid()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name || !isValid())
            return {};
        if (isCell()) {
            const QVariant spoken = m_index.data(Qt::AccessibleTextRole);
            const QString shown =
                spoken.isValid() ? spoken.toString() : m_index.data(Qt::DisplayRole).toString();
            // A tick alone shows no text: it is called by its column ("선택"), its state is heard apart.
            if (shown.isEmpty() && isTick())
                return m_view->model()->headerData(m_slot.column, Qt::Horizontal).toString();
            return shown;
        }
        const QAbstractItemModel* model = m_view->model();
        if (m_slot.row < 0 && m_slot.column >= 0)
            return model->headerData(m_slot.column, Qt::Horizontal).toString();
        if (m_slot.column < 0 && m_slot.row >= 0)
            return model->headerData(m_slot.row, Qt::Vertical).toString();
        return {};
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        if (isCell()) {
            const QRect cell = m_view->visualRect(m_index);
            return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
        }
        if (m_slot.row < 0 && m_slot.column >= 0) {
            const QHeaderView* header = m_view->horizontalHeader();
            return QRect(header->mapToGlobal(QPoint(header->sectionViewportPosition(m_slot.column), 0)),
                         QSize(header->sectionSize(m_slot.column), header->height()));
        }
        if (m_slot.column < 0 && m_slot.row >= 0) {
            const QHeaderView* header = m_view->verticalHeader();
            return QRect(header->mapToGlobal(QPoint(0, header->sectionViewportPosition(m_slot.row))),
                         QSize(header->width(), header->sectionSize(m_slot.row)));
        }
        return {};
    }

    QAccessible::Role role() const override {
        if (isCell())
            return QAccessible::Cell;
        if (m_slot.row < 0 && m_slot.column >= 0)
            return QAccessible::ColumnHeader;
        if (m_slot.column < 0 && m_slot.row >= 0)
            return QAccessible::RowHeader;
        return QAccessible::Pane; // the corner
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        const bool shown = isCell() ? m_view->viewport()->rect().intersects(m_view->visualRect(m_index))
                                    : (m_slot.row < 0 ? m_view->horizontalHeader()->isVisible()
                                                      : m_view->verticalHeader()->isVisible());
        state.invisible = !shown;
        if (!isCell())
            return state;
        const Qt::ItemFlags flags = m_index.flags();
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.focusable = true;
        state.readOnly = !flags.testFlag(Qt::ItemIsEditable);
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        if (isTick()) {
            state.checkable = true;
            const auto tick = Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt());
            state.checked = tick == Qt::Checked;
            state.checkStateMixed = tick == Qt::PartiallyChecked;
        }
        return state;
    }

    // A cell the user ticks and unticks (the recipients to send to).
    bool isTick() const {
        return isCell() && m_index.flags().testFlag(Qt::ItemIsUserCheckable) &&
               m_index.data(Qt::CheckStateRole).isValid();
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && isCell())
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && isCell())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The cell in its table
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_slot.column; }
    int rowIndex() const override { return m_slot.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Moving to a cell: the list takes the focus, the cell becomes the current one. A tick cell also
    // toggles, as a click on its box does.
    QStringList actionNames() const override {
        if (isTick() && m_index.flags().testFlag(Qt::ItemIsEnabled))
            return {toggleAction(), setFocusAction()};
        return {setFocusAction()};
    }
    void doAction(const QString& action) override {
        if (!isValid() || !actionNames().contains(action))
            return;
        m_view->setFocus(Qt::OtherFocusReason);
        m_view->setCurrentIndex(m_index);
        if (action != toggleAction())
            return;
        const bool ticked = Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt()) == Qt::Checked;
        m_view->model()->setData(m_index, int(ticked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTableView> m_view;
    Slot m_slot;
    QPersistentModelIndex m_index;
};

// The list itself: a widget (name, state, the focus action) that is a table of cells.
class GridInterface : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridInterface(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~GridInterface() override { dropCells(); }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    int rows() const { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    int columns() const { return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0; }

    QAccessibleInterface* slotInterface(Slot slot) const {
        if (slot.row >= rows() || slot.column >= columns() || !view()->model())
            return nullptr;
        const int number = (slot.row + 1) * (columns() + 1) + slot.column + 1;
        if (const QAccessible::Id id = m_cells.value(number); id) {
            QAccessibleInterface* cached = QAccessible::accessibleInterface(id);
            auto* cell = static_cast<CellInterface*>(cached);
            if (cell && cell->isValid() && cell->rowIndex() == slot.row && cell->columnIndex() == slot.column)
                return cell;
            QAccessible::deleteAccessibleInterface(id);
        }
        auto* cell = new CellInterface(view(), slot);
        m_cells.insert(number, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int childCount() const override { return (rows() + 1) * (columns() + 1); }
    QAccessibleInterface* child(int index) const override {
        const int width = columns() + 1;
        if (index < 0 || index >= childCount())
            return nullptr;
        return slotInterface({index / width - 1, index % width - 1});
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this)
            return -1;
        const auto* cell = static_cast<const CellInterface*>(child);
        return (cell->rowIndex() + 1) * (columns() + 1) + cell->columnIndex() + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? slotInterface({index.row(), index.column()}) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? slotInterface({current.row(), current.column()})
                                                       : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return row >= 0 && column >= 0 ? slotInterface({row, column}) : nullptr;
    }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QString columnDescription(int column) const override {
        return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override {
        return view()->model() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    QModelIndexList selected() const {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }
    int selectedCellCount() const override { return int(selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selected())
            if (QAccessibleInterface* cell = slotInterface({index.row(), index.column()}))
                cells << cell;
        return cells;
    }
    QList<int> selectedColumns() const override {
        QList<int> numbers;
        if (view()->selectionModel())
            for (const QModelIndex& index : view()->selectionModel()->selectedColumns())
                numbers << index.column();
        return numbers;
    }
    QList<int> selectedRows() const override {
        QList<int> numbers;
        if (view()->selectionModel())
            for (const QModelIndex& index : view()->selectionModel()->selectedRows())
                numbers << index.row();
        return numbers;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override {
        view()->selectRow(row);
        return true;
    }
    bool selectColumn(int column) override {
        view()->selectColumn(column);
        return true;
    }
    bool unselectRow(int row) override {
        return unselect(view()->model()->index(row, 0), QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override {
        return unselect(view()->model()->index(0, column), QItemSelectionModel::Columns);
    }
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

private:
    bool unselect(const QModelIndex& index, QItemSelectionModel::SelectionFlag whole) {
        if (!view()->selectionModel() || !index.isValid())
            return false;
        view()->selectionModel()->select(index, QItemSelectionModel::Deselect | whole);
        return true;
    }
    void dropCells() const {
        for (const QAccessible::Id id : std::as_const(m_cells))
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    mutable QHash<int, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> CellInterface::columnHeaderCells() const {
    auto* grid = static_cast<GridInterface*>(parent());
    QAccessibleInterface* header = grid ? grid->slotInterface({-1, m_slot.column}) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> CellInterface::rowHeaderCells() const {
    auto* grid = static_cast<GridInterface*>(parent());
    QAccessibleInterface* header = grid ? grid->slotInterface({m_slot.row, -1}) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* gridFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<QTableView*>(object))
        return new GridInterface(view);
    return nullptr;
}
} // namespace

void GridAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void GridAccessible::adopt(QWidget* window) {
    install();
    for (QTableView* view : window->findChildren<QTableView*>()) {
        QAccessibleInterface* met = QAccessible::queryAccessibleInterface(view);
        if (met && !dynamic_cast<GridInterface*>(met))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
    }
}
