// Glimp in the title's parade, once bought.
#pragma once

#include "game/story/parade_character.h"

namespace bh {

class Obj_PlayerIntro_Glimp : public ParadeCharacter {
public:
    Obj_PlayerIntro_Glimp() : ParadeCharacter("Glimp", false, Color{0, 0, 0}) {}
};

}  // namespace bh
