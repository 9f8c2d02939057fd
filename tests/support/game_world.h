// The test world with this game's own set-up, for tests and benchmarks that
// start the game as the runner does or build rooms of its kinds.
#pragma once

#include <string>

#include "game/shell/setup.h"
#include "tests/support/test_world.h"

namespace bh {

// An empty room holding one level controller, as every level has.
inline RoomData controllerRoom(const std::string& name, int width, int height) {
    RoomData r = openRoom(name, width, height);
    r.objects.push_back(placed("Obj_Controller", 0, 0));
    return r;
}

// Reads the game's room `name` (rooms/NAME.json of the source tree) as the
// game would find it.
inline bool loadGameRoom(const std::string& name, RoomData& out, std::string& error) {
    return loadRoomFile(std::string(BRINKHOP_DATA_DIR) + "/rooms/" + name + ".json", out, error);
}

// The x of the first object of `kind` placed in `room`, -1 without one.
inline double placedX(const RoomData& room, const std::string& kind) {
    for (const PlacedObject& o : room.objects)
        if (o.kind == kind) return o.x;
    return -1;
}

// A floor of 32-pixel blocks across the whole room, their tops at `top`.
inline void floorOfBlocks(RoomData& r, double top) {
    for (int bx = 0; bx < r.width; bx += 32) r.objects.push_back(placed("oBlock", bx, top));
}

}  // namespace bh
