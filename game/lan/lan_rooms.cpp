// The creation code of the LAN rooms.
#include "engine/game.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"

namespace bh {

// The scores room: silence, and on the host the countdown to the next game
// while the series has games left.
BH_ROOM_START(Room_Multiplayer_LAN_Scores_Start) {
    game.stopAllSounds();
    if (auto* host = game.first<Obj_Multiplayer_LAN_Server>())
        if (host->NumberOfGamesLeft != 0)
            host->setTimer(Obj_Multiplayer_LAN_Server::kNextGameTimer, Obj_Multiplayer_LAN_Server::kNextGameFrames);
}

// The host-or-join screen stops the menu music.
BH_ROOM_START(Room_Multiplayer_LAN_UserType_Start) { game.stopSound("BGM_Menu"); }

}  // namespace bh
