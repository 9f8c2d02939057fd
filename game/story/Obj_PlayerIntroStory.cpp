#include "game/story/Obj_PlayerIntroStory.h"

#include "game/core/Obj_Controller.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/death.h"
#include "game/core/gamepad.h"
#include "game/story/Obj_PlayerIntroStory2.h"
#include "game/story/Obj_StoryTrigger1.h"
#include "game/story/story_player.h"
#include "game/ui/Obj_SplashEffectIn.h"

namespace bh {

BH_KIND(Obj_PlayerIntroStory, PlayerBody, "sPlayerIdle_Tobo", 0, false);

namespace {
constexpr double kStoryFallLine = 25;  // pixels below the room's bottom edge
constexpr double kStoryLeftBound = 15;
}  // namespace

const PlayerProfile& storyWalkProfile() {
    static const PlayerProfile walk = [] {
        PlayerProfile p;
        p.walls = WallContact::Blocks;
        p.zones = false;
        p.suspension = Suspension::Off;
        p.contacts = {{Touchable::Solid, Contact::CrushDeath}};
        p.restartKey = 0;
        p.fallLine = kStoryFallLine;
        p.chooseImages = storyImages;
        p.maxH = kPlayerTuning.maxH;
        p.leftBound = kStoryLeftBound;
        p.countsJumps = false;
        p.light = false;
        p.placed = placeStoryCamera;
        p.moved = followStoryCamera;
        p.die = LevelDeath;
        return p;
    }();
    return walk;
}

Obj_PlayerIntroStory::Obj_PlayerIntroStory() : PlayerBody(storyWalkProfile()) {}

// The scene fades in once, when it starts; a character brought back after a
// death (the room then holds the death's entity) appears without a fade.
void Obj_PlayerIntroStory::onCreate() {
    Game& g = game();
    bool firstLife = !g.exists(kindOf<Obj_PlayerDie>());
    if (firstLife && !g.exists(kindOf<Obj_SplashEffectIn>())) g.create<Obj_SplashEffectIn>(0, 0);
    Scr_GamePad_Initalize(g);
    startBody();
    listenCollisions(kindOf<Obj_StoryTrigger1>());
}

// A level's controller reads the pad for its player; the story rooms have
// none, so the character reads it itself, before its keys.
void Obj_PlayerIntroStory::onBeginUpdate() {
    if (!game().exists(kindOf<Obj_Controller>())) Scr_GamePad_Simulate(game());
    PlayerBody::onBeginUpdate();
}

void Obj_PlayerIntroStory::onCollision(Entity& other) {
    if (other.isA(kindOf<Obj_StoryTrigger1>())) {
        becomeStoryPlayer(*this, kindOf<Obj_PlayerIntroStory2>());
        return;
    }
    PlayerBody::onCollision(other);
}

}  // namespace bh
