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
    // Each column as wide as its longest cell, never narrower than a comfortable heading (an empty dose
    // column squeezed to nothing reads as a missing one); the last stretches over the room left.
    QHeaderView* header = grid->horizontalHeader();
    const int margin = grid->fontMetrics().horizontalAdvance(QStringLiteral("MM"));
    for (int c = 0; c + 1 < grid->columnCount(); ++c) {
        grid->resizeColumnToContents(c);
        const QString heading =
            grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
        const int least = qMax(grid->fontMetrics().horizontalAdvance(heading) + 2 * margin, 5 * margin);
        header->resizeSection(c, qMax(header->sectionSize(c) + margin / 2, least));
    }
}
