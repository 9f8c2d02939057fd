#include "game/online/Obj_Social_Controller.h"

#include "engine/diagnostics.h"
#include "game/base/PlayerBody.h"
#include "game/base/build_settings.h"
#include "game/base/globals.h"
#include "game/base/google_play_client.h"
#include "game/base/save_file.h"
#include "game/base/steam_client.h"
#include "game/online/awards.h"
#include "game/online/gamejolt.h"

namespace bh {

BH_ROOT_KIND(Obj_Social_Controller, "", 0, true);
BH_KEEP_AWAKE(Obj_Social_Controller);

namespace {

constexpr int kPingTimer = 0, kAwardTimer = 10, kLeaderboardTimer = 11;
constexpr int kFirstAwardCheck = 35, kAwardCheckEvery = 40;
constexpr int kFirstLeaderboards = 30, kLeaderboardsEvery = 300;
constexpr double kPingSeconds = 30;
constexpr const char* kScreenshotFile = "Brinkhop_Steam_Screenshot.png";

double pingFrames(Game& g) { return kPingSeconds * g.room().speed; }

}  // namespace

void makeSocialController(Game& g) {
    if (g.count(kindOf<Obj_Social_Controller>()) == 0) g.create<Obj_Social_Controller>(0, 0);
}

void Scr_Steam_Screenshot(Game& g) {
    if (g.isAndroid()) return;
    SteamClient& steam = steamClient(g);
    if (!steam.isInitialised() || !steam.isScreenshotRequested()) return;
    const std::string file = saveFile(g).folder() + "/" + kScreenshotFile;
    if (!g.drawBackend().screenshot(file)) {
        reportf(DiagLevel::Warning, "online", "steam: the screen could not be saved for a screenshot\n");
        return;
    }
    steam.sendScreenshot(file, g.room().view.portW, g.room().view.portH);
}

void Obj_Social_Controller::onCreate() {
    visible = false;
    setTimer(kAwardTimer, kFirstAwardCheck);
    setTimer(kLeaderboardTimer, kFirstLeaderboards);
    const BuildSettings& s = buildSettings(game());
    // Headless runs (tests, replays, scripted checks) never reach beyond this
    // machine: there Game Jolt only talks to a server on it.
    std::string base = s.gameJoltApiBase;
    if (game().options().headless && !base.empty() && !namesThisMachine(base)) base.clear();
    gj_init(game(), s.gameJoltGameId, s.gameJoltPrivateKey, base);
    loginHandle = gj_user_autologin(game());
}

void Obj_Social_Controller::onTimer(int slot) {
    Game& g = game();
    if (slot == kPingTimer) {
        // Pings only while logged in: a logout ends them.
        if (!gj_user_isloggedin(g)) return;
        pingHandle = gj_session_ping(g, true);
        setTimer(kPingTimer, pingFrames(g));
    } else if (slot == kAwardTimer) {
        double jumps = 0, deaths = 0;
        {
            SaveAccess save(g);
            jumps = save.readReal("Config", "JumpsPerformed", 0);
            deaths = save.readReal("Config", "TotalDeaths", 0);
        }
        for (const AwardRow& row : kAwardTable)
            if ((std::string(row.ladder) == "Jump" ? jumps : deaths) > row.threshold)
                Scr_Achievement_Send(g, row.ladder, row.tier);
        setTimer(kAwardTimer, kAwardCheckEvery);
    } else if (slot == kLeaderboardTimer && g.isAndroid()) {
        GooglePlayClient& play = googlePlayClient(g);
        if (play.available()) {
            const BuildSettings& s = buildSettings(g);
            play.postScore(s.googlePlayLeaderboardJumps, globals(g).JumpsPerformed);
            play.postScore(s.googlePlayLeaderboardCoins, globals(g).TotalCoins);
        }
        setTimer(kLeaderboardTimer, kLeaderboardsEvery);
    }
}

void Obj_Social_Controller::onUpdate() { Scr_Steam_Screenshot(game()); }

void Obj_Social_Controller::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Http) return;
    Game& g = game();
    const int id = gj_result_id(e);
    if (id == 0) return;
    const GjStatus status = gj_result_status(g, e);
    if (id == loginHandle) {
        loginHandle = 0;
        if (status == GjStatus::Success) {
            // Only a name and token the service accepted are kept.
            gj_user_autologin_saveinfo(g);
            sessionHandle = gj_session_open(g);
            setTimer(kPingTimer, pingFrames(g));
        }
    } else if (id == sessionHandle || id == pingHandle) {
        (id == sessionHandle ? sessionHandle : pingHandle) = 0;
        // A session the service does not keep is not pinged; the next login
        // opens a new one.
        if (status != GjStatus::Success) setTimer(kPingTimer, -1);
    } else {
        awardAnswered(g, id, status);
    }
    gj_result_clear(g);
}

void Obj_Social_Controller::fields(FieldList& f) {
    f.add("loginHandle", loginHandle);
    f.add("sessionHandle", sessionHandle);
    f.add("pingHandle", pingHandle);
}

}  // namespace bh
