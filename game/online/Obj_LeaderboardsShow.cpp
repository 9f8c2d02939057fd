#include "game/online/Obj_LeaderboardsShow.h"

#include "game/base/build_settings.h"
#include "game/base/google_play_client.h"

namespace bh {

BH_ROOT_KIND(Obj_LeaderboardsShow, "Spr_LeaderboardsShow", -20, false);

void Obj_LeaderboardsShow::onCreate() {
    if (!game().isAndroid()) destroy();
}

void Obj_LeaderboardsShow::onBeginUpdate() { imageAlpha = googlePlayClient(game()).signedIn() ? 1 : 0; }

void Obj_LeaderboardsShow::onClick() {
    GooglePlayClient& play = googlePlayClient(game());
    if (!play.signedIn()) return;
    const BuildSettings& s = buildSettings(game());
    for (const std::string* board : {&s.googlePlayLeaderboardJumps, &s.googlePlayLeaderboardCoins}) {
        play.loadLeaderboard(*board, 1, 50, 1);
        play.loadLeaderboard(*board, 1, 50, 0);
    }
    play.showLeaderboards();
}

}  // namespace bh
