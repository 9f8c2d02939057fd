#include "game/lan/Obj_Menu_Multiplayer_LAN_ChangeRoundsDown.h"

#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_ChangeRoundsDown, "Spr_Button_RoundsDown", -20, false);

void Obj_Menu_Multiplayer_LAN_ChangeRoundsDown::onClick() {
    if (auto* setUp = game().first<Obj_Menu_Multiplayer_LAN_DataHandeler>())
        if (setUp->NumberOfGamesToPlay > 1) setUp->NumberOfGamesToPlay--;
}

}  // namespace bh
