// A volley orb from the boss's left hand, on Path_Boss1_OrbLeft.
#pragma once

#include "game/enemies/boss1_volley_orb.h"

namespace bh {

class Obj_Boss1_OrbLeft : public Boss1VolleyOrb {
protected:
    const char* pathName() const override { return "Path_Boss1_OrbLeft"; }
};

}  // namespace bh
