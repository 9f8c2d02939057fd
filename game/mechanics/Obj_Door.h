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

// What finishing a level records: the progress floor, which stands above the
// door, names it where it is made (BH_LEVEL_COMPLETION). Without one the door
// still opens and leads on.
using LevelCompletionRecorder = void (*)(Game&);
struct LevelCompletionRegistrar {
    explicit LevelCompletionRegistrar(LevelCompletionRecorder record);
};

}  // namespace bh

#define BH_LEVEL_COMPLETION(Recorder) \
    static const ::bh::LevelCompletionRegistrar bh_level_completion_registrar(Recorder)
