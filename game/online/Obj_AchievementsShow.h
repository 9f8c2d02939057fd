// The Android menus' button to the Google Play achievements screen: fully
// visible while signed in, fully transparent while signed out. Other systems
// have no Google Play: there the button removes itself.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_AchievementsShow : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;

protected:
    void onClick() override;
};

}  // namespace bh
