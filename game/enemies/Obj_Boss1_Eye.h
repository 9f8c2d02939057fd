// ZORAZADID's eye: it stays on the head and turns toward the player; with
// nobody there it keeps its last direction. It goes with the head.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_Eye : public Entity {
public:
    void onBeginUpdate() override;
    void onUpdate() override;
    void onEndUpdate() override;

private:
    bool followHead();
};

}  // namespace bh
