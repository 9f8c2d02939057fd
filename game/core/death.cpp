#include "game/core/death.h"

#include <string>

#include "game/base/oParticle.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/oCamera.h"
#include "game/fx/oBlood.h"

namespace bh {

namespace {

constexpr int kCrushBlood = 50, kBossCrushBlood = 40, kRestartBlood = 45, kBurnSparks = 25;

LevelDeathWitness deathWitness = nullptr;

// Blood flies from where the player stood when the frame began, so a block
// that pushed it this frame does not carry the splash along.
void spillBlood(Entity& p, int count) {
    Game& g = p.game();
    for (int i = 0; i < count; ++i)
        g.create<oBlood>(p.xprevious + p.rng().range(-12, 12), p.yprevious + p.rng().range(-12, 12));
}

// Sparks rise from the player's feet in a fan around straight up.
void throwSparks(Entity& p, int count) {
    Game& g = p.game();
    double feet = p.bbox().bottom;
    for (int i = 0; i < count; ++i) {
        Entity* spark = g.create<oParticle>(p.x + p.rng().range(-8, 8), feet);
        if (spark) spark->setDirection(90 + p.rng().range(-45, 45));
    }
}

// The last steps of every death: the death entity learns how the player
// died, and the player is gone.
// Whether the death being run brings the level player back.
bool bringsPlayer = true;

void endPlayer(Entity& p, const char* type) {
    if (deathWitness) deathWitness(p.game(), p.x, p.y, type);
    Obj_PlayerDie* die = p.game().create<Obj_PlayerDie>(p.x, p.y);
    if (die) {
        die->Type = type;
        die->BringsPlayer = bringsPlayer;
    }
    p.destroy();
}

void crush(PlayerBody& p, int blood) {
    shakeCamera(p.game());
    spillBlood(p, blood);
    endPlayer(p, "CrushSound");
}

void burn(PlayerBody& p) {
    shakeCamera(p.game());
    throwSparks(p, kBurnSparks);
    endPlayer(p, "BurnSound");
}

void fall(PlayerBody& p) {
    shakeCamera(p.game());
    endPlayer(p, "FallSound");
}

// The camera does not shake for a restart.
void restart(PlayerBody& p) {
    spillBlood(p, kRestartBlood);
    endPlayer(p, "none");
}

}  // namespace

LevelDeathWitnessRegistrar::LevelDeathWitnessRegistrar(LevelDeathWitness witness) { deathWitness = witness; }

void LevelDeath(PlayerBody& p, Death how) {
    if (!p.alive()) return;
    switch (how) {
        case Death::Crush: crush(p, kCrushBlood); break;
        case Death::BossCrush: crush(p, kBossCrushBlood); break;
        case Death::Burn: burn(p); break;
        case Death::Fall: fall(p); break;
        case Death::Restart: restart(p); break;
    }
}

void LevelDeathWithoutComeback(PlayerBody& p, Death how) {
    bringsPlayer = false;
    LevelDeath(p, how);
    bringsPlayer = true;
}

}  // namespace bh
