// The start of a run: the save file and the game-wide totals are prepared
// once when the program starts, whatever room comes first; the start-up
// entity of the opening room shows the splash and sends clouds across the
// title screen.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_GameInitalize : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;
    void onDraw(Draw& d) override;

private:
    void sendCloud();
};

// Once per run, before the first room: seeds the random generator from the
// clock (unless the run is seeded), creates the save file if it is missing,
// copies it to the Steam cloud on desktop and loads the six totals
// (FullScreen on desktop, Money, JumpsPerformed, TotalCoins, TotalDeaths and
// the picked character) into the game-wide variables.
void prepareSaveAndTotals(Game& game);

// The version line drawn on the title screen.
std::string versionText();

}  // namespace bh
