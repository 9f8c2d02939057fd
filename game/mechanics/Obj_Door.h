// The level's exit. Touching it records the level's time, deaths and medal,
// marks the level completed, and fades into the next room of the room
// order. In the last room of the order it does nothing.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Door : public Entity {
public:
    void onCreate() override;
    void onCollision(Entity& other) override;

private:
    bool nextRoomReady();
    bool used = false;      // the level was finished through this door
    bool reported = false;  // found shut and said why, once
};

}  // namespace bh
