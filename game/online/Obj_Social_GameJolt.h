// The Game Jolt sign-in button: frame 0 while logged out, frame 1 while
// logged in, and beside it "Not logged in to Game Jolt" or "Welcome " and the
// user's name. A click logged out asks for the name and the game token and
// sends the login (the social controller opens the session when it
// succeeds); logged in, it closes the session and logs out.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

inline constexpr const char* kGameJoltLoggedOutText = "Not logged in to Game Jolt";
inline constexpr const char* kGameJoltWelcome = "Welcome ";

class Obj_Social_GameJolt : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;
    void onDraw(Draw& d) override;

protected:
    void onClick() override;
};

}  // namespace bh
