// Vindle in the title's parade, once unlocked.
#pragma once

#include "game/story/parade_character.h"

namespace bh {

class Obj_PlayerIntro_Vindle : public ParadeCharacter {
public:
    Obj_PlayerIntro_Vindle() : ParadeCharacter("Vindle", false, Color{0, 0, 0}) {}
};

}  // namespace bh
