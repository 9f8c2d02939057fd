#include "game/enemies/Obj_Boss2.h"

#include <algorithm>
#include <cmath>

#include "game/base/Obj_Pinchos.h"
#include "game/base/PlayerBody.h"
#include "game/base/oBlock.h"
#include "game/base/pixel_mover.h"
#include "game/enemies/Obj_Boss2_Controller.h"
#include "game/enemies/Obj_Boss2_Hielo.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss2, "Spr_Boss2", 10, false);

namespace {
// Each life lost makes it faster to brake and to charge, and lets its speed
// build up further (the charge itself never goes above the top speed).
constexpr Obj_Boss2::Tuning kLivesTunings[] = {
    {9.8, 1.2},  // 1 life left
    {9.5, 1.0},  // 2
    {9.0, 0.8},  // 3
    {8.5, 0.6},  // 4
    {8.0, 0.4},  // 5
    {7.0, 0.2},  // 6
};
}  // namespace

Obj_Boss2::Tuning Obj_Boss2::tuningFor(int lives) {
    return kLivesTunings[std::clamp(lives, 1, kStartLives) - 1];
}

void Obj_Boss2::onCreate() {
    game().create<Obj_Boss2_Controller>(kDisplayX, kDisplayY);
    animSpeed = kImageSpeed;
    Fric = 0.2;
    dir = -1;
    FinDir = -1;
    movespeed = 0;
    grav = kGravity;
    hsp = vsp = LSpeed = RSpeed = 0;
    State = "Attack";
    CanSetDmg = 1;
    MaxSpeed = 7;
    Lives = kStartLives;
    Landed = 0;
    listenCollisions(kindOf<Obj_Pinchos>());
}

void Obj_Boss2::onUpdate() {
    if (Lives <= 0) {
        beaten();
        return;
    }
    Tuning t = tuningFor(Lives);
    MaxSpeed = t.maxSpeed;
    Fric = t.fric;

    if (State == "Attack")
        if (const PlayerBody* player = nearestPlayer(*this)) charge(*player);
    move();
    if (PlayerBody* player = playerAt(*this, x, y)) touchPlayer(*player);
}

// Toward the player's side. Speed built up the other way is braked first,
// so after the player jumps over it, it slides on the old way before it
// turns and charges back.
void Obj_Boss2::charge(const PlayerBody& player) {
    dir = player.x < x ? -1 : 1;
    LSpeed = std::max(LSpeed, 0.0);
    RSpeed = std::max(RSpeed, 0.0);
    double& toward = dir < 0 ? LSpeed : RSpeed;
    double& away = dir < 0 ? RSpeed : LSpeed;
    if (away > 0) away -= Fric;
    if (away <= 0) {
        FinDir = dir;
        if (toward < MaxSpeed) toward += Fric;
    }
    movespeed = std::min(LSpeed + RSpeed, kTopSpeed);
    hsp = FinDir * movespeed;
    imageXscale = dir;
}

// Gravity, then up to the walls: a pixel at a time to the last free one.
// Running into a wall turns it round. The steps never go further than the
// speed would.
void Obj_Boss2::move() {
    vsp += grav;
    const KindId wall = kindOf<oBlock>();
    if (placeMeeting(x + hsp, y, wall)) {
        double s = Sign(hsp);
        for (int i = 0; s != 0 && i < std::ceil(std::fabs(hsp)) && !placeMeeting(x + s, y, wall); ++i) x += s;
        hsp = 0;
        dir = -dir;
    }
    x += hsp;
    if (placeMeeting(x, y + vsp, wall)) {
        double s = Sign(vsp);
        for (int i = 0; s != 0 && i < std::ceil(std::fabs(vsp)) && !placeMeeting(x, y + s, wall); ++i) y += s;
        vsp = 0;
    }
    y += vsp;
}

