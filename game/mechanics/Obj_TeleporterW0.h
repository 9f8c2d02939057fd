// A teleporter: the player who steps on it is moved to the teleporter that
// lies farthest from it. Afterwards every teleporter of the room rests for
// 17 frames, so the player who arrives is not sent straight back.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_TeleporterW0 : public Entity {
public:
    int canTP = 1;  // 1 while it may send the player

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override;

private:
    void sendPlayer(Entity& player);
};

}  // namespace bh
