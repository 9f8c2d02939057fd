// The shop's board. Every position of the shop is relative to it.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Shop_Background : public Entity {};

}  // namespace bh
