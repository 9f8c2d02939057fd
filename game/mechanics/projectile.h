// What the shots of traps and turrets share: where they stand against the
// room and the view.
#pragma once

#include "engine/game.h"

namespace bh {

// True when the entity's box lies wholly outside the room.
bool OutsideRoom(const Entity& e);
// True when the entity's box meets the view.
bool InView(const Entity& e);

// Dust thrown up from a shot's bottom edge where it burst.
void BurstIntoDust(Entity& shot, int count);

// A shot ends when it goes from inside the view to outside it. One born
// outside the view (fired by a turret just beyond its edge) lives on until
// it has been inside.
class ViewExit {
public:
    bool left(const Entity& e) {
        bool in = InView(e);
        bool out = wasIn && !in;
        wasIn = in;
        return out;
    }

private:
    bool wasIn = false;
};

}  // namespace bh
