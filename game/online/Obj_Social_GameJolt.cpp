#include "game/online/Obj_Social_GameJolt.h"

#include "game/online/Obj_Social_Controller.h"
#include "game/online/gamejolt.h"

namespace bh {

BH_ROOT_KIND(Obj_Social_GameJolt, "Spr_Social_GameJoltLogin", -20, false);

namespace {
constexpr double kTextOffset = 60;
}

void Obj_Social_GameJolt::onCreate() { animSpeed = 0; }

void Obj_Social_GameJolt::onBeginUpdate() { frame = gj_user_isloggedin(game()) ? 1 : 0; }

void Obj_Social_GameJolt::onDraw(Draw& d) {
    d.self(*this);
    d.setColor(kBlack);
    d.setFont("Font_DefaultNew");
    d.setAlign(HAlign::Left, VAlign::Middle);
    d.text(x + kTextOffset, y,
           gj_user_isloggedin(game()) ? kGameJoltWelcome + gj_user_username(game()) : kGameJoltLoggedOutText);
}

void Obj_Social_GameJolt::onClick() {
    Game& g = game();
    if (gj_user_isloggedin(g)) {
        gj_session_close(g);
        gj_user_logout(g);
        return;
    }
    const std::string name = g.system().textPrompt("Username", "");
    const std::string token = g.system().textPrompt("GameToken", "");
    if (name.empty() || token.empty()) return;  // cancelled: nothing to send
    // The name and token are stored once the service accepts them.
    const int handle = gj_user_login(g, name, token);
    if (Obj_Social_Controller* social = g.first<Obj_Social_Controller>()) social->watchLogin(handle);
}

}  // namespace bh
