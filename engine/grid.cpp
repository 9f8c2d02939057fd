#include "engine/grid.h"

#include <algorithm>
#include <cmath>

#include "engine/entity.h"

namespace bh {

void Grid::reset(int roomWidth, int roomHeight) {
    cols = std::max(1, (int)std::ceil(roomWidth / kCell));
    rows = std::max(1, (int)std::ceil(roomHeight / kCell));
    layers.clear();
}

// Cells outside the room are folded onto the border cells, so entities far
// outside are still found (and then filtered by their real box).
void Grid::cellsOf(const Box& b, int& c0, int& r0, int& c1, int& r1) const {
    constexpr double inv = 1.0 / kCell;
    auto col = [&](double v) { return std::clamp((int)std::floor(v * inv), 0, cols - 1); };
    auto row = [&](double v) { return std::clamp((int)std::floor(v * inv), 0, rows - 1); };
    c0 = col(b.left);
    r0 = row(b.top);
    // Right and bottom are exclusive: a box ending on a cell edge stays out of the next cell.
    c1 = b.right > b.left ? std::max(c0, std::clamp((int)std::ceil(b.right * inv) - 1, 0, cols - 1)) : c0;
    r1 = b.bottom > b.top ? std::max(r0, std::clamp((int)std::ceil(b.bottom * inv) - 1, 0, rows - 1)) : r0;
}

Grid::Layer& Grid::layerOf(const Entity* e) {
    size_t root = (size_t)Kinds::registry().root(e->kind);
    if (root >= layers.size()) layers.resize(root + 1);
    Layer& l = layers[root];
    if (l.cells.empty()) l.cells.resize((size_t)(cols * rows));
    return l;
}

void Grid::insert(Entity* e) {
    // An entity without an image sits in the cell of its position, so that
    // region tests (resuming around the view) still find it.
    const Box& b = e->bbox();
    cellsOf(b, e->gridC0, e->gridR0, e->gridC1, e->gridR1);
    Layer& l = layerOf(e);
    for (int r = e->gridR0; r <= e->gridR1; ++r)
        for (int c = e->gridC0; c <= e->gridC1; ++c) l.cells[(size_t)(r * cols + c)].push_back(e);
    e->inGrid = true;
}

void Grid::remove(Entity* e) {
    if (!e->inGrid) return;
    Layer& l = layerOf(e);
    for (int r = e->gridR0; r <= e->gridR1; ++r)
        for (int c = e->gridC0; c <= e->gridC1; ++c) {
            auto& cell = l.cells[(size_t)(r * cols + c)];
            auto it = std::find(cell.begin(), cell.end(), e);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
    e->inGrid = false;
}

bool Grid::firstVisit(Entity* e) {
    if (e->queryStamp == stamp) return false;
    e->queryStamp = stamp;
    return true;
}

}  // namespace bh
