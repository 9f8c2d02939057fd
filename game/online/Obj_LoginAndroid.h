// The Google Play sign-in button of the Android menus: frame 0 while signed
// in, frame 1 while signed out; a click signs in or out. The player's own
// info, when it comes, goes into OurName and OurId and starts the loads of
// friends, progress and both leaderboards. Other systems have no Google
// Play: there the button removes itself.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LoginAndroid : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;
    void onAsync(const AsyncEvent& e) override;

protected:
    void onClick() override;
};

}  // namespace bh
