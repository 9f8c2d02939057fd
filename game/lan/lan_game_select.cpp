#include "game/lan/lan_game_select.h"

#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"

namespace bh {

void LanGameSelect::onCreate() {
    animSpeed = 0;
    setFrame(0);
}

void LanGameSelect::onClick() {
    auto* setUp = game().first<Obj_Menu_Multiplayer_LAN_DataHandeler>();
    if (!setUp) return;
    setFrame(setUp->toggle(gameName) ? 1 : 0);
}

}  // namespace bh
