/*
 * Gives the service screens lists of the current customer's pets, an editable box to choose from
 * them, and a read-only grid. The lists are queried afresh on each call for whichever customer row
 * is current, and the box only takes a copy of the items, so a change of customer needs a new
 * query and a refill.
 */
#include "sales/screens/ServiceForms.h"

#include "forms/FormHelpers.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {
// A column name cannot be a bound parameter, so it is placed in the SQL text; callers pass fixed
// literals, and the customer number is bound.
QStringList petColumn(const char* column) {
    if (!Dm || !Dm->DbGomast->Active() || Dm->DbGomast->IsEmpty())
        return {};
    try {
        return SqlStatement::texts(QStringLiteral("SELECT \"%1\" FROM \"Pet\" WHERE \"Gono\" = ? ORDER BY %2")
                                       .arg(QLatin1String(column), SqlDialect::storedOrder()),
                                   {(*Dm->DbGomast)[QStringLiteral("Gono")].AsString()});
    } catch (const StoreError&) {
        // Without the list the name is typed.
        return {};
    }
}
} // namespace

QStringList ServiceForms::petNames() {
    return petColumn("PetName");
}

QStringList ServiceForms::petKinds() {
    QStringList kinds = petColumn("PetKinds");
    // Blank kinds go first, then repeats; the first occurrence stays, so "A", "", "B", "A" becomes
    // "A", "B" in stored order.
    kinds.removeAll(QString());
    kinds.removeDuplicates();
    return kinds;
}

QComboBox* ServiceForms::petChoice(QWidget* parent, const QString& name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Adding items selects the first one, which would otherwise look like a pet already chosen.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

void ServiceForms::listGrid(QTableView* grid, const QString& name, TDataSet* dataSet,
                            const QStringList& fields) {
    StockGrid::setUp(grid, name, dataSet);
    StockGrid::showOnly(grid, fields);
    // Set after the shared grid set-up, so these choices have the last word.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}
