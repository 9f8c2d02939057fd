// Uniform grid over the room for collision tests: a test looks only at the
// cells its box covers, whatever the number of entities in the room.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/types.h"

namespace bh {

class Entity;

class Grid {
public:
    static constexpr double kCell = 64;
    void reset(int roomWidth, int roomHeight);
    void insert(Entity* e);
    void remove(Entity* e);
    void update(Entity* e) { remove(e); insert(e); }
    // Calls fn(entity) once for every entity whose cells meet the box.
    template <class F> void query(const Box& b, F&& fn) {
        int c0, r0, c1, r1;
        cellsOf(b, c0, r0, c1, r1);
        ++stamp;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (Entity* e : cells[(size_t)(r * cols + c)])
                    if (visit(e)) fn(e);
    }

private:
    bool visit(Entity* e);
    void cellsOf(const Box& b, int& c0, int& r0, int& c1, int& r1) const;
    int cols = 1, rows = 1;
    unsigned stamp = 0;
    std::vector<std::vector<Entity*>> cells{1};
};

}  // namespace bh
