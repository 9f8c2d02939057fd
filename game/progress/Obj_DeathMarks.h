// The deaths of a level drawn over it: small marks where the player died,
// and for the death map a heat of translucent red discs that deepens where
// deaths gather. It touches nothing and is never suspended.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"
#include "game/progress/death_log.h"

namespace bh {

class Obj_DeathMarks : public Entity {
public:
    std::vector<DeathMark> marks;
    bool heat = false;   // the death map's heat, not just marks
    double scale = 1;    // screen pixels per room pixel, so marks keep their size

    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

// Readies `brinkhop --death-map KEY OUT.png`: the level room of `key` is
// entered, and its first frame shows the whole room with the heat of its
// kept deaths (no player, no camera). False with a reason for a key that
// names no level.
bool prepareDeathMap(Game& g, const std::string& levelKey, std::string& room, std::string& error);

}  // namespace bh
