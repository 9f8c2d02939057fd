#include "game/shell/Obj_GameInitalize.h"

#include <chrono>

#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/online/Obj_Social_Facebook.h"
#include "game/shell/setup.h"

namespace bh {

BH_ROOT_KIND(Obj_GameInitalize, "", -50, false);

namespace {
constexpr int kCloudTimer = 0;
constexpr double kCloudStartX = -160;
}  // namespace

std::string versionText() { return std::string("VERSION ALPHA 2.9..12 | Release: ") + BRINKHOP_BUILD_CONFIG; }

namespace {

// Only these six keys live in game-wide variables; every other key is read
// from the file when it is needed.
void loadTotals(Game& game) {
    Globals& g = globals(game);
    SaveAccess save(game);
    if (!game.isAndroid()) g.FullScreen = save.readReal("Config", "FullScreen", 0);
    g.Money = save.readReal("Config", "Money", 0);
    g.JumpsPerformed = save.readReal("Config", "JumpsPerformed", 0);
    g.TotalCoins = save.readReal("Config", "TotalCoins", 0);
    g.TotalDeaths = save.readReal("Config", "TotalDeaths", 0);
    g.CharacterPicked = save.readReal("Characters", "Picked", 0);
    save.close();
}

}  // namespace

void prepareSaveAndTotals(Game& game) {
    // Every run differs, unless the game was given a seed (replays, tests).
    if (!game.options().seeded)
        game.rng.seed_(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    prepareSaveFile(saveFile(game), game.os(),
                    game.system());  // creates a missing file with Scr_Saving_ResetAll
    // After the file exists, so a first run copies the fresh file.
    if (!game.isAndroid()) Scr_Steam_Cloud_Save(saveFile(game), steamClient(game));
    loadTotals(game);
    // The platform draws pixel-sharp, keeps no texture cache between rooms
    // and never reports a double tap as a second button, so nothing else is
    // left to prepare here.
}

// The save file and the totals were prepared when the program started
// (prepareSaveAndTotals), whatever room came first; the opening room only
// shows the splash and the clouds.
void Obj_GameInitalize::onCreate() {
    if (game().isAndroid()) signInToFacebook(game());
    game().createByName("Obj_SplashFront", 0, 0);
    game().createByName("Obj_SplashBack", 0, 0);
    setTimer(kCloudTimer, 10);
}

void Obj_GameInitalize::onTimer(int slot) {
    if (slot != kCloudTimer) return;
    sendCloud();
    setTimer(kCloudTimer, static_cast<double>(rng().irange(230, 260)));
}

// Clouds pass above or below the title, never across it.
void Obj_GameInitalize::sendCloud() {
    bool high = rng().irange(0, 1) == 0;
    double height = static_cast<double>(high ? rng().irange(20, 240) : rng().irange(430, 640));
    game().createByName("Obj_Cloud", kCloudStartX, height);
}

void Obj_GameInitalize::onDraw(Draw& d) {
    d.setFont("Font_LevelSelectScores");
    d.setColor(kBlack);
    d.setAlpha(1);
    d.setAlign(HAlign::Left, VAlign::Top);
    d.text(20, 20, versionText());
}

}  // namespace bh
