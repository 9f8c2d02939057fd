// The level player: the player body with the level's rules. It dies by the
// level's deaths (and comes back at the last checkpoint), restarts with R,
// clings to every solid, feels oil, slow and boost zones, and keeps the
// level small by suspending what is far from the view.
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

class oPlayer : public PlayerBody {
public:
    oPlayer();
    void onCreate() override;

private:
    bool refuseSecondPlayer();
    bool reportedExtraPlayers = false;  // a second placed player was refused
};

// The level player's rules.
const PlayerProfile& levelPlayerProfile();

}  // namespace bh
