// A volley orb from the boss's right hand, on Path_Boss1_OrbRight.
#pragma once

#include "game/enemies/boss1_volley_orb.h"

namespace bh {

class Obj_Boss1_OrbRight : public Boss1VolleyOrb {
protected:
    const char* pathName() const override { return "Path_Boss1_OrbRight"; }
};

}  // namespace bh
