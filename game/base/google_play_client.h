// Google Play game services as the Android game uses them: sign-in,
// achievements and leaderboards. Sign-in and sign-out are answered later:
// at the next frame pump the status changes, and a signed-in player's own
// info comes as a Social event {"type": "player_info", "name", "playerid"}.
//
// Google Play cannot be installed on this machine, so the game has a local
// layer of its own: it keeps what was posted in <save folder>/googleplay/
// (posted.json: "achievements" id -> progress, "scores" leaderboard -> best
// value, "screens" the screens shown, "loads" the loads asked for). It is
// available on Android only; elsewhere every request does nothing.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace bh {

class Game;

class GooglePlayClient {
public:
    virtual ~GooglePlayClient() = default;
    virtual bool signedIn() const = 0;
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    // True when achievements can be posted.
    virtual bool available() const = 0;
    virtual void postAchievement(const std::string& id, double progress) = 0;
    virtual void postScore(const std::string& leaderboard, double value) = 0;
    virtual void loadFriends() = 0;
    virtual void loadProgress() = 0;
    // filter 1: friends, 0: everyone.
    virtual void loadLeaderboard(const std::string& leaderboard, int firstRank, int lastRank, int filter) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;
    // Applies waiting sign-ins and sign-outs; social answers go to the game.
    virtual void pump(Game& g) = 0;
};

// The local layer keeping its records in `folder`; `enabled` false (other
// systems than Android) makes it a layer that is never signed in.
std::unique_ptr<GooglePlayClient> makeLocalGooglePlayClient(std::string folder, bool enabled);

// The world's client: the local layer in <save folder>/googleplay, enabled
// on Android, unless a test put another in place.
GooglePlayClient& googlePlayClient(Game& g);
void useGooglePlayClient(Game& g, std::unique_ptr<GooglePlayClient> client);

}  // namespace bh
