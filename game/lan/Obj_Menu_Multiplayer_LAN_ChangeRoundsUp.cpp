#include "game/lan/Obj_Menu_Multiplayer_LAN_ChangeRoundsUp.h"

#include <algorithm>

#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_ChangeRoundsUp, "Spr_Button_RoundsUp", -20, false);

void Obj_Menu_Multiplayer_LAN_ChangeRoundsUp::onClick() {
    if (auto* setUp = game().first<Obj_Menu_Multiplayer_LAN_DataHandeler>())
        setUp->NumberOfGamesToPlay = std::min(setUp->NumberOfGamesToPlay + 1, Obj_Menu_Multiplayer_LAN_DataHandeler::kMostRounds);
}

}  // namespace bh
