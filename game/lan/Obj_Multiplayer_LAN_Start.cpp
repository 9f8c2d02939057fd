#include "game/lan/Obj_Multiplayer_LAN_Start.h"

#include "game/lan/Obj_Multiplayer_LAN_Server.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_LAN_Start, "Spr_Button_Start", -20, false);

void Obj_Multiplayer_LAN_Start::onClick() {
    auto* host = game().first<Obj_Multiplayer_LAN_Server>();
    if (!host || host->GameList.empty()) return;
    // The first entry of the list as shuffled at creation, then a new shuffle.
    const std::string first = host->GameList.front();
    rng().shuffle(host->GameList);
    host->startGame(first);
}

}  // namespace bh
