// Where the lobby shows player 3's character: a marker without behaviour.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow3 : public Entity {
public:
    void onDraw(Draw&) override {}
};

}  // namespace bh
