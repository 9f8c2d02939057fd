#include "game/online/Obj_AchievementsShow.h"

#include "game/base/google_play_client.h"

namespace bh {

BH_ROOT_KIND(Obj_AchievementsShow, "Spr_AchievementsShow", -20, false);

void Obj_AchievementsShow::onCreate() {
    if (!game().isAndroid()) destroy();
}

void Obj_AchievementsShow::onBeginUpdate() { imageAlpha = googlePlayClient(game()).signedIn() ? 1 : 0; }

void Obj_AchievementsShow::onClick() {
    GooglePlayClient& play = googlePlayClient(game());
    if (play.signedIn() && play.available()) play.showAchievements();
}

}  // namespace bh
