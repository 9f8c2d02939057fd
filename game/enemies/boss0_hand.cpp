#include "game/enemies/boss0_hand.h"

#include <algorithm>
#include <cmath>

#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/base/pixel_mover.h"
#include "game/enemies/Obj_Boss0.h"
#include "game/fx/Obj_SmallExplosion.h"

namespace bh {

namespace {
// Three lives: each one lost makes the hand faster, its slam harder and its
// rest on the ground shorter.
constexpr Boss0Hand::Tuning kTunings[] = {
    {5.4, 1.5, 50, 100},   // 1 life left
    {5.0, 1.2, 80, 130},   // 2
    {4.6, 1.0, 100, 150},  // 3
};
}  // namespace

const Boss0Hand::Tuning& Boss0Hand::tuningFor(int lives) { return kTunings[std::clamp(lives, 1, 3) - 1]; }

void Boss0Hand::onCreate() {
    animSpeed = kImageSpeed;
    Attack = 0;
    fall = 0;
    v = 0;
    Lives = kStartLives;
    listenCollisions(kindOf<oParSolid>());
}

void Boss0Hand::onBeginUpdate() {
    if (Attack == 0) {
        goHome();
        return;
    }
    if (fall != 0) return;
    if (const PlayerBody* player = nearestPlayer(*this)) track(*player);
}

void Boss0Hand::goHome() {
    if (const Entity* boss = game().first(kindOf<Obj_Boss0>())) {
        x = boss->x + homeOffsetX();
        y = boss->y + kHomeAbove;
    }
}

// Flies to the hover height above the player, then follows it from there.
void Boss0Hand::track(const PlayerBody& player) {
    if (std::fabs(x - player.x) >= kCloseEnough) {
        flyToward(player.x, kHoverY);
        return;
    }
    if (y <= kHoverY + 1) setSpeed(0);
    else flyToward(x, kHoverY);
}

void Boss0Hand::flyToward(double px, double py) {
    setDirection(std::atan2(-(py - y), px - x) * 180 / M_PI);
    setSpeed(tuningFor(Lives).trackingSpeed);
}

void Boss0Hand::onTimer(int slot) {
    if (slot == kSlamTimer) slam();
    if (slot == kReturnTimer) flyBack();
    if (slot == kHomeTimer) {
        createSmallExplosion(game(), x, y, ExplosionColour::Black);
        if (Entity* boss = game().first(kindOf<Obj_Boss0>()))
            boss->setTimer(Obj_Boss0::kChooseTimer, static_cast<double>(rng().irange(60, 90)));
    }
}

void Boss0Hand::slam() {
    setSpeed(0);
    animSpeed = 0;
    frame = 0;
    fall = 1;
    const Tuning& t = tuningFor(Lives);
    setTimer(kReturnTimer, static_cast<double>(rng().irange(t.groundMin, t.groundMax)));
    game().playSound("S_BossSlam", 3, false);
}

void Boss0Hand::onUpdate() {
    if (fall == 1 && !placeMeeting(x, y + 1, kindOf<oParSolid>()))
        v = std::min(v + tuningFor(Lives).slamGravity, kMaxFall);
    // A hand called home harms nobody: it still lies where it was stomped
    // until the next begin update, and the player bouncing off it is there.
    if (Attack == 1)
        if (auto* player = playerAt(*this, x, y)) touchPlayer(*player);
    if (!alive()) return;
    if (Attack == 1 && !anyPlayer(game())) setTimer(kReturnTimer, 1);
}

// Only a hand lying after its slam can be stomped, and only from above.
void Boss0Hand::touchPlayer(PlayerBody& player) {
    if (player.y < bbox().top && fall == 1) stompedBy(player);
    else CrushDeath(player);
}

void Boss0Hand::stompedBy(PlayerBody& player) {
    player.v = -player.jumpHeight;
    player.state = PlayerBody::JUMP;
    for (int i = 0; i < kBlood; ++i)
        game().createByName("oBlood", xprevious + rng().range(-12, 12), yprevious + rng().range(-12, 12));
    game().playSound("S_SpikeDeath", 1, false);
    game().playSound("S_BossHit", 2, false);
    if (Lives <= 0) return;
    setTimer(kReturnTimer, 1);
    Lives -= 1;
    if (Lives >= 1) return;
    if (Entity* boss = game().first(kindOf<Obj_Boss0>()))
        boss->setTimer(Obj_Boss0::kChooseTimer, kBossWaitAfterDeath);
    destroy();
}

// Home again. The speed is cleared too: a hand called back while flying
// (its player died) would otherwise drift away from its home spot.
void Boss0Hand::flyBack() {
    createSmallExplosion(game(), x, y, ExplosionColour::Black);
    setTimer(kSlamTimer, -1);
    setSpeed(0);
    animSpeed = kImageSpeed;
    Attack = 0;
    fall = 0;
    v = 0;
    setTimer(kHomeTimer, 3);
}

void Boss0Hand::onEndUpdate() {
    if (fall == 1) fallDown();
}

// Pixel by pixel, so a hard slam never sinks into the floor.
void Boss0Hand::fallDown() {
    PixelSteps how{kindOf<oParSolid>()};
    how.blocked = [this] { v = 0; };
    MovePixels(*this, 0, 1, std::ceil(v), how);
}

void Boss0Hand::onCollision(Entity& other) {
    if (Attack == 1) setSpeed(0);
}

void Boss0Hand::fields(FieldList& f) {
    f.add("Lives", Lives);
    f.add("Attack", Attack);
    f.add("fall", fall);
    f.add("v", v, setting_range::kSpeed);
}

}  // namespace bh
