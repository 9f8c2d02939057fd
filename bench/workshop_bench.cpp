// The workshop, drawn in software at 1280 x 720 (the pictures the desktop
// backend makes), on the local Steam stand-in:
//
//   BM_WorkshopBrowser   the browser with 50 entries, all with previews:
//                        the worst frame while the previews are downloaded
//                        and decoded, and the median, p99 and worst frame
//                        once they are all in (microseconds)
//   BM_WorkshopUpload    the edit room: an ordinary frame's median, and the
//                        frames of an upload (the click's, the picture and
//                        the save, the item's creation, the submit with its
//                        copy of the three files, the preview and the level
//                        into the stand-in): the worst of them and which
//                        frame after the click it was
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/sdl/sdl_platform.h"
#include "engine/headless.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/base/steam_client.h"
#include "game/editor/Obj_LEC_QuickBar_UploadLevel.h"
#include "game/editor/Obj_LevelEditor_SearchNew_Base.h"
#include "game/editor/level_folder.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

using namespace bh;

namespace {

namespace fs = std::filesystem;

struct FrameTimes {
    std::vector<double> us;
    void add(double v) { us.push_back(v); }
    double at(double p) {
        if (us.empty()) return 0;
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        return sorted[size_t(p * double(sorted.size() - 1) + 0.5)];
    }
    double worst() const { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()); }
};

double timedStep(Game& g) {
    const auto t0 = std::chrono::steady_clock::now();
    g.step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// A world drawing in software, saving in `folder`, on the stand-in there.
struct WorkshopWorld {
    explicit WorkshopWorld(const std::string& folder, std::string& error) {
        pictures = makeOffscreenDraw(kScreenWidth, kScreenHeight, error);
        if (!pictures) return;
        world.useBackends(pictures.get());
        Game& g = world.make(headlessOptions());
        configureWorld(g);
        saveFile(g).setFolder(folder);
        useSteamClient(g, std::make_unique<LocalSteamClient>(folder + "/steam", steamAnswerSink(g)));
        g.addFramePump([&g] { pumpSteam(g); });
    }
    std::unique_ptr<SdlDraw> pictures;
    TestWorld world;
};

void BM_WorkshopBrowser(benchmark::State& state) {
    const TempFolder folder("brinkhop-bench-workshop");
    // 50 items by hand, each with a preview as big as the game's own uploads
    // (a 1280 x 720 picture of a level's screen).
    const std::string preview = folder.path() + "/screen.png";
    {
        std::string error;
        WorkshopWorld w(folder.path(), error);
        if (!w.pictures) {
            state.SkipWithError(error.c_str());
            return;
        }
        w.world.enter("Room_LevelEditor_EditRoom", error);
        w.world.step(2);
        if (!w.pictures->screenshot(preview)) {
            state.SkipWithError("no picture of the edit room");
            return;
        }
    }
    for (int i = 1; i <= 50; ++i) {
        const fs::path dir = fs::path(folder.path()) / "steam" / "workshop" / std::to_string(i);
        fs::create_directories(dir);
        fs::copy_file(preview, dir / "preview.png");
        std::ofstream(dir / "item.json") << nlohmann::json{{"title", "Level " + std::to_string(i)},
                                                           {"owner", 76561197960265730ull}, {"score", i % 7},
                                                           {"visibility", 0}, {"revision", 1},
                                                           {"preview", "preview.png"}}
                                                .dump();
    }
    FrameTimes loading, loaded;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        WorkshopWorld w(folder.path(), error);
        if (!w.pictures) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::string why;
        w.world.enter("Room_LevelEditor_Play_SearchNew", why);
        state.ResumeTiming();
        Game& g = *w.world;
        auto allIn = [&] {
            auto entries = g.all<Obj_LevelEditor_SearchNew_Base>();
            return entries.size() == 50 &&
                   std::all_of(entries.begin(), entries.end(), [](auto* e) { return e->HasPreview == 1; });
        };
        for (int f = 0; f < 120 && !allIn(); ++f) loading.add(timedStep(g));
        if (!allIn()) {
            state.SkipWithError("the previews did not all come in");
            return;
        }
        for (int f = 0; f < 300; ++f) loaded.add(timedStep(g));
    }
    state.counters["loading_worst_us"] = loading.worst();
    state.counters["loading_median_us"] = loading.at(0.5);
    state.counters["loading_frames"] = double(loading.us.size()) / double(state.iterations());
    state.counters["loaded_median_us"] = loaded.at(0.5);
    state.counters["loaded_p99_us"] = loaded.at(0.99);
    state.counters["loaded_worst_us"] = loaded.worst();
}
BENCHMARK(BM_WorkshopBrowser)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkshopUpload(benchmark::State& state) {
    FrameTimes ordinary, upload;
    double worstAfter = 0;
    std::vector<double> byFrame(6, 0.0);  // each frame after the click, summed over the runs
    for (auto _ : state) {
        state.PauseTiming();
        const TempFolder folder("brinkhop-bench-upload");
        std::string error;
        WorkshopWorld w(folder.path(), error);
        if (!w.pictures) {
            state.SkipWithError(error.c_str());
            return;
        }
        Game& g = *w.world;
        globals(g).LevelEditorSaveName = "Bench Level";
        openEditorLevel(g, "Bench Level");
        std::string why;
        w.world.enter("Room_LevelEditor_EditRoom", why);
        state.ResumeTiming();
        auto* button = g.first<Obj_LEC_QuickBar_UploadLevel>();
        g.input.mouseRoom(640, 360);  // in the middle: the view stays
        for (int f = 0; f < 120; ++f) ordinary.add(timedStep(g));
        g.input.mouseRoom(button->x, button->y);
        g.input.mouseButton(MouseButton::Left, true);
        ordinary.add(timedStep(g));
        g.input.mouseButton(MouseButton::Left, false);
        double worst = 0;
        for (int f = 0; f < 6; ++f) {
            const double us = timedStep(g);
            upload.add(us);
            byFrame[size_t(f)] += us;
            if (us > worst) worst = us, worstAfter = f;
        }
        if (button->stage() != Obj_LEC_QuickBar_UploadLevel::Stage::Uploading &&
            button->stage() != Obj_LEC_QuickBar_UploadLevel::Stage::Done) {
            state.SkipWithError(("the upload did not go: " + button->Status).c_str());
            return;
        }
    }
    state.counters["ordinary_median_us"] = ordinary.at(0.5);
    state.counters["ordinary_worst_us"] = ordinary.worst();
    state.counters["upload_median_us"] = upload.at(0.5);
    state.counters["upload_worst_us"] = upload.worst();
    state.counters["upload_worst_frame"] = worstAfter;
    for (size_t f = 0; f < byFrame.size(); ++f)
        state.counters["after_click_" + std::to_string(f) + "_us"] = byFrame[f] / double(state.iterations());
}
BENCHMARK(BM_WorkshopUpload)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
