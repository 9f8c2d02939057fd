// A sign explaining the desktop controls; phones have on-screen keys instead.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Sign_Controls : public Entity {
public:
    void onCreate() override;
};

}  // namespace bh
