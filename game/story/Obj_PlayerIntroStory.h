// The story's walking character: Tobo, steered with A, D and Space (or a
// pad) as in a level, but on the story's rules: it clings to ordinary
// blocks only, feels no zones, counts no jumps, carries no light, has no
// restart key and cannot walk out past the room's left edge. It dies as the
// level player does (a death is counted and it comes back at the story's
// respawn marker). At the first story trigger it runs on by itself
// (Obj_PlayerIntroStory2).
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

class Obj_PlayerIntroStory : public PlayerBody {
public:
    Obj_PlayerIntroStory();
    void onCreate() override;
    void onBeginUpdate() override;
    void onCollision(Entity& other) override;
};

const PlayerProfile& storyWalkProfile();

}  // namespace bh
