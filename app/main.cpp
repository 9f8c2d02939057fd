// Brinkhop: the game's executable. Without --headless it opens a window;
// with it, it runs a fixed number of frames without one (see README).
#include <cstdio>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/game.h"
#include "engine/runner.h"
#include "game/shell/setup.h"

using namespace bh;

namespace {

int runWindowed(const RunnerOptions& opts, const RunnerHooks& hooks) {
    std::string error;
    auto platform = SdlPlatform::openWindow(opts.fullScreen, error);
    if (!platform) {
        std::fprintf(stderr, "brinkhop: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    GameOptions go;
    if (!opts.dataDir.empty()) go.dataDir = opts.dataDir;
    go.saveDir = opts.saveDir;
    go.seed = opts.seed;
    go.seeded = opts.seeded;
    go.os = opts.os;
    Game game(go, &platform->draw(), &platform->audio(), &platform->system());
    if (!game.loadRoomOrder(go.dataDir + "/rooms/order.txt", error))
        std::fprintf(stderr, "brinkhop: %s\n", error.c_str());
    hooks.setup(game, opts);
    std::string first = opts.room.empty() ? hooks.firstRoom : opts.room;
    if (!game.start(first, error)) {
        std::fprintf(stderr, "brinkhop: cannot start in room '%s': %s\n", first.c_str(), error.c_str());
        return 2;
    }
    return platform->run(game);
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions opts;
    std::string error;
    if (!parseRunnerArgs(std::vector<std::string>(argv + 1, argv + argc), opts, error)) {
        std::fprintf(stderr, "brinkhop: %s\n%s", error.c_str(), runnerUsage().c_str());
        return 2;
    }
    if (opts.help) {
        std::printf("%s", runnerUsage().c_str());
        return 0;
    }
    RunnerHooks hooks;
    hooks.setup = setupGame;
    std::unique_ptr<SdlPlatform> pictures;
    hooks.makeScreenshotDraw = [&](std::string& why) -> DrawBackend* {
        pictures = SdlPlatform::openOffscreen(1280, 720, why);
        return pictures ? &pictures->draw() : nullptr;
    };
    return opts.headless ? runHeadless(opts, hooks) : runWindowed(opts, hooks);
}
