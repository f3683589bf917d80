#pragma once
#include <QList>

// Where a report's bands go on its pages, without painting anything. A band never splits. A band that keeps
// with the next moves to a new page together with it, unless the chain is taller than a page (less the
// column header): then it moves only when that much no longer fits. A band in the list has the column
// header above it once on every page it appears on.
namespace PageBreaking {

struct Band {
    double height = 0;
    bool keepWithNext = false;
    bool inList = false;
};

struct Placement {
    int page = 0;              // 0-based
    double top = 0;            // from the top of the page's body, after a column header placed before it
    bool headerBefore = false; // the column header is placed right above this band
};

// One placement per band, in order. `capacity` is the height of a page's body, `headerHeight` the column
// header's. A band shorter than the room left stays; 0.01 mm of slack absorbs rounding.
QList<Placement> place(const QList<Band>& bands, double capacity, double headerHeight);

// Pages the placements fill: at least one, an empty report prints one empty page.
int pageCount(const QList<Placement>& placements);

} // namespace PageBreaking
