// A level visit: from entering a level room (one with a level controller)
// to leaving it. On entering, the game draws a fresh seed from its
// generator, reseeds the generator with it and remembers it, so what
// happens in the visit depends only on that seed and the input from the
// room's first frame, whatever was played before. The first room of a run
// keeps the seed the generator was started with (a run started in a level
// with --seed N plays its visit from N).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/game.h"

namespace bh {

struct LevelVisits {
    // Every visit starts from this seed (--visit-seed).
    std::optional<uint64_t> everyVisit;
    // The next visit only starts from this seed (a kept run played back),
    // whatever everyVisit says.
    std::optional<uint64_t> nextVisit;
    bool inVisit = false;    // the current room is a level visit
    uint64_t seed = 0;       // the current (or last) visit's seed
    std::string room;        // its room
    long long firstFrame = 0;  // its first frame
    bool roomEntered = false;  // a room was entered before
};

LevelVisits& levelVisits(Game& g);

// A room the game plays as a level: one that places a level controller.
bool isLevelRoom(const RoomData& room);

// Told of every fresh room entered, before its entities are made: a level
// visit (levelVisits(g).inVisit) after the generator was reseeded, or a room
// that ends the visit before it (BH_LEVEL_VISIT, for floors above).
using LevelVisitListener = void (*)(Game&);
struct LevelVisitRegistrar {
    explicit LevelVisitRegistrar(LevelVisitListener listener);
};

}  // namespace bh

#define BH_LEVEL_VISIT_JOIN2(a, b) a##b
#define BH_LEVEL_VISIT_JOIN(a, b) BH_LEVEL_VISIT_JOIN2(a, b)
#define BH_LEVEL_VISIT(Listener) \
    static const ::bh::LevelVisitRegistrar BH_LEVEL_VISIT_JOIN(bh_level_visit_, __LINE__)(Listener)
