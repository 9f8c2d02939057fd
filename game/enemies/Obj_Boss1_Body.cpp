#include "game/enemies/Obj_Boss1_Body.h"

#include <algorithm>

#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_Boss1_Controller.h"
#include "game/enemies/Obj_Boss1_Eye.h"
#include "game/enemies/Obj_Boss1_Grenade.h"
#include "game/enemies/Obj_Boss1_GrenadeParticles.h"
#include "game/enemies/Obj_Boss1_HandL.h"
#include "game/enemies/Obj_Boss1_HandR.h"
#include "game/enemies/Obj_Boss1_Head.h"
#include "game/enemies/Obj_Boss1_MiniMissiles.h"
#include "game/enemies/Obj_Boss1_OrbGrow.h"
#include "game/enemies/Obj_Boss1_OrbLeft.h"
#include "game/enemies/Obj_Boss1_OrbRight.h"
#include "game/enemies/Obj_Boss1_Piece0.h"
#include "game/enemies/Obj_Boss1_Piece1.h"
#include "game/enemies/Obj_Boss1_Piece2.h"
#include "game/enemies/Obj_Boss1_SmallOrb.h"
#include "game/enemies/boss1_volley_orb.h"
#include "game/fx/Obj_Particle_Boss1.h"
#include "game/fx/Obj_SmallExplosion.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Body, "Spr_Boss1_Body", 30, false);

namespace {
// Each life lost makes the volleys longer, the hand orbs bounce more and
// faster and the grenades burst into more fragments; from three lives down
// the waves have three attacks.
constexpr Obj_Boss1_Body::Tuning kTunings[] = {
    {14, 22, 9.5, 50, 3},  // 1 life
    {13, 20, 9.0, 45, 3},  // 2
    {11, 18, 9.0, 40, 3},  // 3
    {10, 15, 8.5, 35, 2},  // 4
    {9, 12, 8.5, 30, 2},   // 5
    {8, 9, 8.5, 28, 2},    // 6
    {6, 7, 8.0, 26, 2},    // 7
    {4, 6, 8.0, 24, 2},    // 8: the first wave
};

Boss1Hand* handOf(Game& g, int select) {
    KindId kind = select == 0 ? kindOf<Obj_Boss1_HandR>() : kindOf<Obj_Boss1_HandL>();
    return dynamic_cast<Boss1Hand*>(g.first(kind));
}
}  // namespace

const Obj_Boss1_Body::Tuning& Obj_Boss1_Body::tuningFor(int lives) {
    return kTunings[std::clamp(lives, 1, kMaxLives) - 1];
}

bool Boss1BodyExists(const Game& g) { return g.exists(kindOf<Obj_Boss1_Body>()); }

bool Boss1Kill(Entity& shot) {
    PlayerBody* player = playerAt(shot, shot.x, shot.y);
    if (!player || !player->alive()) return false;
    BossCrushDeath(*player);
    if (player->alive()) return false;
    if (auto* body = shot.game().first<Obj_Boss1_Body>()) body->Killed += 1;
    return true;
}

void Obj_Boss1_Body::onCreate() {
    Lives = kMaxLives;
    Bullets = 0;
    game().create<Obj_Boss1_Controller>(0, 0);
    CanAttack = 0;
    OrbAttack = 0;
    setTimer(kAttackTimer, kFirstAttack);
    setTimer(kExhaustTimer, 2);
    NumberAttacks = kFirstWave;
    Killed = 0;
    Destroy = 0;
}

void Obj_Boss1_Body::onTimer(int slot) {
    if (slot == kExhaustTimer) {
        game().create<Obj_Particle_Boss1>(x + rng().range(-kExhaustSpread, kExhaustSpread), y + kExhaustBelow);
        setTimer(kExhaustTimer, kExhaustEvery);
    }
    if (slot == kAttackTimer) CanAttack = 1;
    if (slot == kOrbTimer) OrbAttack = 1;
}

void Obj_Boss1_Body::onBeginUpdate() {
    if (Killed >= kKillsPerLife && Lives < kMaxLives) {
        Killed = 0;
        Lives += 1;
    }
    if (CanAttack) {
        if (NumberAttacks > 0) {
            chooseAttack();
            return;  // an attack begins: nothing else this update
        }
        endWave();
    }
    if (OrbAttack) launchVolleyOrb();
    if (Destroy) breakApart();
}

