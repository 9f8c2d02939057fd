#include "game/lan/Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client.h"

#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_minigames.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client, "Spr_Multiplayer_Bomb", -20, false);

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client::onCreate() {
    if (game().exists(kindOf<Obj_Multiplayer_LAN_Server>())) {
        destroy();
        return;
    }
    Exploded = false;
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client::onUpdate() {
    if (!Exploded) return;
    if (Entity* joiner = lan::joinerEntity(game())) {
        lan::setNumberField(*joiner, "BombX", kOffScreen);
        lan::setNumberField(*joiner, "BombY", kOffScreen);
    }
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client::fields(FieldList& f) { f.add("Exploded", Exploded); }

}  // namespace bh
