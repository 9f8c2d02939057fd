// Rask in the title's parade, once bought, with his yellow scarf.
#pragma once

#include "game/story/parade_character.h"

namespace bh {

class Obj_PlayerIntro_Rask : public ParadeCharacter {
public:
    Obj_PlayerIntro_Rask() : ParadeCharacter("Rask", true, Color{255, 255, 0}) {}
};

}  // namespace bh
