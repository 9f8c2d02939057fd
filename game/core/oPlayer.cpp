#include "game/core/oPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "game/core/death.h"
#include "game/core/gamepad.h"
#include "game/core/globals.h"
#include "game/core/oCamera.h"
#include "game/core/oParticle.h"
#include "game/core/pixel_mover.h"
#include "game/fx/particle_kinds.h"
#include "game/fx/scarf.h"
#include "game/mechanics/Obj_Oil.h"
#include "game/mechanics/Obj_Potenciador.h"
#include "game/mechanics/Obj_Ralentizador.h"
#include "game/mechanics/oParSolid.h"
#include "game/mechanics/oPushBlock.h"
#include "game/shell/save_file.h"

namespace bh {

BH_ROOT_KIND(oPlayer, "sPlayerIdle_Tobo", 0, false);

namespace {

constexpr int kClingTimer = 0, kSuspendTimer = 11;
constexpr int kHopPriority = 5;
constexpr double kSlowZone = 0.5, kBoostZone = 1.6, kOilFriction = 0.05;
constexpr double kSquashStep = 0.05;
constexpr double kAwakeMargin = 300;   // pixels beyond the view that stay simulated
constexpr double kSuspendEvery = 1.4;  // frames; the timer rounds it to 1

constexpr PlayerCharacter kCharacters[] = {
    {"Tobo", true, {0, 0, 255}, 0.1},   {"Rask", true, {255, 255, 0}, 0.1},
    {"Glimp", false, {0, 0, 0}, 0.1},   {"Cubernaut", false, {0, 0, 0}, 0.1},
    {"Ferrow", false, {0, 0, 0}, 0.3},  {"Vindle", false, {0, 0, 0}, 0.22},
    {"Lumvik", false, {0, 0, 0}, 0.28},
};

// Kinds that stay awake wherever they are. Names of kinds the game does not
// have are skipped.
constexpr const char* kAlwaysAwake[] = {"Obj_QOV_LightEngine_lightmap", "Obj_Controller",
                                        "Obj_Social_Controller"};
constexpr const char* kNeverSuspended[] = {"Obj_SierraCollider", "oBlockNoDeactivation", "Obj_Enemy0"};

KindId solid() { return kindOf<oParSolid>(); }

// Every kind the suspension leaves awake wherever it is, looked up once.
const std::vector<KindId>& awakeKinds() {
    static const std::vector<KindId> kinds = [] {
        std::vector<KindId> found;
        auto add = [&](const char* name) {
            if (KindId k = Kinds::registry().find(name); k != kNoKind) found.push_back(k);
        };
        for (const char* name : kAlwaysAwake) add(name);
        for (const char* name : kNeverSuspended) add(name);
        for (const char* name : kParticleKinds) add(name);
        return found;
    }();
    return kinds;
}

}  // namespace

oPlayer* playerAt(const Entity& e, double px, double py) {
    return dynamic_cast<oPlayer*>(e.instancePlace(px, py, kindOf<oPlayer>()));
}

double Approach(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

void CountJump(Game& g) {
    Globals& vars = globals(g);
    vars.JumpsPerformed += 1;
    SaveAccess save(g);
    save.write("Config", "JumpsPerformed", vars.JumpsPerformed);
}

const PlayerCharacter& playerCharacter(double index) {
    bool known = index >= 0 && index <= 6 && index == std::floor(index);
    return kCharacters[known ? static_cast<int>(index) : 0];
}

void Scr_PlayerInitalizeSprites(oPlayer& p) {
    double picked = SaveAccess(p.game()).readReal("Characters", "Picked", 0);
    const PlayerCharacter& c = playerCharacter(picked);
    p.HasScarf = c.hasScarf;
    p.ScarfCol = c.scarfCol;
    p.IdleImageSpeed = c.idleImageSpeed;
    Assets& images = p.game().assets;
    const std::string name = c.name;
    p.IdleSPR = images.sprite("sPlayerIdle_" + name);
    p.RunSPR = images.sprite("sPlayerRun_" + name);
    p.MidJumpSPR = images.sprite("sPlayerJumpM_" + name);
    p.UpJumpSPR = images.sprite("sPlayerJumpU_" + name);
    p.DownJumpSPR = images.sprite("sPlayerJumpD_" + name);
    p.SlideSPR = images.sprite("sPlayerSlide_" + name);
    p.setSprite(p.IdleSPR);
    p.animSpeed = p.IdleImageSpeed;
}

void oPlayer::setConstants(double multiplier) {
    const PlayerTuning& t = kPlayerTuning;
    m = multiplier;
    groundAccel = t.groundAccel * m;
    groundFric = t.groundFric * m;
    airAccel = t.airAccel * m;
    airFric = t.airFric * m;
    maxH = t.maxH * m;
    maxV = t.maxV * m;
    jumpHeight = t.jumpHeight * m;
    gravRise = t.gravRise * m;
    gravFall = t.gravFall * m;
    gravSlide = t.gravSlide * m;
}

// ---------------------------------------------------------------- creation

// Everything that looks for the player expects one: the camera, the hazards,
// the respawn and the suspension around the view. A room that places more
// than one keeps the first; the others end as they are made, and the first
// says so once.
bool oPlayer::refuseSecondPlayer() {
    if (kind != kindOf<oPlayer>()) return false;
    auto* first = dynamic_cast<oPlayer*>(game().first(kind));
    if (!first || first == this) return false;
    if (!first->reportedExtraPlayers) {
        first->reportedExtraPlayers = true;
        reportf(DiagLevel::Warning, "core",
                "room %s: more than one oPlayer placed; only the first plays, the others are removed\n",
                game().room().name.c_str());
    }
    return true;
}

void oPlayer::onCreate() {
    if (refuseSecondPlayer()) {
        destroy();
        return;
    }
    setTimer(kSuspendTimer, 1);
    listenKeys();
    // A pad direction held through a death must not stay held in this life.
    Scr_GamePad_Initalize(game());
    // Read now, so a character bought in the shop shows at the next spawn.
    Scr_PlayerInitalizeSprites(*this);
    h = v = 0;
    onGround = false;
    placeCameraForPlayer(*this);
    setConstants(1);
    clingTime = kPlayerClingTime;
    state = IDLE;
    facing = imageXscale >= 0 ? RIGHT : LEFT;
    xscale = yscale = 1;
    cLeft = cRight = false;
    canStick = true;
    sticking = false;
    ListenForContacts(*this);
    ScarfCreate(*this);
}

// ---------------------------------------------------------------- begin update

void oPlayer::onBeginUpdate() {
    bool wasOnGround = onGround;
    onGround = OnGround(*this);
    if (!wasOnGround && onGround && v >= 0) {  // landing squash
        yscale = 0.66;
        xscale = 1.33;
    }
    cLeft = placeMeeting(x - 1, y, solid());
    cRight = placeMeeting(x + 1, y, solid());
    applyZones();
}

// Oil only changes the ground friction, so a slow or boost zone on top of
// oil cancels it, and it ends as soon as the player leaves the oil.
void oPlayer::applyZones() {
    bool oil = placeMeeting(x, y, kindOf<Obj_Oil>());
    bool slow = placeMeeting(x, y, kindOf<Obj_Ralentizador>());
    bool boost = placeMeeting(x, y, kindOf<Obj_Potenciador>());
    if (oil) {
        groundFric = kOilFriction;
        if (state == JUMP) state = IDLE;
    }
    if (slow) setConstants(kSlowZone);
    if (boost) setConstants(kBoostZone);
    if (!oil && !slow && !boost) setConstants(1);
}

// ---------------------------------------------------------------- timers and keys

void oPlayer::onTimer(int slot) {
    if (slot == kClingTimer) sticking = false;
    if (slot == kSuspendTimer) suspendFarEntities();
}

void oPlayer::onKeyReleased(int code) {
    if (code == key::R) RestartDeath(*this);
}

// Only the view's surroundings and a few kinds that must never sleep are
// simulated, so a large level costs what its visible part costs.
void oPlayer::suspendFarEntities() {
    Game& g = game();
    const View& view = g.room().view;
    g.suspendOutside(Box{view.x - kAwakeMargin, view.y - kAwakeMargin, view.x + view.w + kAwakeMargin,
                         view.y + view.h + kAwakeMargin},
                     this, awakeKinds());
    setTimer(kSuspendTimer, kSuspendEvery);
}

// ---------------------------------------------------------------- update

void oPlayer::onUpdate() {
    Input& in = input();
    bool left = in.held(key::A), right = in.held(key::D);
    double accel = onGround ? groundAccel : airAccel;
    double fric = onGround ? groundFric : airFric;

    if ((!cLeft && !cRight) || onGround) {
        canStick = true;
        sticking = false;
    }
    clingToWall(left, right);
    if (!onGround) applyGravity();
    steer(left, right, accel, fric);
    if (onGround && h == 0) state = IDLE;

    bool jump = in.pressed(key::Space);
    if (jump && !onGround) wallJumps(left, right);
    if (jump && onGround) {
        groundJump();
    } else if (in.released(key::Space) && v < 0 && v >= -jumpHeight) {
        v *= 0.25;  // a short hop; a wall jump starts too fast to be cut
    }

    if (!onGround) {  // face away from the wall
        if (cLeft) facing = RIGHT;
        if (cRight) facing = LEFT;
    }
    if (state == RUN && rng().range(0, 100) > 80)
        createDust(game(), x, bbox().bottom, 90 + rng().range(-45, 45));
    xscale = Approach(xscale, 1, kSquashStep);
    yscale = Approach(yscale, 1, kSquashStep);
}

// Holding away from a touched wall in the air holds the player there for a
// moment, once per wall contact.
void oPlayer::clingToWall(bool left, bool right) {
    if (onGround || !canStick) return;
    if ((right && cLeft) || (left && cRight)) {
        setTimer(kClingTimer, clingTime);
        sticking = true;
        canStick = false;
    }
}

void oPlayer::applyGravity() {
    state = JUMP;
    if ((cLeft || cRight) && v >= 0) v = Approach(v, maxV, gravSlide);
    else if (v < 0) v = Approach(v, maxV, gravRise);
    else v = Approach(v, maxV, gravFall);
}

// Both directions held, or a direction held while clinging, keeps h.
void oPlayer::steer(bool left, bool right, double accel, double fric) {
    if (left && !right && !sticking) {
        facing = LEFT;
        if (h > 0) h = Approach(h, 0, fric);
        h = Approach(h, -maxH, accel);
        if (onGround) state = RUN;
    } else if (right && !left && !sticking) {
        facing = RIGHT;
        if (h < 0) h = Approach(h, 0, fric);
        h = Approach(h, maxH, accel);
        if (onGround) state = RUN;
    } else if (!left && !right) {
        h = Approach(h, 0, fric);
    }
}

// With walls on both sides both jumps run and the right wall decides h.
void oPlayer::wallJumps(bool left, bool right) {
    if (cLeft) {
        stretch();
        throwDust(4, 0);
        v = -1.1 * jumpHeight;
        h = left ? jumpHeight * 0.75 * 1.2 : maxH;
    }
    if (cRight) {
        stretch();
        throwDust(4, 180);
        v = -1.1 * jumpHeight;
        h = right ? -jumpHeight * 0.75 * 1.2 : -maxH;
    }
}

void oPlayer::groundJump() {
    stretch();
    throwDust(4, 90);
    v = -jumpHeight;
    state = JUMP;
    CountJump(game());
}

// The take-off stretch and its hop sound.
void oPlayer::stretch() {
    xscale = 0.66;
    yscale = 1.33;
    if (!game().soundPlaying("S_Hop")) game().playSound("S_Hop", kHopPriority, false);
}

void oPlayer::throwDust(int count, double direction) {
    double feet = bbox().bottom;
    for (int i = 0; i < count; ++i)
        createDust(game(), x + rng().range(-8, 8), feet, direction + rng().range(-45, 45));
}

// ---------------------------------------------------------------- end update

void oPlayer::onEndUpdate() {
    moveVertically();
    moveHorizontally();
    if (PlayerFallCheck(*this)) return;
    ScarfEndUpdate(*this);
    if (oCamera* camera = game().first<oCamera>()) camera->follow(*this);
}

// Every started pixel of the speed is a step, so nothing is ever skipped.
void oPlayer::moveVertically() {
    PixelSteps how{solid()};
    how.blocked = [this] { v = 0; };
    MovePixels(*this, 0, Sign(v), std::ceil(std::fabs(v)), how);
}

// One-pixel steps are climbed and followed down; anything higher stops the
// player, and a push block in the way takes over the player's speed.
void oPlayer::moveHorizontally() {
    double s = Sign(h);
    PixelSteps how{solid()};
    how.followSteps = true;
    how.blocked = [this, s] {
        if (auto* block = dynamic_cast<oPushBlock*>(instancePlace(x + s, y, kindOf<oPushBlock>())))
            block->h = h;
        else h = 0;
    };
    MovePixels(*this, s, 0, std::ceil(std::fabs(h)), how);
}

// ---------------------------------------------------------------- draw

void oPlayer::chooseImage() {
    if (state == IDLE) {
        setSprite(IdleSPR);
        animSpeed = IdleImageSpeed;
        return;
    }
    if (state == RUN) {
        setSprite(RunSPR);
        animSpeed = 0.5;
        return;
    }
    // In the air the animation keeps its speed whatever image it shows.
    double keptSpeed = animSpeed;
    bool nearFloor = placeMeeting(x, y + 2, solid()) && v != 0;
    if (v >= -1 && v <= 1 && !nearFloor) setSprite(MidJumpSPR);
    else if (v <= 0) setSprite(UpJumpSPR);
    else setSprite(DownJumpSPR);
    if (cLeft || cRight) setSprite(SlideSPR);
    animSpeed = keptSpeed;
}

void oPlayer::onDraw(Draw& d) {
    ScarfDraw(*this, d);
    chooseImage();
    double sink = onGround ? (16 - 16 * yscale) * 0.25 : 0;  // squashed feet stay on the floor
    d.sprite(sprite, frame, x, y + sink, facing * xscale, yscale, 0, kWhite, imageAlpha);
}

void oPlayer::onCollision(Entity& other) { PlayerContact(*this, other); }

void oPlayer::fields(FieldList& f) {
    f.add("h", h);
    f.add("v", v);
    f.add("state", state);
    f.add("facing", facing);
    f.add("m", m);
    f.add("jumpHeight", jumpHeight);
    f.add("onGround", onGround);
    f.add("cLeft", cLeft);
    f.add("cRight", cRight);
    f.add("canStick", canStick);
    f.add("sticking", sticking);
    f.add("xscale", xscale);
    f.add("yscale", yscale);
    f.add("HasScarf", HasScarf);
    f.add("groundAccel", groundAccel);
    f.add("groundFric", groundFric);
    f.add("airAccel", airAccel);
    f.add("airFric", airFric);
    f.add("maxH", maxH);
    f.add("maxV", maxV);
    f.add("gravRise", gravRise);
    f.add("gravFall", gravFall);
    f.add("gravSlide", gravSlide);
    f.add("clingTime", clingTime);
    f.add("IdleImageSpeed", IdleImageSpeed);
}

}  // namespace bh
