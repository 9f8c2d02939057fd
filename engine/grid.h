// Uniform grids over the room for collision tests: a test looks only at the
// cells its box covers, whatever the number of entities in the room. Each
// family of kinds (a kind without a parent and all its descendants) has a
// grid of its own, so a test for walls never wades through particles.
// Any room size and any box, however far out or however large (even
// infinite or NaN), gives cells inside the grid: nothing here can overflow.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/kinds.h"
#include "engine/types.h"

namespace bh {

class Entity;

class Grid {
public:
    static constexpr double kCell = 64;
    // Cells of one family at most; a larger room gets wider cells.
    static constexpr long long kMaxCells = 1 << 18;
    void reset(int roomWidth, int roomHeight);
    double cellSize() const { return cell; }
    void insert(Entity* e);
    void remove(Entity* e);
    void update(Entity* e) {
        remove(e);
        insert(e);
    }
    // Calls fn(entity) once for every entity of the family of `kind` (every
    // entity for kAnyKind) whose cells meet the box.
    // Resting entities (Entity::rest) wait in layers of their own, which a
    // walk of every family skips unless `withResting`.
    template <class F> void query(const Box& b, KindId kind, F&& fn, bool withResting = true) {
        int c0, r0, c1, r1;
        cellsOf(b, c0, r0, c1, r1);
        ++stamp;
        if (kind == kAnyKind) {
            for (Layer& l : layers) visit(l, c0, r0, c1, r1, fn);
            if (withResting)
                for (Layer& l : restingLayers) visit(l, c0, r0, c1, r1, fn);
        } else if (kind >= 0) {
            size_t root = (size_t)Kinds::registry().root(kind);
            if (root < layers.size()) visit(layers[root], c0, r0, c1, r1, fn);
            if (root < restingLayers.size()) visit(restingLayers[root], c0, r0, c1, r1, fn);
        }
    }

private:
    struct Layer {
        std::vector<std::vector<Entity*>> cells;  // empty until used
        std::vector<Entity*> members;             // every entity in the layer, once
    };
    // A layer with fewer entities than the box has cells is cheaper to walk
    // by its members than by its cells; both find the same entities.
    template <class F> void visit(Layer& l, int c0, int r0, int c1, int r1, F& fn) {
        if (l.members.empty()) return;
        if (l.members.size() < (size_t)(r1 - r0 + 1) * (size_t)(c1 - c0 + 1)) {
            for (Entity* e : l.members)
                if (cellsMeet(e, c0, r0, c1, r1) && firstVisit(e)) fn(e);
            return;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (Entity* e : l.cells[index(c, r)])
                    if (firstVisit(e)) fn(e);
    }
    bool firstVisit(Entity* e);
    static bool cellsMeet(const Entity* e, int c0, int r0, int c1, int r1);
    Layer& layerOf(const Entity* e);
    void cellsOf(const Box& b, int& c0, int& r0, int& c1, int& r1) const;
    size_t index(int c, int r) const { return (size_t)r * (size_t)cols + (size_t)c; }
    double cell = kCell;
    int cols = 1, rows = 1;
    unsigned stamp = 0;
    std::vector<Layer> layers;
    std::vector<Layer> restingLayers;
};

}  // namespace bh
