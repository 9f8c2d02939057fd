// ZORAZADID, the second boss: a machine standing over the arena with a
// bobbing head, an eye that follows the player and two hands that aim at
// it. It is beaten by survival: it attacks in waves (a bouncing hand orb, a
// volley of orbs gathering above the head into an orb that fires homing
// missiles, or a grenade that bursts into a fountain of fragments) and loses
// one of its eight lives after each wave; every third player it kills gives
// it one back. At no lives left it breaks apart and the level's door appears.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_Body : public Entity {
public:
    static constexpr int kMaxLives = 8;
    static constexpr int kFirstWave = 2;     // attacks before the first life is lost
    static constexpr int kFirstAttack = 60;  // frames after the room starts
    static constexpr int kExhaustEvery = 3;
    static constexpr double kExhaustBelow = 30, kExhaustSpread = 10;
    static constexpr int kOrbEvery = 6;      // frames between two orbs of a volley
    static constexpr int kKillsPerLife = 3;  // the boss's kills that give it a life back
    static constexpr double kVolleyAimRight = 140, kVolleyAimLeft = 40;  // the hands during a volley
    static constexpr double kGrenadeAbove = 40;
    static constexpr double kDoorX = 592, kDoorY = 224;

    enum Timer { kAttackTimer = 0, kOrbTimer = 1, kExhaustTimer = 11 };
    enum AttackKind { kHandOrb = 0, kOrbVolley = 1, kGrenade = 2 };

    int Lives = kMaxLives;
    int NumberAttacks = kFirstWave;  // attacks left in the running wave
    int CanAttack = 0;               // the next attack may be chosen
    int Attack = 0;                  // the attack drawn (AttackKind)
    int SelectHand = 0;              // 0 the right hand, 1 the left
    int Bullets = 0;                 // orbs of the volley still to launch
    int OrbAttack = 0;               // launch the next orb of the volley now
    int Killed = 0;                  // players killed since the last life regained
    int Destroy = 0;                 // breaks apart in this update

    // How hard the boss fights with the lives it has when it attacks.
    struct Tuning {
        int volleyOrbs;    // orbs in a volley
        int orbBounces;    // bounces of a hand orb
        double orbSpeed;   // speed of a hand orb
        int fragments;     // fragments of a grenade
        int nextWave;      // attacks of the wave that starts with these lives
    };
    // Lives outside 1..8 take the nearest row.
    static const Tuning& tuningFor(int lives);

    void onCreate() override;
    void onTimer(int slot) override;
    void onBeginUpdate() override;
    void fields(FieldList& f) override;

private:
    void chooseAttack();
    void endWave();
    void launchVolleyOrb();
    void breakApart();
};

// The boss kill: a shot of the fight that overlaps a living player gives it
// the crush death (with less blood than a trap's) and counts the kill for the
// boss. A player dies once, however many shots overlap it in one frame, and
// only that one death is counted. True when the shot killed.
bool Boss1Kill(Entity& shot);
// Whether the fight's body is still there (shots go with it).
bool Boss1BodyExists(const Game& g);

}  // namespace bh
