// The host's set-up while the series is being chosen: the picked games (in
// the order they were ticked) and the rounds. It lives from the host choice
// until the host entity takes its data over in the lobby, or until the back
// button of the set-up screen drops it.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_DataHandeler : public Entity {
public:
    std::vector<std::string> GamesPicked;
    static constexpr int kMostRounds = 255;  // the scores carry rounds in one byte
    int NumberOfGamesToPlay = 3;

    // Ticks a game: removes it when picked, appends it otherwise. Returns
    // whether it is picked now.
    bool toggle(const std::string& game);

    void onBeginUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
