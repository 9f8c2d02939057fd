// The title's parade creator: three frames after it appears it brings Tobo,
// then every other character the save file says is owned, in character
// order.
#pragma once

#include <vector>

#include "engine/game.h"

namespace bh {

class Obj_PlayerIntro_Create : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;
};

// The parade kinds the save file's ownership marks bring, Tobo first.
std::vector<KindId> paradeKindsOwned(Game& g);

}  // namespace bh
