#include "game/base/PlayerBody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/base/Obj_Oil.h"
#include "game/base/Obj_Potenciador.h"
#include "game/base/Obj_Ralentizador.h"
#include "game/base/globals.h"
#include "game/base/oBlock.h"
#include "game/base/oParSolid.h"
#include "game/base/oParticle.h"
#include "game/base/pixel_mover.h"
#include "game/base/pushable.h"
#include "game/base/save_file.h"
#include "game/base/scarf.h"

namespace bh {

BH_KIND(PlayerBody, oParLight, "sPlayerIdle_Tobo", 0, false);
BH_TOUCHABLE(oParSolid, Solid);

namespace {

constexpr int kClingTimer = 0, kSuspendTimer = 11;
constexpr int kHopPriority = 5;
constexpr double kSlowZone = 0.5, kBoostZone = 1.6, kOilFriction = 0.05;
constexpr double kSquashStep = 0.05;
constexpr double kAwakeMargin = 300;   // pixels beyond the view that stay simulated
constexpr double kSuspendEvery = 1.4;  // frames; the timer rounds it to 1
constexpr double kLightRadius = 90;
constexpr Color kLightColour{250, 250, 250};

constexpr PlayerCharacter kCharacters[] = {
    {"Tobo", true, {0, 0, 255}, 0.1},   {"Rask", true, {255, 255, 0}, 0.1},
    {"Glimp", false, {0, 0, 0}, 0.1},   {"Cubernaut", false, {0, 0, 0}, 0.1},
    {"Ferrow", false, {0, 0, 0}, 0.3},  {"Vindle", false, {0, 0, 0}, 0.22},
    {"Lumvik", false, {0, 0, 0}, 0.28},
};

// A body made without a profile: the level's movement, with no contacts, no
// suspension and nothing around it.
const PlayerProfile& bareProfile() {
    static const PlayerProfile bare = [] {
        PlayerProfile p;
        p.suspension = Suspension::Off;
        p.chooseImages = Scr_PlayerInitalizeSprites;
        return p;
    }();
    return bare;
}

// Every kind that stays awake wherever it is, once they are all known.
const std::vector<KindId>& awakeKinds() {
    static const std::vector<KindId> kinds = [] {
        std::vector<KindId> found;
        for (const KindId* k : keptAwakeKinds())
            if (*k != kNoKind) found.push_back(*k);
        return found;
    }();
    return kinds;
}

}  // namespace

std::vector<TouchableKind>& touchableKinds() {
    static std::vector<TouchableKind> kinds;
    return kinds;
}

std::vector<const KindId*>& keptAwakeKinds() {
    static std::vector<const KindId*> kinds;
    return kinds;
}

// ---------------------------------------------------------------- profiles

void PlayerProfile::resolve() const {
    if (resolved) return;
    Kinds& registry = Kinds::registry();
    registry.resolve();  // every kind has registered by now
    byKind.assign(registry.size(), Contact::Nothing);
    std::vector<bool> decided(registry.size(), false);
    for (const ContactRule& rule : contacts)
        for (const TouchableKind& t : touchableKinds()) {
            if (t.what != rule.what || *t.kind == kNoKind) continue;
            listened.push_back(*t.kind);
            for (KindId k : registry.family(*t.kind))
                if (!decided[(size_t)k]) {
                    decided[(size_t)k] = true;
                    byKind[(size_t)k] = rule.effect;
                }
        }
    resolved = true;
}

Contact PlayerProfile::contactWith(KindId k) const {
    resolve();
    return k >= 0 && (size_t)k < byKind.size() ? byKind[(size_t)k] : Contact::Nothing;
}

const std::vector<KindId>& PlayerProfile::listenedKinds() const {
    resolve();
    return listened;
}

// ---------------------------------------------------------------- routines

void KillPlayer(PlayerBody& p, Death how) {
    if (!p.alive()) return;
    if (p.profile().die) p.profile().die(p, how);
    else p.destroy();
}

bool PlayerFallCheck(PlayerBody& p) { return p.fallCheck(); }

PlayerBody* playerAt(const Entity& e, double px, double py) {
    return dynamic_cast<PlayerBody*>(e.instancePlace(px, py, kindOf<PlayerBody>()));
}

PlayerBody* nearestPlayer(const Game& g, double px, double py) {
    return static_cast<PlayerBody*>(g.nearest(px, py, kindOf<PlayerBody>()));
}

bool anyPlayer(const Game& g) { return g.exists(kindOf<PlayerBody>()); }

std::vector<PlayerBody*> allPlayers(const Game& g) {
    std::vector<PlayerBody*> out;
    for (Entity* e : g.all(kindOf<PlayerBody>())) out.push_back(static_cast<PlayerBody*>(e));
    return out;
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

void Scr_PlayerInitalizeSprites(PlayerBody& p) {
    double picked = SaveAccess(p.game()).readReal("Characters", "Picked", 0);
    const PlayerCharacter& c = playerCharacter(picked);
    p.HasScarf = c.hasScarf;
    p.ScarfCol = c.scarfCol;
    p.IdleImageSpeed = c.idleImageSpeed;
    ShowCharacterImages(p, c.name);
}

void ShowCharacterImages(PlayerBody& p, const std::string& name) {
    Assets& images = p.game().assets;
    p.IdleSPR = images.sprite("sPlayerIdle_" + name);
    p.RunSPR = images.sprite("sPlayerRun_" + name);
    p.MidJumpSPR = images.sprite("sPlayerJumpM_" + name);
    p.UpJumpSPR = images.sprite("sPlayerJumpU_" + name);
    p.DownJumpSPR = images.sprite("sPlayerJumpD_" + name);
    p.SlideSPR = images.sprite("sPlayerSlide_" + name);
    p.setSprite(p.IdleSPR);
    p.animSpeed = p.IdleImageSpeed;
}

// ---------------------------------------------------------------- creation

PlayerBody::PlayerBody() : profile_(&bareProfile()) {}

void PlayerBody::setConstants(double multiplier) {
    const PlayerTuning& t = kPlayerTuning;
    m = multiplier;
    groundAccel = t.groundAccel * m;
    groundFric = t.groundFric * m;
    airAccel = t.airAccel * m;
    airFric = t.airFric * m;
    maxH = profile_->maxH * m;
    maxV = t.maxV * m;
    jumpHeight = t.jumpHeight * m;
    gravRise = t.gravRise * m;
    gravFall = t.gravFall * m;
    gravSlide = t.gravSlide * m;
}

void PlayerBody::onCreate() { startBody(); }

void PlayerBody::startBody() {
    const PlayerProfile& rules = *profile_;
    if (rules.suspension != Suspension::Off) setTimer(kSuspendTimer, 1);
    listenKeys();
    // Read now, so a character bought in the shop shows at the next spawn.
    if (rules.chooseImages) rules.chooseImages(*this);
    if (rules.light) {
        Scr_QOV_LightEngine_light_init_point(*this, kLightRadius, kWhite);
        Scr_QOV_LightEngine_light_set_color(*this, kLightColour);
        r = 0;
    }
    h = v = 0;
    onGround = false;
    if (rules.placed) rules.placed(*this);
    setConstants(1);
    clingTime = kPlayerClingTime;
    state = IDLE;
    facing = imageXscale >= 0 ? RIGHT : LEFT;
    xscale = yscale = 1;
    cLeft = cRight = false;
    canStick = true;
    sticking = false;
    for (KindId k : rules.listenedKinds()) listenCollisions(k);
    ScarfCreate(*this);
}

// ---------------------------------------------------------------- begin update

void PlayerBody::onBeginUpdate() {
    bool wasOnGround = onGround;
    onGround = OnGround(*this);
    if (!wasOnGround && onGround && v >= 0) {  // landing squash
        yscale = 0.66;
        xscale = 1.33;
    }
    KindId walls = profile_->walls == WallContact::Blocks ? kindOf<oBlock>() : solidKind();
    cLeft = placeMeeting(x - 1, y, walls);
    cRight = placeMeeting(x + 1, y, walls);
    if (profile_->zones) applyZones();
}

// Oil only changes the ground friction, so a slow or boost zone on top of
// oil cancels it, and it ends as soon as the player leaves the oil.
void PlayerBody::applyZones() {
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

void PlayerBody::onTimer(int slot) {
    if (slot == kClingTimer) sticking = false;
    if (slot == kSuspendTimer) suspendFarEntities();
}

void PlayerBody::onKeyReleased(int code) {
    if (profile_->restartKey != 0 && code == profile_->restartKey) KillPlayer(*this, Death::Restart);
}

// Only the view's surroundings and a few kinds that must never sleep are
// simulated, so a large level costs what its visible part costs. A player
// that only wakes leaves every entity of the room running.
void PlayerBody::suspendFarEntities() {
    Game& g = game();
    if (profile_->suspension == Suspension::AroundView) {
        const View& view = g.room().view;
        g.suspendOutside(Box{view.x - kAwakeMargin, view.y - kAwakeMargin, view.x + view.w + kAwakeMargin,
                             view.y + view.h + kAwakeMargin},
                         this, awakeKinds());
    } else {
        for (KindId k : awakeKinds()) g.resumeKind(k);
    }
    setTimer(kSuspendTimer, kSuspendEvery);
}

// ---------------------------------------------------------------- update

PlayerIntent PlayerBody::readIntent() {
    Input& in = input();
    PlayerIntent i;
    i.left = in.held(key::A);
    i.right = in.held(key::D);
    i.jump = in.pressed(key::Space);
    i.jumpReleased = in.released(key::Space);
    return i;
}

void PlayerBody::onUpdate() {
    bool open = inputOpen();
    PlayerIntent intent = open ? readIntent() : PlayerIntent{};
    if (x < profile_->leftBound) x = profile_->leftBound;
    bool left = intent.left, right = intent.right;
    double accel = onGround ? groundAccel : airAccel;
    double fric = onGround ? groundFric : airFric;

    if (open && ((!cLeft && !cRight) || onGround)) {
        canStick = true;
        sticking = false;
    }
    if (open) clingToWall(left, right);
    if (!onGround) applyGravity();
    steer(left, right, accel, fric);
    if (onGround && h == 0) state = IDLE;

    if (intent.jump && !onGround) wallJumps(left, right);
    if (intent.jump && onGround) {
        groundJump();
    } else if (intent.jumpReleased && v < 0 && v >= -jumpHeight) {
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
    if (profile_->endOfUpdate) profile_->endOfUpdate(*this);
}

// Holding away from a touched wall in the air holds the player there for a
// moment, once per wall contact.
void PlayerBody::clingToWall(bool left, bool right) {
    if (onGround || !canStick) return;
    if ((right && cLeft) || (left && cRight)) {
        setTimer(kClingTimer, clingTime);
        sticking = true;
        canStick = false;
    }
}

void PlayerBody::applyGravity() {
    state = JUMP;
    if ((cLeft || cRight) && v >= 0) v = Approach(v, maxV, gravSlide);
    else if (v < 0) v = Approach(v, maxV, gravRise);
    else v = Approach(v, maxV, gravFall);
}

// Both directions held, or a direction held while clinging, keeps h.
void PlayerBody::steer(bool left, bool right, double accel, double fric) {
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
void PlayerBody::wallJumps(bool left, bool right) {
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

void PlayerBody::groundJump() {
    stretch();
    throwDust(4, 90);
    v = -jumpHeight;
    state = JUMP;
    if (profile_->countsJumps) CountJump(game());
}

// The take-off stretch and its hop sound.
void PlayerBody::stretch() {
    xscale = 0.66;
    yscale = 1.33;
    if (!game().soundPlaying("S_Hop")) game().playSound("S_Hop", kHopPriority, false);
}

void PlayerBody::throwDust(int count, double direction) {
    double feet = bbox().bottom;
    for (int i = 0; i < count; ++i)
        createDust(game(), x + rng().range(-8, 8), feet, direction + rng().range(-45, 45));
}

// ---------------------------------------------------------------- end update

void PlayerBody::onEndUpdate() {
    moveVertically();
    moveHorizontally();
    if (fallCheck()) return;
    ScarfEndUpdate(*this);
    if (profile_->moved) profile_->moved(*this);
    if (profile_->light) LightTurnStep(*this);
}

// Every started pixel of the speed is a step, so nothing is ever skipped.
void PlayerBody::moveVertically() {
    PixelSteps how{solidKind()};
    how.blocked = [this] { v = 0; };
    MovePixels(*this, 0, Sign(v), std::ceil(std::fabs(v)), how);
}

// One-pixel steps are climbed and followed down; anything higher stops the
// player, and a push block in the way takes over the player's speed.
void PlayerBody::moveHorizontally() {
    double s = Sign(h);
    PixelSteps how{solidKind()};
    how.followSteps = true;
    how.blocked = [this, s] {
        KindId blocks = pushableKind();
        auto* block = blocks == kNoKind ? nullptr : dynamic_cast<Pushable*>(instancePlace(x + s, y, blocks));
        if (block) block->shove(h);
        else h = 0;
    };
    MovePixels(*this, s, 0, std::ceil(std::fabs(h)), how);
}

bool PlayerBody::fallCheck() {
    if (!alive() || !(y > game().room().height + profile_->fallLine)) return false;
    KillPlayer(*this, Death::Fall);
    return true;
}

// ---------------------------------------------------------------- draw

void PlayerBody::chooseImage() {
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
    bool nearFloor = placeMeeting(x, y + 2, solidKind()) && v != 0;
    if (v >= -1 && v <= 1 && !nearFloor) setSprite(MidJumpSPR);
    else if (v <= 0) setSprite(UpJumpSPR);
    else setSprite(DownJumpSPR);
    if (cLeft || cRight) setSprite(SlideSPR);
    animSpeed = keptSpeed;
}

void PlayerBody::onDraw(Draw& d) {
    ScarfDraw(*this, d);
    chooseImage();
    double sink = onGround ? (16 - 16 * yscale) * 0.25 : 0;  // squashed feet stay on the floor
    d.sprite(sprite, frame, x, y + sink, facing * xscale, yscale, 0, kWhite, imageAlpha);
}

void PlayerBody::onCollision(Entity& other) {
    if (!alive()) return;
    switch (profile_->contactWith(other.kind)) {
        case Contact::CrushDeath: KillPlayer(*this, Death::Crush); break;
        case Contact::BurnDeath: KillPlayer(*this, Death::Burn); break;
        case Contact::BreakScarf: ScarfBreak(*this); break;
        case Contact::Nothing: break;
    }
}

void PlayerBody::fields(FieldList& f) {
    f.add("h", h, setting_range::kSpeed);
    f.add("v", v, setting_range::kSpeed);
    f.add("state", state);
    f.add("facing", facing, setting_range::kSign);
    f.add("m", m, setting_range::kScale);
    f.add("jumpHeight", jumpHeight, setting_range::kSpeed);
    f.add("onGround", onGround);
    f.add("cLeft", cLeft);
    f.add("cRight", cRight);
    f.add("canStick", canStick);
    f.add("sticking", sticking);
    f.add("xscale", xscale, setting_range::kScale);
    f.add("yscale", yscale, setting_range::kScale);
    f.add("HasScarf", HasScarf);
    f.add("groundAccel", groundAccel, setting_range::kAcceleration);
    f.add("groundFric", groundFric, setting_range::kAcceleration);
    f.add("airAccel", airAccel, setting_range::kAcceleration);
    f.add("airFric", airFric, setting_range::kAcceleration);
    f.add("maxH", maxH, setting_range::kSpeed);
    f.add("maxV", maxV, setting_range::kSpeed);
    f.add("gravRise", gravRise, setting_range::kAcceleration);
    f.add("gravFall", gravFall, setting_range::kAcceleration);
    f.add("gravSlide", gravSlide, setting_range::kAcceleration);
    f.add("clingTime", clingTime, setting_range::kFrames);
    f.add("IdleImageSpeed", IdleImageSpeed, setting_range::kScale);
    oParLight::fields(f);
}

}  // namespace bh
