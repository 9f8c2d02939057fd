// The parent of the shop's character pieces (the picture, the character
// button, both arrows and the video button): the pages without characters
// remove them all through it.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Parent_ShopChars : public Entity {};

}  // namespace bh
