// The start-up entity of the opening room, once per run: prepares the save
// file and the game-wide totals, shows the splash, and sends clouds across
// the title screen.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_GameInitalize : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;
    void onDraw(Draw& d) override;

private:
    void loadTotals();
    void sendCloud();
};

// The version line drawn on the title screen.
std::string versionText();

}  // namespace bh
