#include "care/screens/CareGrid.h"

#include "forms/FormHelpers.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* CareGrid::make(const QStringList& headings, const QString& name, const QString& caption,
                             QWidget* parent) {
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    nameControl(grid, name);
    grid->setAccessibleName(caption);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void CareGrid::fill(QTableWidget* grid, const QList<QStringList>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    grid->resizeColumnsToContents();
}