// On its back it can be landed on from above; touched any other way, or in
// any other state, it crushes.
void Obj_Boss2::touchPlayer(PlayerBody& player) {
    bool fromAbove = y - player.y > kStompAbove;
    if (State == "Vulnerable" && fromAbove) {
        if (Landed == 0) landedOnBy(player);
        return;
    }
    CrushDeath(player);
    reset();
}

void Obj_Boss2::landedOnBy(PlayerBody& player) {
    player.v = -(player.jumpHeight + kBounceExtra);
    player.state = PlayerBody::JUMP;
    for (int i = 0; i < kBlood; ++i) {
        double bx = xprevious + rng().range(-kBloodSpread, kBloodSpread);
        double by = yprevious + rng().range(-kBloodSpread, kBloodSpread);
        game().createByName("oBlood", bx, by);
    }
    game().playSound("S_SpikeDeath", 1, false);
    game().playSound("S_BossHit", 2, false);
    Lives -= 1;
    Landed = 1;
    setTimer(kLyingTimer, kAfterLanding);
}

// Every frame on spikes keeps it "Damaged"; only the first one of a charge
// throws it and brings the ice down.
void Obj_Boss2::onCollision(Entity& other) {
    State = "Damaged";
    if (CanSetDmg) thrown();
}

void Obj_Boss2::thrown() {
    movespeed = LSpeed = RSpeed = vsp = 0;
    hsp = kThrowSpeed * dir;
    vsp = kThrowLift;
    CanSetDmg = 0;
    setTimer(kThrownTimer, kThrownFrames);
    setSprite("Spr_Boss2_Hurt");
    dropShards();
    game().playSound("S_BossSlam", 3, false);
}

// Above the top of the room, over the whole arena.
void Obj_Boss2::dropShards() {
    for (int i = 0; i < kShards; ++i) {
        double sx = static_cast<double>(rng().irange(kShardLeft, kShardRight));
        double sy = static_cast<double>(rng().irange(kShardTop, kShardBottom));
        game().create<Obj_Boss2_Hielo>(sx, sy);
    }
}

void Obj_Boss2::onTimer(int slot) {
    if (slot == kThrownTimer) {
        hsp = 0;
        State = "Vulnerable";
        Landed = 0;
        setTimer(kLyingTimer, kLyingFrames);
        imageAngle = kOnItsBack;
    }
    if (slot == kLyingTimer) {
        State = "Attack";
        CanSetDmg = 1;
        imageAngle = kUpright;
        setSprite("Spr_Boss2");
    }
}

// Held at home while the player is away (between a death and the respawn).
void Obj_Boss2::onEndUpdate() {
    if (anyPlayer(game())) return;
    reset();
    imageAngle = kUpright;
}

void Obj_Boss2::reset() {
    x = xstart;
    y = ystart;
    State = "Attack";
    setTimer(kThrownTimer, -1);
    setTimer(kLyingTimer, -1);
    FinDir = -1;
    movespeed = hsp = vsp = LSpeed = RSpeed = 0;
    CanSetDmg = 1;
    Landed = 0;
    imageAngle = kUpright;
    setSprite("Spr_Boss2");
}

void Obj_Boss2::beaten() {
    game().createByName("Obj_Door", kDoorX, kDoorY);
    game().playSound("S_BossExplode", 5, false);
    destroy();
}

void Obj_Boss2::fields(FieldList& f) {
    f.add("Lives", Lives);
    f.add("State", State);
    f.add("CanSetDmg", CanSetDmg);
    f.add("dir", dir);
    f.add("FinDir", FinDir);
    f.add("LSpeed", LSpeed);
    f.add("RSpeed", RSpeed);
    f.add("movespeed", movespeed);
    f.add("MaxSpeed", MaxSpeed);
    f.add("Fric", Fric);
    f.add("grav", grav);
    f.add("hsp", hsp);
    f.add("vsp", vsp);
    f.add("Landed", Landed);
}

void ResetBoss2(Game& g) {
    if (auto* boss = static_cast<Obj_Boss2*>(g.first(kindOf<Obj_Boss2>()))) boss->reset();
}

}  // namespace bh
