// The Android menus' button to the Google Play leaderboards: fully visible
// while signed in, fully transparent while signed out; a click loads both
// leaderboards' first 50 ranks (friends, then everyone) and shows the
// leaderboards screen. Other systems have no Google Play: there the button
// removes itself.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LeaderboardsShow : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;

protected:
    void onClick() override;
};

}  // namespace bh
