// The workshop, drawn in software at 1280 x 720 (the pictures the desktop
// backend makes), on the local Steam stand-in:
//
//   BM_WorkshopBrowser   the browser with 50 entries, all with previews:
//                        the worst frame while the previews are downloaded
//                        and decoded, and the median, p99 and worst frame
//                        once they are all in (microseconds)
//   BM_WorkshopUpload    the edit room: an ordinary frame's median, and the
//                        frames of an upload from the click to the submit
//                        (the picture, written beside the game, the save,
//                        the item's creation, the submit with its copy of
//                        the level files and the preview into the
//                        stand-in): their median, the worst and which frame
//                        after the click it was, and how many frames the
//                        upload took to be sent (frames run unpaced here)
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
        // As a window's game has it: the stand-in's copies never hold a frame up.
        auto steam = std::make_unique<LocalSteamClient>(folder + "/steam", steamAnswerSink(g));
        steam->setWaitsForCopies(false);
        useSteamClient(g, std::move(steam));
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
    std::vector<double> byFrame(3, 0.0);  // the first frames after the click, summed over the runs
    double framesToSend = 0;
    std::vector<double> lastFrames(3, 0.0);  // the last frames before the upload is sent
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
        // The picture is written beside the game: the frames go on until the upload is sent.
        double worst = 0;
        int frames = 0;
        for (; frames < 2000 && button->stage() != Obj_LEC_QuickBar_UploadLevel::Stage::Uploading &&
               button->stage() != Obj_LEC_QuickBar_UploadLevel::Stage::Failed;
             ++frames) {
            const double us = timedStep(g);
            upload.add(us);
            if (frames < int(byFrame.size())) byFrame[size_t(frames)] += us;
            if (us > worst) worst = us, worstAfter = frames;
        }
        framesToSend += frames;
        for (int k = 1; k <= 3 && frames - k >= 0; ++k) lastFrames[size_t(k - 1)] += upload.us[upload.us.size() - size_t(k)];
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
    state.counters["frames_to_send"] = framesToSend / double(state.iterations());
    for (size_t k = 0; k < lastFrames.size(); ++k)
        state.counters["before_sent_" + std::to_string(k) + "_us"] = lastFrames[k] / double(state.iterations());
    for (size_t f = 0; f < byFrame.size(); ++f)
        state.counters["after_click_" + std::to_string(f) + "_us"] = byFrame[f] / double(state.iterations());
}
BENCHMARK(BM_WorkshopUpload)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
