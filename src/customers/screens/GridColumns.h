#pragma once

class QTableView;

// Column widths of the data grids: wide enough for the heading and for the field's size (a text field's
// bytes, ten characters for amounts), kept across every reset of the grid's model.
class GridColumns {
public:
    static void fit(QTableView* view);
};
