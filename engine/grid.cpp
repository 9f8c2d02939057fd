#include "engine/grid.h"

#include <algorithm>
#include <cmath>

#include "engine/entity.h"

namespace bh {

namespace {

// Cells needed to cover `length` pixels, at least one.
long long cellsFor(int length, double cell) {
    return std::max(1LL, (long long)std::ceil(std::max(0, length) / cell));
}

// A cell number (a floor or ceiling already taken) clamped to 0..count-1
// before it becomes an int; NaN goes to cell 0.
int clampCell(double c, int count) {
    if (!(c > 0)) return 0;
    if (c >= count - 1) return count - 1;
    return (int)c;
}

}  // namespace

void Grid::reset(int roomWidth, int roomHeight) {
    cell = kCell;
    while (cellsFor(roomWidth, cell) * cellsFor(roomHeight, cell) > kMaxCells) cell *= 2;
    cols = (int)cellsFor(roomWidth, cell);
    rows = (int)cellsFor(roomHeight, cell);
    layers.clear();
    restingLayers.clear();
}

// Cells outside the room are folded onto the border cells, so entities far
// outside are still found (and then filtered by their real box).
void Grid::cellsOf(const Box& b, int& c0, int& r0, int& c1, int& r1) const {
    const double inv = 1.0 / cell;
    c0 = clampCell(std::floor(b.left * inv), cols);
    r0 = clampCell(std::floor(b.top * inv), rows);
    // Right and bottom are exclusive: a box ending on a cell edge stays out of the next cell.
    c1 = b.right > b.left ? std::max(c0, clampCell(std::ceil(b.right * inv) - 1, cols)) : c0;
    r1 = b.bottom > b.top ? std::max(r0, clampCell(std::ceil(b.bottom * inv) - 1, rows)) : r0;
}

Grid::Layer& Grid::layerOf(const Entity* e) {
    size_t root = (size_t)Kinds::registry().root(e->kind);
    std::vector<Layer>& family = e->gridResting ? restingLayers : layers;
    if (root >= family.size()) family.resize(root + 1);
    Layer& l = family[root];
    if (l.cells.empty()) l.cells.resize((size_t)cols * (size_t)rows);
    return l;
}

void Grid::insert(Entity* e) {
    // An entity without an image sits in the cell of its position, so that
    // region tests (resuming around the view) still find it.
    const Box& b = e->bbox();
    e->gridResting = e->isResting;
    cellsOf(b, e->gridC0, e->gridR0, e->gridC1, e->gridR1);
    Layer& l = layerOf(e);
    for (int r = e->gridR0; r <= e->gridR1; ++r)
        for (int c = e->gridC0; c <= e->gridC1; ++c) l.cells[index(c, r)].push_back(e);
    e->gridMember = l.members.size();
    l.members.push_back(e);
    e->inGrid = true;
}

void Grid::remove(Entity* e) {
    if (!e->inGrid) return;
    Layer& l = layerOf(e);
    for (int r = e->gridR0; r <= e->gridR1; ++r)
        for (int c = e->gridC0; c <= e->gridC1; ++c) {
            auto& list = l.cells[index(c, r)];
            auto it = std::find(list.begin(), list.end(), e);
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
        }
    l.members.back()->gridMember = e->gridMember;
    l.members[e->gridMember] = l.members.back();
    l.members.pop_back();
    e->inGrid = false;
}

bool Grid::cellsMeet(const Entity* e, int c0, int r0, int c1, int r1) {
    return e->gridC0 <= c1 && c0 <= e->gridC1 && e->gridR0 <= r1 && r0 <= e->gridR1;
}

bool Grid::firstVisit(Entity* e) {
    if (e->queryStamp == stamp) return false;
    e->queryStamp = stamp;
    return true;
}

}  // namespace bh
