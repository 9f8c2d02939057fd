// How the level player dies: the level's death procedures. Every trap, enemy
// and boss kills through KillPlayer (game/base/PlayerBody.h), which brings
// the level player here.
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

// Crushing, cutting and shots; lava, flames and lasers; out of the bottom of
// the room; the restart key. Each ends the player entity and leaves a death
// entity that brings the next player.
void LevelDeath(PlayerBody& p, Death how);
// The same effects, count and sound, but the death entity brings no level
// player back (a split-screen player comes back its own way).
void LevelDeathWithoutComeback(PlayerBody& p, Death how);

// Told of every level death where the player stood, with the death entity's
// `Type` ("CrushSound" ... "none"), before the player is removed
// (BH_LEVEL_DEATH_WITNESS, for floors above).
using LevelDeathWitness = void (*)(Game&, double x, double y, const char* type);
struct LevelDeathWitnessRegistrar {
    explicit LevelDeathWitnessRegistrar(LevelDeathWitness witness);
};

}  // namespace bh

#define BH_LEVEL_DEATH_WITNESS(Witness) \
    static const ::bh::LevelDeathWitnessRegistrar bh_level_death_witness_##Witness(Witness)
