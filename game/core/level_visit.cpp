#include "game/core/level_visit.h"

#include <algorithm>
#include <vector>

namespace bh {

namespace {

constexpr const char* kLevelControllerKind = "Obj_Controller";

std::vector<LevelVisitListener>& visitListeners() {
    static std::vector<LevelVisitListener> listeners;
    return listeners;
}

void enterLevelVisit(Game& g, const RoomData& data) {
    LevelVisits& v = levelVisits(g);
    const bool first = !v.roomEntered;
    v.roomEntered = true;
    v.inVisit = isLevelRoom(data);
    if (!v.inVisit) {
        for (LevelVisitListener l : visitListeners()) l(g);
        return;
    }
    uint64_t seed;
    if (v.nextVisit) seed = *v.nextVisit;
    else if (v.everyVisit) seed = *v.everyVisit;
    else if (first) seed = g.rng.seed();
    else seed = g.rng.next();
    v.nextVisit.reset();
    g.rng.seed_(seed);
    v.seed = seed;
    v.room = data.name;
    v.firstFrame = g.roomFirstFrame();
    for (LevelVisitListener l : visitListeners()) l(g);
}

[[maybe_unused]] const bool levelVisitHooked = [] {
    Game::addRoomEnterHook(enterLevelVisit);
    return true;
}();

}  // namespace

LevelVisits& levelVisits(Game& g) { return g.services().get<LevelVisits>(); }

bool isLevelRoom(const RoomData& room) {
    return std::any_of(room.objects.begin(), room.objects.end(),
                       [](const PlacedObject& o) { return o.kind == kLevelControllerKind; });
}

LevelVisitRegistrar::LevelVisitRegistrar(LevelVisitListener listener) { visitListeners().push_back(listener); }

}  // namespace bh
