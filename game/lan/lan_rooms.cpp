// The creation code of the LAN rooms.
#include "engine/game.h"
#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"
#include "game/lan/Obj_Multiplayer_LAN_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"

namespace bh {

// The scores room: silence, and the countdown to the next game while the
// series has games left (on a joiner it is only shown: the host orders the
// next room). A joiner's game is over.
BH_ROOM_START(Room_Multiplayer_LAN_Scores_Start) {
    game.stopAllSounds();
    if (auto* host = game.first<Obj_Multiplayer_LAN_Server>())
        if (host->NumberOfGamesLeft != 0)
            host->setTimer(Obj_Multiplayer_LAN_Server::kNextGameTimer, Obj_Multiplayer_LAN_Server::kNextGameFrames);
    if (auto* joiner = game.first<Obj_Multiplayer_LAN_Client>()) {
        joiner->GameStart = false;
        if (joiner->NumberOfGamesLeft != 0)
            joiner->setTimer(Obj_Multiplayer_LAN_Client::kNextGameTimer, Obj_Multiplayer_LAN_Server::kNextGameFrames);
    }
}

// The lobby: a machine that comes without the host's set-up joins. (The
// set-up makes the host entity itself.)
BH_ROOM_START(Room_Multiplayer_LAN_Lobby_Start) {
    if (game.exists(kindOf<Obj_Menu_Multiplayer_LAN_DataHandeler>()) || game.exists(kindOf<Obj_Multiplayer_LAN_Server>()) ||
        game.exists(kindOf<Obj_Multiplayer_LAN_Client>()))
        return;
    game.create<Obj_Multiplayer_LAN_Client>(0, 0);
}

// The host-or-join screen stops the menu music.
BH_ROOM_START(Room_Multiplayer_LAN_UserType_Start) { game.stopSound("BGM_Menu"); }

}  // namespace bh
