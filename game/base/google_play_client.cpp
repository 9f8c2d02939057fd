#include "game/base/google_play_client.h"

#include <filesystem>
#include <fstream>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "game/base/save_file.h"

namespace bh {

namespace {

constexpr const char* kLocalPlayerName = "Player";
constexpr const char* kLocalPlayerId = "local-player";
constexpr size_t kMaxRecorded = 1000;  // screens and loads kept, newest last

class LocalGooglePlayClient : public GooglePlayClient {
public:
    LocalGooglePlayClient(std::string folder, bool enabled) : folder_(std::move(folder)), enabled_(enabled) {
        load();
    }
    bool signedIn() const override { return signedIn_; }
    void signIn() override {
        if (enabled_) wanted_ = true;
    }
    void signOut() override { wanted_ = false; }
    bool available() const override { return signedIn_; }
    void postAchievement(const std::string& id, double progress) override {
        if (!signedIn_ || id.empty()) return;
        auto& a = posted_["achievements"];
        if (!a.contains(id) || a[id].get<double>() < progress) a[id] = progress;
        save();
    }
    void postScore(const std::string& leaderboard, double value) override {
        if (!signedIn_ || leaderboard.empty()) return;
        auto& s = posted_["scores"];
        if (!s.contains(leaderboard) || s[leaderboard].get<double>() < value) s[leaderboard] = value;
        save();
    }
    void loadFriends() override { record("loads", "friends"); }
    void loadProgress() override { record("loads", "progress"); }
    void loadLeaderboard(const std::string& leaderboard, int firstRank, int lastRank, int filter) override {
        record("loads", "leaderboard " + leaderboard + " " + std::to_string(firstRank) + "-" +
                            std::to_string(lastRank) + " filter " + std::to_string(filter));
    }
    void showAchievements() override { record("screens", "achievements"); }
    void showLeaderboards() override { record("screens", "leaderboards"); }
    void pump(Game& g) override {
        if (wanted_ == signedIn_) return;
        signedIn_ = wanted_;
        if (!signedIn_) return;
        auto info = std::make_shared<nlohmann::json>(nlohmann::json::object());
        (*info)["id"] = 0;
        (*info)["type"] = "player_info";
        (*info)["name"] = kLocalPlayerName;
        (*info)["playerid"] = kLocalPlayerId;
        g.postAsync(AsyncEvent{AsyncEvent::Type::Social, std::move(info)});
    }

private:
    void record(const char* list, const std::string& what) {
        if (!signedIn_) return;
        auto& l = posted_[list];
        l.push_back(what);
        if (l.size() > kMaxRecorded) l.erase(l.begin());
        save();
    }
    std::string file() const { return folder_ + "/posted.json"; }
    void load() {
        posted_ = {{"achievements", nlohmann::json::object()},
                   {"scores", nlohmann::json::object()},
                   {"screens", nlohmann::json::array()},
                   {"loads", nlohmann::json::array()}};
        std::error_code ec;
        if (!enabled_ || !std::filesystem::is_regular_file(file(), ec) ||
            std::filesystem::file_size(file(), ec) > (1u << 20))
            return;
        std::ifstream in(file(), std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) return;
        for (const char* map : {"achievements", "scores"})
            if (doc.contains(map) && doc[map].is_object())
                for (const auto& [k, v] : doc[map].items())
                    if (v.is_number()) posted_[map][k] = v;
    }
    void save() {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        if (out) out << posted_.dump(2) << "\n";
        if (!out) reportf(DiagLevel::Warning, "googleplay", "googleplay: cannot write %s\n", file().c_str());
    }

    std::string folder_;
    bool enabled_;
    bool signedIn_ = false, wanted_ = false;
    nlohmann::json posted_;
};

struct GooglePlaySlot {
    std::unique_ptr<GooglePlayClient> client;
};

}  // namespace

std::unique_ptr<GooglePlayClient> makeLocalGooglePlayClient(std::string folder, bool enabled) {
    return std::make_unique<LocalGooglePlayClient>(std::move(folder), enabled);
}

GooglePlayClient& googlePlayClient(Game& g) {
    auto& client = g.services().get<GooglePlaySlot>().client;
    if (!client) client = makeLocalGooglePlayClient(saveFile(g).folder() + "/googleplay", g.isAndroid());
    return *client;
}

void useGooglePlayClient(Game& g, std::unique_ptr<GooglePlayClient> client) {
    g.services().get<GooglePlaySlot>().client = std::move(client);
}

}  // namespace bh
