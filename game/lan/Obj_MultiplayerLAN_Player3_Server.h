// A joiner's own character when its number is 3: the player body with the
// LAN rules (lanCharacterProfile). It moves once the joiner's game has
// started, sends its state to the host after each update, and dies the LAN
// death. Players 2, 3 and 4 behave alike.
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

class Obj_MultiplayerLAN_Player3_Server : public PlayerBody {
public:
    Obj_MultiplayerLAN_Player3_Server();
    void onCreate() override;
    void onDraw(Draw& d) override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
