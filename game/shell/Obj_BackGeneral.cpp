#include "game/shell/Obj_BackGeneral.h"

#include <array>
#include <utility>

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_BackGeneral, "Spr_Button_Back", -20, false);

namespace {

constexpr const char* kLanGamesSetUp = "Room_Multiplayer_LAN_SetUpGames";
// Holds the host's picked games while the LAN series is set up; it releases
// its list when it ends.
constexpr const char* kLanSetUpData = "Obj_Menu_Multiplayer_LAN_DataHandeler";

constexpr std::array<std::pair<const char*, const char*>, 7> kBackFrom = {{
    {"Room_Multiplayer_LAN_UserType", "Room_Multiplayer"},
    {kLanGamesSetUp, "Room_Multiplayer_LAN_UserType"},
    {"Room_LevelEditor", "Room_Menu"},
    {"Room_LevelEditor_Create", "Room_LevelEditor"},
    {"Room_LevelEditor_Create_SetUp", "Room_LevelEditor_Create"},
    {"Room_LevelEditor_Play", "Room_LevelEditor"},
    {"Room_LevelEditor_Play_SearchNew", "Room_LevelEditor_Play"},
}};

// Leaving the games set-up drops what was picked there, so entering it
// again starts afresh. The kind may not be part of this build.
void dropLanSetUpData(Game& g) {
    KindId data = Kinds::registry().find(kLanSetUpData);
    if (data == kNoKind) return;
    for (Entity* e : g.all(data, true)) e->destroy();
}

}  // namespace

std::string backGeneralTarget(const std::string& room) {
    for (const auto& [from, to] : kBackFrom)
        if (room == from) return to;
    return "";
}

void Obj_BackGeneral::onClick() {
    const std::string here = game().room().name;
    const std::string target = backGeneralTarget(here);
    if (target.empty()) return;
    if (gotoExistingRoom(game(), target, "Obj_BackGeneral") && here == kLanGamesSetUp)
        dropLanSetUpData(game());
}

}  // namespace bh
