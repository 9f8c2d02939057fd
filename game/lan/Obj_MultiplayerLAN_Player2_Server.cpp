#include "game/lan/Obj_MultiplayerLAN_Player2_Server.h"

#include "game/core/gamepad.h"
#include "game/lan/lan_players.h"

namespace bh {

BH_KIND(Obj_MultiplayerLAN_Player2_Server, PlayerBody, "sPlayerIdle_Tobo", 0, false);

Obj_MultiplayerLAN_Player2_Server::Obj_MultiplayerLAN_Player2_Server() : PlayerBody(lanCharacterProfile()) {}

void Obj_MultiplayerLAN_Player2_Server::onCreate() {
    Scr_GamePad_Initalize(game());
    startBody();
    listenToBoulders(*this);
}

void Obj_MultiplayerLAN_Player2_Server::onDraw(Draw& d) {
    drawYouMarker(*this, d);
    PlayerBody::onDraw(d);
}

void Obj_MultiplayerLAN_Player2_Server::onCollision(Entity& other) {
    if (!touchedBoulder(*this, other)) PlayerBody::onCollision(other);
}

}  // namespace bh
