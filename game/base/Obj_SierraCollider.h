// A saw bumper: where a sliding saw turns back. It never sleeps, so a saw
// always finds its bumper, however far from the view.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_SierraCollider : public Entity {};

}  // namespace bh
