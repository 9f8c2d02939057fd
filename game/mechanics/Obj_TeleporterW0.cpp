#include "game/mechanics/Obj_TeleporterW0.h"
#include "game/base/PlayerBody.h"
#include "game/core/Obj_Controller.h"

#include <vector>

#include "game/core/oCamera.h"

namespace bh {

BH_ROOT_KIND(Obj_TeleporterW0, "Spr_TeleporterW0", 5, false);
BH_TOUCHABLE(Obj_TeleporterW0, Teleporter);
BH_WAKE_EVERY_FRAME(Obj_TeleporterW0);

namespace {
constexpr int kTeleportRestTimer = 0;
constexpr int kRestFrames = 17;
constexpr double kSwirlSpeed = 0.2;

std::vector<Obj_TeleporterW0*> allTeleporters(Game& g) {
    std::vector<Obj_TeleporterW0*> out;
    for (Entity* e : g.all(kindOf<Obj_TeleporterW0>(), true))
        out.push_back(static_cast<Obj_TeleporterW0*>(e));
    return out;
}
}  // namespace

void Obj_TeleporterW0::onCreate() {
    canTP = 1;
    animSpeed = kSwirlSpeed;
}

void Obj_TeleporterW0::onBeginUpdate() {
    if (canTP != 1) return;
    if (Entity* player = instancePlace(x, y, kindOf<PlayerBody>())) sendPlayer(*player);
}

void Obj_TeleporterW0::sendPlayer(Entity& player) {
    Game& g = game();
    // The far partner may be asleep; it has to be found and has to run its
    // own rest timer.
    g.resumeKind(kindOf<Obj_TeleporterW0>());
    Entity* target = g.farthest(x, y, kindOf<Obj_TeleporterW0>(), this);
    if (!target) return;  // a lone teleporter leads nowhere
    for (Obj_TeleporterW0* t : allTeleporters(g)) {
        t->canTP = 0;
        t->setTimer(kTeleportRestTimer, kRestFrames);
    }
    player.x = target->x;
    player.y = target->y;
    // The view goes along at once, so this frame's suspension pass wakes the
    // ground around the far teleporter before the player stands on it.
    placeCameraForPlayer(player);
}

// Whichever teleporter's rest ends first wakes them all.
void Obj_TeleporterW0::onTimer(int slot) {
    if (slot != kTeleportRestTimer) return;
    Game& g = game();
    g.resumeKind(kindOf<Obj_TeleporterW0>());
    for (Obj_TeleporterW0* t : allTeleporters(g)) {
        t->canTP = 1;
        t->setTimer(kTeleportRestTimer, -1);
    }
}

void Obj_TeleporterW0::fields(FieldList& f) { f.add("canTP", canTP); }

}  // namespace bh
