#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"

#include <algorithm>

#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_names.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_DataHandeler, "", -100, true);

namespace {
constexpr double kRoundsX = 1085, kRoundsTitleY = 60, kRoundsNumberY = 190;
constexpr double kDoneX = 1100, kDoneY = 672;
}  // namespace

bool Obj_Menu_Multiplayer_LAN_DataHandeler::toggle(const std::string& gameName) {
    auto it = std::find(GamesPicked.begin(), GamesPicked.end(), gameName);
    if (it != GamesPicked.end()) {
        GamesPicked.erase(it);
        return false;
    }
    GamesPicked.push_back(gameName);
    return true;
}

void Obj_Menu_Multiplayer_LAN_DataHandeler::onBeginUpdate() {
    const std::string& room = game().room().name;
    if (room == lan::kSetUpRoom) {
        // The series cannot be hosted without at least one game.
        const KindId done = Kinds::registry().find("Obj_Menu_Multiplayer_LAN_Done");
        if (done == kNoKind) return;
        if (!GamesPicked.empty() && !game().exists(done)) game().create(done, kDoneX, kDoneY);
        if (GamesPicked.empty())
            for (Entity* b : game().all(done)) b->destroy();
    } else if (room == lan::kLobbyRoom && !game().first<Obj_Multiplayer_LAN_Server>()) {
        // The host entity takes the games and the rounds over and ends this one.
        create<Obj_Multiplayer_LAN_Server>(0, 0);
    }
}

void Obj_Menu_Multiplayer_LAN_DataHandeler::onDraw(Draw& d) {
    if (game().room().name != lan::kSetUpRoom) return;
    d.setFont("Font_Multiplayer_Intro");
    d.setColor(kBlack);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(kRoundsX, kRoundsTitleY, "ROUNDS");
    d.text(kRoundsX, kRoundsNumberY, std::to_string(NumberOfGamesToPlay));
}

void Obj_Menu_Multiplayer_LAN_DataHandeler::fields(FieldList& f) {
    f.add("GamesPicked", GamesPicked);
    f.add("NumberOfGamesToPlay", NumberOfGamesToPlay);
}

}  // namespace bh
