#include "StockGrid.h"

#include "platform/FormHelpers.h"
#include "store/DataSetModel.h"
#include "store/GridBinding.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace {
void fitColumns(QTableView* grid) {
    grid->resizeColumnsToContents();
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, std::clamp(header->sectionSize(c) + 12, 56, 320));
}
} // namespace

void StockGrid::setUp(QTableView* grid, const QString& name, TDataSet* dataSet) {
    nameControl(grid, name);
    GridBinding* binding = GridBinding::bind(grid, dataSet);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    QObject::connect(binding->model(), &QAbstractItemModel::modelReset, grid,
                     [grid] { QTimer::singleShot(0, grid, [grid] { fitColumns(grid); }); });
    fitColumns(grid);
}

void StockGrid::showOnly(QTableView* grid, const QStringList& fields) {
    auto* model = qobject_cast<DataSetModel*>(grid->model());
    if (!model)
        return;
    // Matches field names without regard to case; the columns keep the data set's order, and an
    // empty list hides them all.
    const auto apply = [grid, model, fields] {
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
