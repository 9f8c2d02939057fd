#include "game/online/Obj_Social_Facebook.h"

#include "game/base/facebook_client.h"

namespace bh {

BH_ROOT_KIND(Obj_Social_Facebook, "Spr_Social_Facebook", -20, false);

namespace {
constexpr const char* kDefaultLoginType = "default";
}

void signInToFacebook(Game& g) {
    FacebookClient& fb = facebookClient(g);
    // Must come before login: the local client fails a sign-in that was not initialised.
    fb.init();
    fb.login(facebookPermissions(), kDefaultLoginType);
}

void Obj_Social_Facebook::onCreate() {
    if (!game().isAndroid()) {
        destroy();
        return;
    }
    animSpeed = 0;
}

void Obj_Social_Facebook::onBeginUpdate() {
    frame = facebookClient(game()).status() == kFacebookAuthorised ? 0 : 1;
}

void Obj_Social_Facebook::onClick() {
    FacebookClient& fb = facebookClient(game());
    // A click while a sign-in is still waiting asks again.
    if (fb.status() == kFacebookAuthorised) fb.logout();
    else fb.login(facebookPermissions(), kDefaultLoginType);
}

}  // namespace bh
