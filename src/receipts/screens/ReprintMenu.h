#pragma once
class QAction;
class QMenu;
class QTableView;
class TDataSet;

// "영수증 재발행" on a booking list: from the list's context menu (right click or the menu key) or with
// Ctrl+R, the receipt of the booking the list's current row belongs to is printed again, marked as a
// reprint.
class ReprintMenu {
public:
    // For a list whose context menu is its own.
    static void attach(QTableView* grid, TDataSet* bookings);
    // For a list that has a context menu already: the entry is added to it.
    static QAction* addTo(QMenu* menu, QTableView* grid, TDataSet* bookings);

    static void reprintCurrent(TDataSet* bookings);
};
