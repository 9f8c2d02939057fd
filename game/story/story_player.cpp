#include "game/story/story_player.h"

#include <string>

#include "game/core/oCamera.h"

namespace bh {

namespace {
constexpr Color kBlueScarf{0, 0, 255};
constexpr double kStoryIdleSpeed = 0.1;
}  // namespace

void storyImages(PlayerBody& p) {
    p.HasScarf = true;
    p.ScarfCol = kBlueScarf;
    p.IdleImageSpeed = kStoryIdleSpeed;
    Assets& images = p.game().assets;
    p.IdleSPR = images.sprite("sPlayerIdle_Tobo");
    p.RunSPR = images.sprite("sPlayerRun_Tobo");
    p.MidJumpSPR = images.sprite("sPlayerJumpM_Tobo");
    p.UpJumpSPR = images.sprite("sPlayerJumpU_Tobo");
    p.DownJumpSPR = images.sprite("sPlayerJumpD_Tobo");
    p.SlideSPR = images.sprite("sPlayerSlide_Tobo");
    p.setSprite(p.IdleSPR);
    p.animSpeed = p.IdleImageSpeed;
}

void placeStoryCamera(PlayerBody& p) { placeCameraForPlayer(p); }

void followStoryCamera(PlayerBody& p) {
    if (oCamera* camera = p.game().first<oCamera>()) camera->follow(p);
}

PlayerBody* becomeStoryPlayer(PlayerBody& p, KindId next) {
    if (!p.alive()) return nullptr;
    auto* successor = dynamic_cast<PlayerBody*>(p.game().create(next, p.x, p.y));
    if (successor) {
        successor->facing = p.facing;
        successor->imageXscale = p.facing;
    }
    p.destroy();
    return successor;
}

}  // namespace bh
