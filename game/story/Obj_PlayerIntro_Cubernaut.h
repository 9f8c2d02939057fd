// Cubernaut in the title's parade, once bought.
#pragma once

#include "game/story/parade_character.h"

namespace bh {

class Obj_PlayerIntro_Cubernaut : public ParadeCharacter {
public:
    Obj_PlayerIntro_Cubernaut() : ParadeCharacter("Cubernaut", false, Color{0, 0, 0}) {}
};

}  // namespace bh
