/*
 * Assigns bands to pages in one forward pass, carrying the page number, the height used so far and
 * whether this page has its column header. Before each band the height of its whole keep-together
 * chain is tested, so the break falls ahead of the chain's first band.
 */
#include "platform/PageBreaking.h"

#include <algorithm>

namespace PageBreaking {

namespace {
// The height of the band and of the bands it keeps with, no more than fits under a column header.
double chainHeight(const QList<Band>& bands, int first, double capacity, double headerHeight) {
    double chain = 0;
    for (int j = first; j < bands.size(); ++j) {
        chain += bands.at(j).height;
        if (!bands.at(j).keepWithNext)
            break;
    }
    return std::min(chain, capacity - headerHeight);
}
} // namespace

QList<Placement> place(const QList<Band>& bands, double capacity, double headerHeight) {
    constexpr double slack = 0.01;
    QList<Placement> placements;
    int page = 0;
    double y = 0;
    bool headerPlaced = false;
    bool pageUsed = false;
    for (int i = 0; i < bands.size(); ++i) {
        const double chain = chainHeight(bands, i, capacity, headerHeight);
        const bool needsHeader = bands.at(i).inList && !headerPlaced;
        const double header = needsHeader ? headerHeight : 0;
        // The header counts in the test: at 85 of 100, a first list band of 8 with a header of 10
        // needs 103 and moves.
        if (pageUsed && y + header + chain > capacity + slack) {
            ++page;
            y = 0;
            headerPlaced = false;
            pageUsed = false;
        }
        Placement placement;
        placement.page = page;
        // Asked again because a page break has just cleared headerPlaced.
        placement.headerBefore = bands.at(i).inList && !headerPlaced;
        if (placement.headerBefore) {
            y += headerHeight;
            headerPlaced = true;
        }
        placement.top = y;
        y += bands.at(i).height;
        pageUsed = true;
        placements << placement;
    }
    return placements;
}

int pageCount(const QList<Placement>& placements) {
    return placements.isEmpty() ? 1 : placements.last().page + 1;
}

} // namespace PageBreaking
