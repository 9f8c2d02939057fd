#include "game/mechanics/Obj_Door.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "game/base/PlayerBody.h"
#include "game/ui/Obj_SplashEffectOut.h"

namespace bh {

BH_ROOT_KIND(Obj_Door, "Spr_Door", 5, false);

namespace {
constexpr double kOpenFrame = 1;
constexpr int kDoorPriority = 2;
LevelCompletionRecorder recordCompletion = nullptr;
}  // namespace

LevelCompletionRegistrar::LevelCompletionRegistrar(LevelCompletionRecorder record) {
    recordCompletion = record;
}

void Obj_Door::onCreate() {
    animSpeed = 0;
    listenCollisions(kindOf<PlayerBody>());
}

void Obj_Door::onCollision(Entity&) {
    if (used || !nextRoomReady()) return;
    used = true;
    // The records are taken at the moment of the touch; the fade that leads
    // to the next room only shows the player the level is done.
    if (recordCompletion) recordCompletion(game());
    frame = kOpenFrame;
    game().playSound("S_Door", kDoorPriority, false);
    // The fade covers the view; placed on it, it stays awake wherever the
    // door stands.
    const View& view = game().room().view;
    game().create<Obj_SplashEffectOut>(view.x, view.y);
}

// The last room of the order has nowhere to go, and a room named in the
// order that cannot be loaded is no way on either: the door stays shut.
bool Obj_Door::nextRoomReady() {
    if (reported) return false;
    Game& g = game();
    std::string next = g.nextRoomName();
    std::string why;
    const std::vector<std::string>& order = g.rooms();
    if (std::find(order.begin(), order.end(), g.room().name) == order.end()) {
        why = "the room is not in the room order";
    } else if (next.empty()) {
        why = "it is the last of the room order";
    } else if (std::string error; !g.findRoom(next, error)) {
        why = "the next room cannot be loaded: " + error;
    }
    if (why.empty()) return true;
    reportf(DiagLevel::Warning, "mechanics", "Obj_Door in room %s does nothing: %s\n", g.room().name.c_str(),
            why.c_str());
    reported = true;
    return false;
}

}  // namespace bh
