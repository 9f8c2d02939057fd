#include "game/shell/Obj_SaveNotice.h"
#include "game/shell/setup.h"

#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/credential_store.h"
#include "game/base/facebook_client.h"
#include "game/base/globals.h"
#include "game/base/player_settings.h"
#include "game/base/google_play_client.h"
#include "game/base/save_file.h"
#include "game/core/level_visit.h"
#include "game/online/Obj_Social_Controller.h"
#include "game/lan/lan_services.h"
#include "game/progress/Obj_DeathMarks.h"
#include "game/progress/watch.h"
#include "game/shell/Obj_GameInitalize.h"

namespace bh {

namespace {

std::string steamSetting(const Game& g) {
    if (const char* chosen = std::getenv("BRINKHOP_STEAM"); chosen && *chosen) return chosen;
    return g.isAndroid() ? "off" : "local";
}

}  // namespace

void configureWorld(Game& g) {
    g.draw().setDefaultFont("Font_Default");
    g.setSolidTileKind("oBlock");
    g.setTraceGlobals([](Game& world, nlohmann::ordered_json& into) { into = globals(world).toJson(); });
}

RunnerHooks gameHooks() {
    RunnerHooks hooks;
    hooks.firstRoom = "Room_Inicio";
    hooks.setup = setupGame;
    hooks.startWatch = [](Game& g, const std::string& key, std::string& room, std::string& error) {
        return prepareWatch(g, key, "", room, error);
    };
    hooks.startDeathMap = prepareDeathMap;
    return hooks;
}

void setupGame(Game& g, const RunnerOptions& o) {
    configureWorld(g);
    SaveFile& save = saveFile(g);
    save.setFolder(o.saveDir);
    // A player's desktop keeps the Game Jolt token in its keyring; headless
    // runs and Android keep it sealed in the save file.
    save.useKeyring(!o.headless && !g.isAndroid() ? secretServiceStore() : nullptr);
    auto steam = makeSteamClient(steamSetting(g), save.folder() + "/steam", steamAnswerSink(g));
    // A window never waits for the stand-in's copies; a headless run does, so its trace is the same each run.
    if (auto* local = dynamic_cast<LocalSteamClient*>(steam.get()); local && !o.headless) local->setWaitsForCopies(false);
    useSteamClient(g, std::move(steam));
    g.addFramePump([&g] { pumpSteam(g); });
    g.addFramePump([&g] { facebookClient(g).pump(); });
    g.addFramePump([&g] { googlePlayClient(g).pump(g); });
    if (o.visitSeeded) levelVisits(g).everyVisit = o.visitSeed;
    prepareSaveAndTotals(g);
    g.addFramePump([&g] { watchSaveFile(g); });
    loadPlayerSettings(g);
    // The social controller lives from here to the end, whatever the first room.
    makeSocialController(g);
    if (o.lanPort > 0) lanOptions(g).portSearchStart = o.lanPort;
}

}  // namespace bh
