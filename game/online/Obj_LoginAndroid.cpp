#include "game/online/Obj_LoginAndroid.h"

#include <nlohmann/json.hpp>

#include "game/base/build_settings.h"
#include "game/base/globals.h"
#include "game/base/google_play_client.h"

namespace bh {

BH_ROOT_KIND(Obj_LoginAndroid, "Spr_LoginAndroid", -20, false);

namespace {
constexpr size_t kLongestPlayerText = 256;  // a display name or player id

std::string shortText(const nlohmann::json& m, const char* key) {
    if (!m.contains(key) || !m[key].is_string()) return "";
    return m[key].get<std::string>().substr(0, kLongestPlayerText);
}
}  // namespace

void Obj_LoginAndroid::onCreate() {
    if (!game().isAndroid()) {
        destroy();
        return;
    }
    animSpeed = 0;
    frame = 1;
    GooglePlayClient& play = googlePlayClient(game());
    if (!play.signedIn()) play.signIn();
}

void Obj_LoginAndroid::onBeginUpdate() { frame = googlePlayClient(game()).signedIn() ? 0 : 1; }

void Obj_LoginAndroid::onClick() {
    GooglePlayClient& play = googlePlayClient(game());
    if (play.signedIn()) play.signOut();
    else play.signIn();
}

void Obj_LoginAndroid::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Social || !e.payload) return;
    const nlohmann::json& m = e.data();
    if (!m.is_object() || !m.contains("type") || m["type"] != "player_info") return;
    Globals& v = globals(game());
    v.OurName = shortText(m, "name");
    v.OurId = shortText(m, "playerid");
    GooglePlayClient& play = googlePlayClient(game());
    const BuildSettings& s = buildSettings(game());
    play.loadFriends();
    play.loadProgress();
    for (const std::string* board : {&s.googlePlayLeaderboardJumps, &s.googlePlayLeaderboardCoins}) {
        play.loadLeaderboard(*board, 1, 100, 1);
        play.loadLeaderboard(*board, 1, 100, 0);
    }
}

}  // namespace bh
