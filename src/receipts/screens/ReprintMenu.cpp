#include "receipts/screens/ReprintMenu.h"

#include "receipts/ReceiptStep.h"
#include "store/DataSet.h"
#include "store/Field.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace {
QAction* reprintAction(QObject* owner, TDataSet* bookings) {
    auto* action = new QAction(QStringLiteral("영수증 재발행"), owner);
    action->setObjectName(QStringLiteral("actReprint"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QObject::connect(action, &QAction::triggered, owner,
                     [bookings] { ReprintMenu::reprintCurrent(bookings); });
    return action;
}

bool hasRow(TDataSet* bookings) {
    return bookings && bookings->Active() && !bookings->IsEmpty();
}
} // namespace

void ReprintMenu::reprintCurrent(TDataSet* bookings) {
    if (!hasRow(bookings))
        return;
    const TField* no = bookings->FindField(QStringLiteral("No"));
    if (no)
        ReceiptStep::reprint(bookings->Name(), no->AsInteger());
}

void ReprintMenu::attach(QTableView* grid, TDataSet* bookings) {
    QAction* action = reprintAction(grid, bookings);
    action->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(action);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(grid);
    menu->addAction(action);
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid,
                     [grid, menu, action, bookings](const QPoint& at) {
                         action->setEnabled(hasRow(bookings));
                         menu->popup(grid->viewport()->mapToGlobal(at));
                     });
}

QAction* ReprintMenu::addTo(QMenu* menu, QTableView* grid, TDataSet* bookings) {
    QAction* action = reprintAction(menu, bookings);
    action->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(action);
    menu->addAction(action);
    QObject::connect(menu, &QMenu::aboutToShow, action,
                     [action, bookings] { action->setEnabled(hasRow(bookings)); });
    return action;
}
