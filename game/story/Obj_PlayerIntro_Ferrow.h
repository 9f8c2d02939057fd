// Ferrow in the title's parade, once unlocked.
#pragma once

#include "game/story/parade_character.h"

namespace bh {

class Obj_PlayerIntro_Ferrow : public ParadeCharacter {
public:
    Obj_PlayerIntro_Ferrow() : ParadeCharacter("Ferrow", false, Color{0, 0, 0}) {}
};

}  // namespace bh
