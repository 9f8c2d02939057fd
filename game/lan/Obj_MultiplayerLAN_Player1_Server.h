// The host's own character (player 1): the player body with the LAN rules
// (lanCharacterProfile). It moves once the host's game has started, sends
// its state to every joiner after each update, and dies the LAN death.
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

class Obj_MultiplayerLAN_Player1_Server : public PlayerBody {
public:
    Obj_MultiplayerLAN_Player1_Server();
    void onCreate() override;
    void onDraw(Draw& d) override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
