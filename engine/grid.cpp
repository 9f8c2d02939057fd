#include "engine/grid.h"

#include <algorithm>
#include <cmath>

#include "engine/entity.h"

namespace bh {

void Grid::reset(int roomWidth, int roomHeight) {
    cols = std::max(1, (int)std::ceil(roomWidth / kCell));
    rows = std::max(1, (int)std::ceil(roomHeight / kCell));
    cells.assign((size_t)(cols * rows), {});
}

// Cells outside the room are folded onto the border cells, so entities far
// outside are still found (and then filtered by their real box).
void Grid::cellsOf(const Box& b, int& c0, int& r0, int& c1, int& r1) const {
    auto clampCol = [&](double v) { return std::clamp((int)std::floor(v / kCell), 0, cols - 1); };
    auto clampRow = [&](double v) { return std::clamp((int)std::floor(v / kCell), 0, rows - 1); };
    c0 = clampCol(b.left);
    c1 = clampCol(std::nextafter(b.right, b.left));
    r0 = clampRow(b.top);
    r1 = clampRow(std::nextafter(b.bottom, b.top));
}

void Grid::insert(Entity* e) {
    // An entity without an image sits in the cell of its position, so that
    // region tests (resuming around the view) still find it.
    const Box& b = e->bbox();
    cellsOf(b, e->gridC0, e->gridR0, e->gridC1, e->gridR1);
    for (int r = e->gridR0; r <= e->gridR1; ++r)
        for (int c = e->gridC0; c <= e->gridC1; ++c) cells[(size_t)(r * cols + c)].push_back(e);
    e->inGrid = true;
}

void Grid::remove(Entity* e) {
    if (!e->inGrid) return;
    for (int r = e->gridR0; r <= e->gridR1; ++r)
        for (int c = e->gridC0; c <= e->gridC1; ++c) {
            auto& cell = cells[(size_t)(r * cols + c)];
            auto it = std::find(cell.begin(), cell.end(), e);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
    e->inGrid = false;
}

bool Grid::visit(Entity* e) {
    if (e->queryStamp == stamp) return false;
    e->queryStamp = stamp;
    return true;
}

}  // namespace bh
