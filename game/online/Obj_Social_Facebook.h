// The Facebook sign-in toggle of the Android menus: frame 0 while signed in,
// frame 1 otherwise; a click signs out or in. Other systems have no
// Facebook sign-in: there the button removes itself.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Social_Facebook : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;

protected:
    void onClick() override;
};

// Initialises the Facebook client and asks it to sign in, without waiting
// for the answer (the opening room does this on Android).
void signInToFacebook(Game& g);

}  // namespace bh
