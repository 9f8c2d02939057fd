// The story's running character: Tobo runs right by himself at up to 4
// pixels a frame and never jumps; it falls, clings, is crushed and dies
// falling as the walking character does. At the second story trigger, at
// the railing, it stops and leans over (Obj_PlayerIntroStory3).
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

class Obj_PlayerIntroStory2 : public PlayerBody {
public:
    Obj_PlayerIntroStory2();
    void onCreate() override;
    void onCollision(Entity& other) override;

protected:
    PlayerIntent readIntent() override;
};

const PlayerProfile& storyRunProfile();

}  // namespace bh
