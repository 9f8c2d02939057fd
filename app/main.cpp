// Brinkhop: the game's executable. Without --headless it opens a window;
// with it, it runs a fixed number of frames without one (see README).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "backend/sdl/sdl_renderer_choice.h"
#include "backend/sdl/sdl_text.h"
#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/runner.h"
#include "game/base/save_file.h"
#include "game/shell/setup.h"

using namespace bh;

namespace {

// An installed game keeps its data in share/brinkhop beside its bin/
// folder, wherever that was put; a game run from its build folder finds none
// there and reads the source tree's.
std::string installedDataDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path data = exe.parent_path().parent_path() / "share" / "brinkhop";
    return fs::is_regular_file(data / "rooms" / "order.txt", ec) ? data.string() : "";
}

int runWindowed(const RunnerOptions& opts, const RunnerHooks& hooks) {
    std::string error;
    auto platform = SdlPlatform::openWindow(kGameTitle, opts.fullScreen, error,
                                            rendererSetting(SaveFile(opts.saveDir).folder()));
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
    if (opts.dataDir.empty()) opts.dataDir = installedDataDir();
    RunnerHooks hooks = gameHooks();
    std::unique_ptr<SdlPlatform> pictures;
    hooks.makeScreenshotDraw = [&](std::string& why) -> DrawBackend* {
        pictures = SdlPlatform::openOffscreen(kScreenWidth, kScreenHeight, why);
        return pictures ? &pictures->draw() : nullptr;
    };
    // Headless runs measure texts with the real fonts (SDL_ttf needs no display).
    std::shared_ptr<TextCache> fonts;
    if (opts.headless) {
        fonts = std::make_shared<TextCache>(nullptr);
        hooks.measureText = [fonts](const FontInfo* font, const std::string& text) {
            return fonts->width(font, text);
        };
    }
    return opts.headless ? runHeadless(opts, hooks) : runWindowed(opts, hooks);
}
