#include "game/online/awards.h"

#include <algorithm>
#include <map>

#include "engine/game.h"
#include "game/base/build_settings.h"
#include "game/base/google_play_client.h"
#include "game/base/save_file.h"
#include "game/base/steam_client.h"
#include "game/online/gamejolt.h"

namespace bh {

namespace {

constexpr int kFirstRetryFrames = 40;
constexpr double kLongestRetrySeconds = 300;

// A trophy request of this run: in flight (handle), or waiting to be tried
// again from frame `retryAt`.
struct TrophyRequest {
    int handle = 0;
    long long retryAt = 0;
    int backoff = kFirstRetryFrames;
};

struct TrophyRequests {
    std::map<std::string, TrophyRequest> byFlag;
};

const AwardRow* findRow(const std::string& ladder, const std::string& tier) {
    for (const AwardRow& row : kAwardTable)
        if (ladder == row.ladder && tier == row.tier) return &row;
    return nullptr;
}

}  // namespace

void Scr_Achievement_Send(Game& g, const std::string& ladder, const std::string& tier) {
    const AwardRow* row = findRow(ladder, tier);
    if (!row || !g.system().networkConnected()) return;
    const BuildSettings& settings = buildSettings(g);
    {
        SaveAccess save(g);
        const bool sentToGameJolt = save.readReal("GameJolt", row->flagKey, 0) != 0;
        const bool sentToGooglePlay = save.readReal("GooglePlay", row->flagKey, 0) != 0;
        auto trophy = settings.gameJoltTrophies.find(row->flagKey);
        if (!sentToGameJolt && gj_user_isloggedin(g) && trophy != settings.gameJoltTrophies.end()) {
            TrophyRequest& r = g.services().get<TrophyRequests>().byFlag[row->flagKey];
            if (r.handle == 0 && g.frameNumber() >= r.retryAt)
                r.handle = gj_trophy_add(g, std::to_string(trophy->second));
        }
        GooglePlayClient& play = googlePlayClient(g);
        auto achievement = settings.googlePlayAchievements.find(row->flagKey);
        if (!sentToGooglePlay && play.available() && achievement != settings.googlePlayAchievements.end()) {
            play.postAchievement(achievement->second, 100);
            save.write("GooglePlay", row->flagKey, 1);
        }
    }
    if (!g.isAndroid()) {
        SteamClient& steam = steamClient(g);
        if (steam.isInitialised() && !steam.getAchievement(row->steamName)) steam.setAchievement(row->steamName);
    }
}

bool awardAnswered(Game& g, int handle, GjStatus status) {
    if (handle == 0) return false;
    for (auto& [flag, r] : g.services().get<TrophyRequests>().byFlag) {
        if (r.handle != handle) continue;
        r.handle = 0;
        if (status == GjStatus::Success) {
            SaveAccess save(g);
            save.write("GameJolt", flag, 1);
            r.backoff = kFirstRetryFrames;
        } else {
            r.retryAt = g.frameNumber() + r.backoff;
            const int longest = static_cast<int>(kLongestRetrySeconds * std::max(1.0, g.room().speed));
            r.backoff = std::min(r.backoff * 2, longest);
        }
        return true;
    }
    return false;
}

}  // namespace bh
