// Brinkhop: the game's executable. Without --headless it opens a window;
// with it, it runs a fixed number of frames without one (see README).
#include <cstdio>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/runner.h"
#include "game/shell/setup.h"

using namespace bh;

namespace {

int runWindowed(const RunnerOptions& opts, const RunnerHooks& hooks) {
    std::string error;
    auto platform = SdlPlatform::openWindow(kGameTitle, opts.fullScreen, error);
    if (!platform) {
        reportf(DiagLevel::Error, "app", "brinkhop: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    Game game(gameOptions(opts), &platform->draw(), &platform->audio(), &platform->system());
    if (!startGame(game, opts, hooks)) return 2;
    const int code = platform->run(game);
    return code == 0 && !recordingWritten(game) ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions opts;
    std::string error;
    if (!parseRunnerArgs(std::vector<std::string>(argv + 1, argv + argc), opts, error)) {
        reportf(DiagLevel::Error, "app", "brinkhop: %s\n%s", error.c_str(), runnerUsage().c_str());
        return 2;
    }
    if (opts.help) {
        std::printf("%s", runnerUsage().c_str());
        return 0;
    }
    RunnerHooks hooks = gameHooks();
    std::unique_ptr<SdlPlatform> pictures;
    hooks.makeScreenshotDraw = [&](std::string& why) -> DrawBackend* {
        pictures = SdlPlatform::openOffscreen(kScreenWidth, kScreenHeight, why);
        return pictures ? &pictures->draw() : nullptr;
    };
    return opts.headless ? runHeadless(opts, hooks) : runWindowed(opts, hooks);
}
