#include "game/mechanics/oSpring.h"

#include <cstdio>
#include <vector>

#include "engine/diagnostics.h"
#include "game/base/PlayerBody.h"
#include "game/base/pixel_mover.h"
#include "game/base/oParticle.h"
#include "game/base/pixel_mover.h"
#include "game/core/oCamera.h"
#include "game/mechanics/oPushBlock.h"

namespace bh {

BH_ROOT_KIND(oSpring, "sSpring", 0, false);

namespace {

constexpr double kBlockLaunch = 14;  // pixels per frame given to a push block
constexpr int kSparks = 12;
constexpr int kSaltadorPriority = 5;
constexpr int kSpringRestTimer = 0;
constexpr int kSprungFrames = 10;  // how long the sprung image shows
constexpr double kRestFrame = 0, kSprungFrame = 1;

// The four ways a spring can point, by the image angle it was placed with,
// and the unit step it pushes along (its working side is the one it
// points to).
struct Facing {
    double angle, dx, dy;
};
constexpr Facing kFacings[] = {{0, 0, -1}, {180, 0, 1}, {90, -1, 0}, {-90, 1, 0}};

const Facing* facingOf(double angle) {
    for (const Facing& f : kFacings)
        if (angle == f.angle) return &f;
    return nullptr;
}

}  // namespace

void oSpring::onCreate() {
    animSpeed = 0;
    frame = kRestFrame;
}

// The tests run every frame while a contact lasts.
void oSpring::onEndUpdate() {
    const Facing* f = facingOf(imageAngle);
    if (!f) {
        reportAngleOnce();
        return;
    }
    if (auto* p = playerAt(*this, x + f->dx, y + f->dy)) launchPlayer(*p, f->dx, f->dy);
    std::vector<Entity*> blocks;
    game().meetingAll(bboxAt(x + f->dx, y + f->dy), kindOf<oPushBlock>(), this, blocks);
    for (Entity* b : blocks) launchBlock(static_cast<oPushBlock&>(*b), f->dx, f->dy);
}

// Twice the player's jump speed, so zones scale the launch. The player's
// state and its jump count stay as they are.
void oSpring::launchPlayer(PlayerBody& p, double dx, double dy) {
    double speed = 2 * p.jumpHeight;
    if (dy != 0) p.v = dy * speed;
    else p.h = dx * speed;
    shakeCamera(game());
    if (!game().soundPlaying("S_Saltador")) game().playSound("S_Saltador", kSaltadorPriority, false);
    throwSparks();
    bounce();
}

// A player on the block's far side goes along at once, pixel by pixel, so
// a wall or a ceiling stops it instead of letting it through.
void oSpring::launchBlock(oPushBlock& b, double dx, double dy) {
    if (dy != 0) b.v = dy * kBlockLaunch;
    else b.h = dx * kBlockLaunch;
    if (auto* p = dynamic_cast<PlayerBody*>(b.instancePlace(b.x + dx, b.y + dy, kindOf<PlayerBody>())))
        MoveUntilSolid(*p, dx, dy, (int)kBlockLaunch);
    throwSparks();
    bounce();
}

void oSpring::bounce() {
    frame = kSprungFrame;
    setTimer(kSpringRestTimer, kSprungFrames);
}

void oSpring::throwSparks() {
    for (int i = 0; i < kSparks; ++i)
        createDust(game(), x + 8 + rng().range(-8, 8), y, 90 + rng().range(-45, 45));
}

void oSpring::onTimer(int slot) {
    if (slot == kSpringRestTimer) frame = kRestFrame;
}

// A spring turned any other way launches nothing; say so once, so that a
// designer finds the spring.
void oSpring::reportAngleOnce() {
    if (angleReported) return;
    angleReported = true;
    reportf(DiagLevel::Warning, "mechanics",
            "room %s: oSpring at (%g, %g) has image angle %g; only 0 (up), 180 (down), 90 (left) "
            "and -90 (right) launch\n",
            game().room().name.c_str(), (double)x, (double)y, (double)imageAngle);
}

}  // namespace bh
