#include "game/story/parade_character.h"

#include <cmath>

#include "game/base/pixel_mover.h"
#include "game/story/Obj_BlockStart.h"

namespace bh {

namespace {
constexpr int kRestTimer = 0;
constexpr int kShortestRest = 90, kLongestRest = 300;
constexpr int kShortestWalk = 100, kLongestWalk = 300;
constexpr double kWalkImageSpeed = 0.3, kIdleImageSpeed = 0.12;
constexpr int kFrontDepth = -21, kBackDepth = 5;
constexpr double kScarfW1 = 3, kScarfW2 = 2;
}  // namespace

int ParadeCharacter::randomDirection() { return rng().irange(0, 1) == 0 ? -1 : 1; }

void ParadeCharacter::onCreate() {
    Assets& images = game().assets;
    run_ = images.sprite(std::string("sPlayerRun_") + character_);
    idle_ = images.sprite(std::string("sPlayerIdle_") + character_);
    x = (double)rng().irange(kParadeLeftmost, kParadeRightmost);
    y = kParadeLine;
    imageXscale = randomDirection();
    dir = randomDirection();
    depth = (double)rng().irange(kFrontDepth, kBackDepth);
    movespeed = 4;
    hsp = 0;
    Travelled = 0;
    distance = (double)rng().irange(kShortestWalk, kLongestWalk);
    state = rng().irange(0, 1) == 0 ? "Idle" : "Walking";
    CanAlarm = true;
    show(idle_, kIdleImageSpeed);
    if (scarf_) trail = TrailCreate(4, x, y);
}

void ParadeCharacter::show(SpriteId image, double speed) {
    if (sprite == image) return;
    setSprite(image);
    animSpeed = speed;
}

void ParadeCharacter::onBeginUpdate() {
    if (state == "Walking") walk();
    if (state == "Idle") stand();
    if (scarf_) feedScarf();
}

void ParadeCharacter::walk() {
    x += hsp;
    Travelled += std::fabs(hsp);
    if (Travelled >= distance) {
        state = "Idle";
        hsp = 0;
        return;
    }
    show(run_, kWalkImageSpeed);
    hsp = dir * movespeed;
    imageXscale = dir;
    KindId block = kindOf<Obj_BlockStart>();
    if (placeMeeting(x + hsp, y, block)) {
        // Up against the block, pixel by pixel, then the other way.
        double s = Sign(hsp);
        for (int i = 0; i < (int)std::ceil(std::fabs(hsp)) && !placeMeeting(x + s, y, block); ++i) x += s;
        hsp = 0;
        dir = -dir;
    }
}

void ParadeCharacter::stand() {
    if (timer(kRestTimer) <= 0 && CanAlarm) {
        setTimer(kRestTimer, (double)rng().irange(kShortestRest, kLongestRest));
        CanAlarm = false;
    }
    show(idle_, kIdleImageSpeed);
}

// The scarf trails behind a walker and flutters loose while it stands.
void ParadeCharacter::feedScarf() {
    double driftX = -Sign(hsp), driftY = 0;
    double scatterX = 0, scatterY = 4;
    if (hsp == 0) {
        scatterX = dir == 1 ? 2 : 6;
        scatterY = 0;
    }
    if (state == "Idle") driftX = 5;
    TrailUpdate(trail, x + dir, y);
    TrailDrift(trail, driftX, driftY);
    TrailScatter(trail, rng(), scatterX, scatterY);
}

void ParadeCharacter::onTimer(int slot) {
    if (slot != kRestTimer) return;
    Travelled = 0;
    distance = (double)rng().irange(kShortestWalk, kLongestWalk);
    state = "Walking";
    CanAlarm = true;
    dir = randomDirection();
}

void ParadeCharacter::onDraw(Draw& d) {
    if (scarf_) TrailDraw(d, trail, kScarfW1, kScarfW2, scarfColour_, scarfColour_, imageAlpha, imageAlpha);
    d.self(*this);
}

void ParadeCharacter::fields(FieldList& f) {
    f.add("dir", dir);
    f.add("movespeed", movespeed);
    f.add("hsp", hsp);
    f.add("Travelled", Travelled);
    f.add("distance", distance);
    f.add("state", state);
    f.add("CanAlarm", CanAlarm);
}

}  // namespace bh
