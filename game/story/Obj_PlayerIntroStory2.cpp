#include "game/story/Obj_PlayerIntroStory2.h"

#include "game/core/death.h"
#include "game/story/Obj_PlayerIntroStory.h"
#include "game/story/Obj_PlayerIntroStory3.h"
#include "game/story/Obj_StoryTrigger2.h"
#include "game/story/story_player.h"

namespace bh {

BH_KIND(Obj_PlayerIntroStory2, PlayerBody, "sPlayerRun_Tobo", 0, false);

namespace {
constexpr double kStoryRunSpeed = 4;
}  // namespace

const PlayerProfile& storyRunProfile() {
    static const PlayerProfile run = [] {
        PlayerProfile p = storyWalkProfile();
        p.maxH = kStoryRunSpeed;
        p.leftBound = -std::numeric_limits<double>::infinity();
        return p;
    }();
    return run;
}

Obj_PlayerIntroStory2::Obj_PlayerIntroStory2() : PlayerBody(storyRunProfile()) {}

void Obj_PlayerIntroStory2::onCreate() {
    startBody();
    listenCollisions(kindOf<Obj_StoryTrigger2>());
}

// Right, always: on the ground it brakes out of a run to the left and
// speeds up to its top speed; it never jumps.
PlayerIntent Obj_PlayerIntroStory2::readIntent() {
    PlayerIntent i;
    i.right = true;
    return i;
}

void Obj_PlayerIntroStory2::onCollision(Entity& other) {
    if (other.isA(kindOf<Obj_StoryTrigger2>())) {
        becomeStoryPlayer(*this, kindOf<Obj_PlayerIntroStory3>());
        return;
    }
    PlayerBody::onCollision(other);
}

}  // namespace bh
