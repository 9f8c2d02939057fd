#include "game/core/death.h"

#include <string>

#include "game/core/Obj_PlayerDie.h"
#include "game/core/oCamera.h"
#include "game/core/oPlayer.h"
#include "game/fx/scarf.h"

namespace bh {

namespace {

constexpr int kCrushBlood = 50, kRestartBlood = 45, kBurnSparks = 25;
constexpr double kFallMargin = 50;  // how far below the room a player may drop

// Blood flies from where the player stood when the frame began, so a block
// that pushed it this frame does not carry the splash along.
void spillBlood(Entity& p, int count) {
    Game& g = p.game();
    for (int i = 0; i < count; ++i)
        g.createByName("oBlood", p.xprevious + p.rng().range(-12, 12), p.yprevious + p.rng().range(-12, 12));
}

// Sparks rise from the player's feet in a fan around straight up.
void throwSparks(Entity& p, int count) {
    Game& g = p.game();
    double feet = p.bbox().bottom;
    for (int i = 0; i < count; ++i) {
        Entity* spark = g.createByName("oParticle", p.x + p.rng().range(-8, 8), feet);
        if (spark) spark->setDirection(90 + p.rng().range(-45, 45));
    }
}

// The last steps of every death: the death entity learns how the player
// died, and the player is gone.
void endPlayer(Entity& p, const char* type) {
    Obj_PlayerDie* die = p.game().create<Obj_PlayerDie>(p.x, p.y);
    if (die) die->Type = type;
    p.destroy();
}

using Reaction = void (*)(oPlayer&);

struct Contact {
    const char* kind;
    Reaction react;
};

void breakScarf(oPlayer& p) { ScarfBreak(p); }

// Everything the player reacts to on contact. Kinds that are not part of the
// game yet are skipped, so new hazards only need to register their name.
constexpr Contact kContacts[] = {
    {"oParSolid", CrushDeath},  // only when a block moves into the player
    {"Obj_Pinchos", CrushDeath},      {"Obj_Sierra", CrushDeath},          {"Obj_PinchosSalir", CrushDeath},
    {"Obj_BulletTurret", CrushDeath}, {"Obj_LavaUP", BurnDeath},           {"Obj_Lava", BurnDeath},
    {"Obj_Flame", BurnDeath},         {"Obj_LightLaserSource", BurnDeath}, {"Obj_Boss0_Laser", BurnDeath},
    {"Obj_TeleporterW0", breakScarf},
};

}  // namespace

void CrushDeath(oPlayer& p) {
    if (!p.alive()) return;
    shakeCamera(p.game());
    spillBlood(p, kCrushBlood);
    endPlayer(p, "CrushSound");
}

void BurnDeath(oPlayer& p) {
    if (!p.alive()) return;
    shakeCamera(p.game());
    throwSparks(p, kBurnSparks);
    endPlayer(p, "BurnSound");
}

void FallDeath(oPlayer& p) {
    if (!p.alive()) return;
    shakeCamera(p.game());
    endPlayer(p, "FallSound");
}

void RestartDeath(oPlayer& p) {
    if (!p.alive()) return;
    spillBlood(p, kRestartBlood);
    endPlayer(p, "none");
}

void PlayerContact(oPlayer& p, Entity& other) {
    if (!p.alive()) return;
    for (const Contact& c : kContacts) {
        KindId k = Kinds::registry().find(c.kind);
        if (k != kNoKind && other.isA(k)) {
            c.react(p);
            return;
        }
    }
}

void ListenForContacts(oPlayer& p) {
    for (const Contact& c : kContacts)
        if (KindId k = Kinds::registry().find(c.kind); k != kNoKind) p.listenCollisions(k);
}

bool PlayerFallCheck(oPlayer& p) {
    if (!p.alive() || p.y <= p.game().room().height + kFallMargin) return false;
    FallDeath(p);
    return true;
}

}  // namespace bh
