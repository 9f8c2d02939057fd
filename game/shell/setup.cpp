#include "game/shell/setup.h"

#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/credential_store.h"
#include "game/base/facebook_client.h"
#include "game/base/globals.h"
#include "game/base/player_settings.h"
#include "game/base/save_file.h"
#include "game/lan/lan_services.h"
#include "game/shell/Obj_GameInitalize.h"

namespace bh {

namespace {

// The world's Steam client and the answers it gave since the last pump.
struct SteamState {
    std::unique_ptr<SteamClient> client = std::make_unique<NoSteamClient>();
    std::vector<nlohmann::json> answers;  // collected during pump()
};

SteamState& steam(Game& g) { return g.services().get<SteamState>(); }

std::string steamSetting(const Game& g) {
    if (const char* chosen = std::getenv("BRINKHOP_STEAM"); chosen && *chosen) return chosen;
    return g.isAndroid() ? "off" : "local";
}

void pumpSteam(Game& g) {
    SteamState& s = steam(g);
    s.client->pump();
    std::vector<nlohmann::json> ready;
    ready.swap(s.answers);
    for (nlohmann::json& answer : ready)
        g.postAsync(
            AsyncEvent{AsyncEvent::Type::Steam, std::make_shared<const nlohmann::json>(std::move(answer))});
}

}  // namespace

SteamClient& steamClient(Game& g) { return *steam(g).client; }

// The sink only collects: answers reach the game at its next frame pump.
SteamEventSink steamAnswerSink(Game& g) {
    SteamState* s = &steam(g);
    return [s](const nlohmann::json& answer) { s->answers.push_back(answer); };
}

void useSteamClient(Game& g, std::unique_ptr<SteamClient> client) {
    SteamState& s = steam(g);
    s.client = client ? std::move(client) : std::make_unique<NoSteamClient>();
    s.answers.clear();
}

void configureWorld(Game& g) {
    g.draw().setDefaultFont("Font_Default");
    g.setSolidTileKind("oBlock");
    g.setTraceGlobals([](Game& world, nlohmann::ordered_json& into) { into = globals(world).toJson(); });
}

RunnerHooks gameHooks() {
    RunnerHooks hooks;
    hooks.firstRoom = "Room_Inicio";
    hooks.setup = setupGame;
    return hooks;
}

void setupGame(Game& g, const RunnerOptions& o) {
    configureWorld(g);
    SaveFile& save = saveFile(g);
    save.setFolder(o.saveDir);
    // A player's desktop keeps the Game Jolt token in its keyring; headless
    // runs and Android keep it sealed in the save file.
    save.useKeyring(!o.headless && !g.isAndroid() ? secretServiceStore() : nullptr);
    useSteamClient(g, makeSteamClient(steamSetting(g), save.folder() + "/steam", steamAnswerSink(g)));
    g.addFramePump([&g] { pumpSteam(g); });
    g.addFramePump([&g] { facebookClient(g).pump(); });
    prepareSaveAndTotals(g);
    loadPlayerSettings(g);
    if (o.lanPort > 0) lanOptions(g).portSearchStart = o.lanPort;
}

}  // namespace bh