void Obj_Boss1_Body::chooseAttack() {
    Game& g = game();
    Attack = static_cast<int>(rng().irange(0, 2));
    CanAttack = 0;
    NumberAttacks -= 1;
    if (Attack == kHandOrb) {
        SelectHand = static_cast<int>(rng().irange(0, 1));
        if (Boss1Hand* hand = handOf(g, SelectHand)) hand->CanAttack = 1;
        else setTimer(kAttackTimer, Boss1Hand::kNextAttackAfterOrb);  // a room without that hand
    } else if (Attack == kOrbVolley) {
        Bullets = tuningFor(Lives).volleyOrbs;
        for (int select : {0, 1})
            if (Boss1Hand* hand = handOf(g, select)) {
                hand->CanTurn = 0;
                hand->aimAt(select == 0 ? kVolleyAimRight : kVolleyAimLeft);
            }
        OrbAttack = 1;
    } else {
        g.create<Obj_Boss1_Grenade>(x, y - kGrenadeAbove);
    }
}

// A wave is over: a life less, and the next wave starts next frame.
void Obj_Boss1_Body::endWave() {
    Lives -= 1;
    NumberAttacks = tuningFor(Lives).nextWave;
    if (Lives <= 0) Destroy = 1;
    CanAttack = 1;
}

void Obj_Boss1_Body::launchVolleyOrb() {
    Game& g = game();
    if (Bullets > 0) {
        SelectHand = static_cast<int>(rng().irange(0, 1));
        if (Boss1Hand* hand = handOf(g, SelectHand)) {
            if (SelectHand == 0) g.create<Obj_Boss1_OrbRight>(hand->x, hand->y);
            else g.create<Obj_Boss1_OrbLeft>(hand->x, hand->y);
            g.playSound("S_Boss1_Orb", 2, false);
        }
        Bullets -= 1;
        OrbAttack = 0;
        setTimer(kOrbTimer, kOrbEvery);
    }
    if (Bullets < 1) {
        for (int select : {0, 1})
            if (Boss1Hand* hand = handOf(g, select)) hand->CanTurn = 1;
        OrbAttack = 0;
        // Without hands no orb flew and nothing gathers that could end the volley.
        if (!Boss1VolleyOrbsFlying(g) && !g.exists(kindOf<Obj_Boss1_OrbGrow>()) && timer(kAttackTimer) < 0)
            setTimer(kAttackTimer, Obj_Boss1_OrbGrow::kNextAttackAfter);
    }
}

// Pieces fly from the head, the hands and the body; the door appears; the
// rest of the machine and every shot of the fight still flying are gone in
// this same update, so nothing is left to read a body that is no more.
void Obj_Boss1_Body::breakApart() {
    Game& g = game();
    if (Entity* head = g.first(kindOf<Obj_Boss1_Head>())) g.create<Obj_Boss1_Part0>(head->x, head->y);
    for (int select : {0, 1})
        if (Boss1Hand* hand = handOf(g, select)) g.create<Obj_Boss1_Part1>(hand->x, hand->y);
    g.create<Obj_Boss1_Part2>(x, y);
    for (KindId kind : {kindOf<Obj_Boss1_Eye>(), kindOf<Obj_Boss1_Head>(), kindOf<Obj_Boss1_HandR>(),
                        kindOf<Obj_Boss1_HandL>(), kindOf<Obj_Boss1_SmallOrb>(), kindOf<Obj_Boss1_OrbRight>(),
                        kindOf<Obj_Boss1_OrbLeft>(), kindOf<Obj_Boss1_OrbGrow>(), kindOf<Obj_Boss1_MiniMissiles>(),
                        kindOf<Obj_Boss1_Grenade>(), kindOf<Obj_Boss1_GrenadeParticles>()})
        for (Entity* e : g.all(kind, true)) e->destroy();
    g.createByName("Obj_Door", kDoorX, kDoorY);
    createSmallExplosion(g, kDoorX + 16, kDoorY + 16, ExplosionColour::Black);
    g.playSound("S_Boss1_Break", 5, false);
    destroy();
}

void Obj_Boss1_Body::fields(FieldList& f) {
    f.add("Lives", Lives);
    f.add("NumberAttacks", NumberAttacks);
    f.add("CanAttack", CanAttack);
    f.add("Attack", Attack);
    f.add("SelectHand", SelectHand);
    f.add("Bullets", Bullets);
    f.add("OrbAttack", OrbAttack);
    f.add("Killed", Killed);
    f.add("Destroy", Destroy);
}

}  // namespace bh
