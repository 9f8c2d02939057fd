// Tobo in the title's parade, always there, with his blue scarf.
#pragma once

#include "game/story/parade_character.h"

namespace bh {

class Obj_PlayerIntro_Tobo : public ParadeCharacter {
public:
    Obj_PlayerIntro_Tobo() : ParadeCharacter("Tobo", true, Color{0, 0, 255}) {}
};

}  // namespace bh
