/*
 * Gives a grid its bound data set, its look and its column widths. setUp binds first, because
 * fitColumns, showOnly and setFieldWidth all work through the grid's DataSetModel. Widths asked
 * for with setFieldWidth are kept as a property of the grid, and fitColumns reads them again after
 * each model reset; showOnly reapplies its hidden columns on the same signal.
 */
#include "stock/screens/StockGrid.h"

#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "store/DataSetModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace {
// The widths set by setFieldWidth, by lower-case field name, kept on the grid itself.
constexpr const char* FieldWidths = "nuvikFieldWidths";

void fitColumns(QTableView* grid, const QString& stretchField) {
    auto* model = qobject_cast<DataSetModel*>(grid->model());
    QHeaderView* header = grid->horizontalHeader();
    const int stretch = model && !stretchField.isEmpty() ? model->columnOf(stretchField) : -1;
    const QVariantMap widths = grid->property(FieldWidths).toMap();
    // With no stretch column, or one the model does not have, the last column takes the remaining
    // room.
    header->setStretchLastSection(stretch < 0);
    for (int c = 0; c < header->count(); ++c) {
        // The stretch column is settled first, so a width set for that same field has no effect
        // here.
        if (c == stretch) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
            continue;
        }
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        const TField* field = model ? model->fieldAt(c) : nullptr;
        if (const auto fixed = field ? widths.find(field->FieldName().toLower()) : widths.end();
            fixed != widths.end()) {
            header->resizeSection(c, fixed->toInt());
            continue;
        }
        grid->resizeColumnToContents(c);
        // The contents' width gets 12 pixels of air and is held between 48 and 320: 20 becomes 32
        // and then 48, while 400 becomes 412 and then 320.
        header->resizeSection(c, std::clamp(header->sectionSize(c) + 12, 48, 320));
    }
}
} // namespace

void StockGrid::setUp(QTableView* grid, const QString& name, TDataSet* dataSet, const QString& stretchField) {
    nameControl(grid, name);
    GridBinding* binding = GridBinding::bind(grid, dataSet);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    QObject::connect(binding->model(), &QAbstractItemModel::modelReset, grid, [grid, stretchField] {
        // Fitting waits for the event loop, when every receiver of the reset, the header included,
        // has dealt with the new columns. With the grid as context, the call is dropped if the
        // grid is gone by then.
        QTimer::singleShot(0, grid, [grid, stretchField] { fitColumns(grid, stretchField); });
    });
    fitColumns(grid, stretchField);
}

void StockGrid::showOnly(QTableView* grid, const QStringList& fields) {
    auto* model = qobject_cast<DataSetModel*>(grid->model());
    if (!model)
        return;
    const auto apply = [grid, model, fields] {
        // Columns are matched by field name on each run, since a reset may bring other columns or
        // another order. A column without a field is hidden too.
        for (int c = 0; c < model->columnCount(); ++c) {
            const TField* field = model->fieldAt(c);
            bool shown = false;
            for (const QString& name : fields)
                shown = shown || (field && field->FieldName().compare(name, Qt::CaseInsensitive) == 0);
            grid->setColumnHidden(c, !shown);
        }
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, apply);
    apply();
}

void StockGrid::setFieldWidth(QTableView* grid, const QString& field, int width) {
    QVariantMap widths = grid->property(FieldWidths).toMap();
    widths.insert(field.toLower(), width);
    grid->setProperty(FieldWidths, widths);
    // Applied at once when the column exists; otherwise the stored width waits for the next
    // fitting.
    if (auto* model = qobject_cast<DataSetModel*>(grid->model()); model && model->columnOf(field) >= 0)
        grid->setColumnWidth(model->columnOf(field), width);
}
