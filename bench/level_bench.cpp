// The real thing: the test level Room_Test_Level with every kind of the
// game, and the heaviest campaign level, played by a script, timed frame by
// frame. Each run is one scripted play
// of a fixed number of frames; besides the mean it reports the median, the
// 99th percentile and the worst frame in microseconds, and each figure as a
// ratio to its goal (below 1 is within the goal).
//
//   BM_LevelFrame/sim            simulation alone (the headless runner)
//   BM_LevelFrame/sim+draw       simulation and the software drawing at
//                                1280 x 720 (the --screenshot path)
//   BM_LevelFrame/sim+draw_plain the same, each picture drawn as one plain
//                                copy: what the drawing cost before its
//                                shortcuts, side by side
//   BM_CampaignFrame/...         Room_C1_Lvl9 (most objects, widest room of
//                                the campaign) played by its own replay
//   BM_LevelFrame/sim_x10        simulation of the level tiled ten times
//                                side by side, and its median as a ratio to
//                                the plain level's from the same run
//   BM_WindowFrame               simulation and drawing into a window
//                                through the renderer the game picks (set
//                                BRINKHOP_RENDERER, or SDL_RENDER_DRIVER to
//                                leave it to SDL), with the picture shown;
//                                needs a display
//   BM_ChapterLevel/L/0          chapter-1 level L played by its replay
//                                from the start to the door, simulated and
//                                drawn in software at 1280 x 720: median,
//                                p99, worst and first frame (the first is
//                                when the room's images are needed), and
//                                the room's entry before it (where they are
//                                decoded now, on worker threads); where the
//                                door is reached, the frame that enters the
//                                next room and that room's first frame
//   BM_ChapterLevel/L/1          the same replay with a crush death every
//                                90 frames (the camera shakes 8 frames,
//                                blood flies, the player respawns): the
//                                shaking frames' median against the clean
//                                run's median
//   BM_RestingDeaths             idle frames of the level with no death and
//                                with 2,000 resting death entities, side by
//                                side: medians, p99, worst and their ratio
//   BM_LongPlay                  200,000 frames of a seeded random player
//                                (back and forth, jumps, restarts): frames a
//                                second over the first and the last 5,000
//                                frames, and live entities at both ends
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/sdl/sdl_platform.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "game/base/PlayerBody.h"
#include "game/base/globals.h"
#include "game/core/death.h"
#include "game/core/oPlayer.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/progress/level_completion.h"
#include "tests/game/play_scripts.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

using namespace bh;

namespace {

constexpr const char* kLevel = "Room_Test_Level";
constexpr long long kScriptFrames = 6600;
constexpr const char* kCampaignLevel = "Room_C1_Lvl9";
constexpr long long kReplayFrames = 700;  // within its replay, still in the level

// Goals, in microseconds.
constexpr double kSimMedianGoal = 30;      // what a frame cost before: keep it
constexpr double kSimWorstGoal = 500;      // no frame waits on the disk
constexpr double kDrawnMedianGoal = 2500;  // simulation + drawing, median
constexpr double kAreaRatioGoal = 1.25;
constexpr double kJumpRatioGoal =
    2;  // a jump frame (a save-file write) against the median frame    // a ten times larger level costs what its view costs

// The level `copies` times side by side. The level's single things (its
// controller, respawn marker and camera turn zone) stay in the first copy.
RoomData tiledLevel(const RoomData& level, int copies) {
    RoomData r = level;
    r.width = level.width * copies;
    r.objects.clear();
    for (int c = 0; c < copies; ++c)
        for (PlacedObject o : level.objects) {
            const bool single = o.kind == "Obj_Controller" || o.kind == "Obj_Respawn";
            if (c > 0 && single) continue;
            o.x += c * level.width;
            r.objects.push_back(o);
        }
    for (TileLayerData& t : r.tileLayers) {
        const TileLayerData one = t;
        t.columns = one.columns * copies;
        t.frames.assign((size_t)t.columns * t.rows, -1);
        for (int row = 0; row < one.rows; ++row)
            for (int col = 0; col < t.columns; ++col)
                t.frames[(size_t)(row * t.columns + col)] =
                    one.frames[(size_t)(row * one.columns + col % one.columns)];
    }
    return r;
}

// One game in the test level as the runner starts it, with the game's own
// set-up, a fresh save folder and a script feeding the input.
struct LevelPlay {
    TempFolder save{"brinkhop-level-bench"};  // a save folder of its own for each run
    std::unique_ptr<SdlDraw> pictures;
    TestWorld world;  // after the pictures it may draw into: ends before them
    std::unique_ptr<Game>& game = world.game;
    ScriptFeeder feeder;
    double entryMicros = 0;  // entering the first room, before its first frame

    LevelPlay(const char* level, bool drawn, int copies, std::vector<ScriptEvent> script, std::string& error)
        : feeder(std::move(script)) {
        if (drawn && !(pictures = makeOffscreenDraw(kScreenWidth, kScreenHeight, error))) return;
        const RunnerOptions opts = headlessRun(save.path(), level);
        world.useBackends(pictures.get());
        world.make(opts);
        if (copies > 1) {
            RoomData data;
            if (!loadRoomFile(game->options().dataDir + "/rooms/" + level + ".json", data, error)) {
                world.end();
                return;
            }
            game->addRoom(tiledLevel(data, copies));
        }
        const auto t0 = std::chrono::steady_clock::now();
        const bool started = startGame(*game, opts, gameHooks());
        entryMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (!started) {
            error = std::string("cannot start in ") + level;
            world.end();
        }
    }
    void frame() {
        feeder.feed(game->frameNumber(), game->input);
        game->step();
    }
};

// A level's own replay, as the campaign's replays keep it.
std::vector<ScriptEvent> replayOf(const char* level, std::string& error) {
    std::vector<ScriptEvent> events;
    std::ifstream in(std::string(BRINKHOP_DATA_DIR) + "/rooms/replays/" + level + ".input");
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !parseInputScript(text.str(), events, error)) error = std::string("no replay of ") + level;
    return events;
}

// The game drawing into a real window, through the platform's own drawing.
struct WindowPlay {
    TempFolder save{"brinkhop-level-bench"};
    std::unique_ptr<SdlPlatform> platform;
    TestWorld world;  // headless sound; ends before the window
    std::unique_ptr<Game>& game = world.game;
    ScriptFeeder feeder;
    std::string renderer;

    WindowPlay(std::vector<ScriptEvent> script, std::string& error) : feeder(std::move(script)) {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the frame's cost, not the screen's pace
        if (!(platform = SdlPlatform::openWindow(kGameTitle, false, error))) return;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(SDL_GetRenderer(platform->nativeWindow()), &info) == 0) renderer = info.name;
        RunnerOptions opts;
        opts.seeded = true;
        opts.seed = 1;
        opts.saveDir = save.path();
        opts.room = kLevel;
        world.useBackends(&platform->draw(), nullptr, &platform->system());
        if (!world.start(opts, gameHooks())) {
            error = std::string("cannot start in ") + kLevel;
            world.end();
        }
    }
    void frame() {
        platform->pumpEvents(*game);
        feeder.feed(game->frameNumber(), game->input);
        game->step();
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5))];
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Plays the script once, a frame per benchmark iteration, and returns each
// frame's time in microseconds; the frames with a ground jump (each one
// writes the save file) also go to `jumps`.
std::vector<double> timeFrames(benchmark::State& state, LevelPlay& play,
                               std::vector<double>* jumps = nullptr) {
    std::vector<double> micros;
    micros.reserve(kScriptFrames);
    for (auto _ : state) {
        const double jumpsBefore = globals(*play.game).JumpsPerformed;
        const auto t0 = std::chrono::steady_clock::now();
        play.frame();
        const double s = seconds(std::chrono::steady_clock::now() - t0);
        state.SetIterationTime(s);
        micros.push_back(s * 1e6);
        if (jumps && globals(*play.game).JumpsPerformed != jumpsBefore) jumps->push_back(s * 1e6);
    }
    return micros;
}

void report(benchmark::State& state, const std::vector<double>& micros, double medianGoal, double worstGoal) {
    const double median = percentile(micros, 0.5), p99 = percentile(micros, 0.99),
                 worst = percentile(micros, 1.0);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["worst_us"] = worst;
    state.counters["median/goal"] = median / medianGoal;
    if (worstGoal > 0) state.counters["worst/goal"] = worst / worstGoal;
}

double plainLevelMedian = 0;  // of the last BM_LevelFrame/sim, for the area ratio

void BM_LevelFrame(benchmark::State& state, bool drawn, int copies, bool plain) {
    std::string error;
    LevelPlay play(kLevel, drawn, copies, runAndJumpScript(kScriptFrames), error);
    if (play.pictures) play.pictures->setPlainCopies(plain);
    if (!play.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> jumps;
    const std::vector<double> micros = timeFrames(state, play, &jumps);
    report(state, micros, drawn ? kDrawnMedianGoal : kSimMedianGoal, drawn ? 0 : kSimWorstGoal);
    state.counters["entities"] = (double)play.game->entityCount();
    const double median = percentile(micros, 0.5);
    if (!drawn && !jumps.empty()) {
        // A jump frame may cost at most twice a plain frame.
        state.counters["jumps"] = (double)jumps.size();
        state.counters["jump_median_us"] = percentile(jumps, 0.5);
        state.counters["jump_worst_us"] = percentile(jumps, 1.0);
        state.counters["jump/plain/goal"] = percentile(jumps, 0.5) / median / kJumpRatioGoal;
    }
    if (!drawn && copies == 1) plainLevelMedian = median;
    if (copies > 1 && plainLevelMedian > 0) {
        state.counters["vs_plain"] = median / plainLevelMedian;
        state.counters["vs_plain/goal"] = median / plainLevelMedian / kAreaRatioGoal;
    }
}
BENCHMARK_CAPTURE(BM_LevelFrame, sim, false, 1, false)
    ->Iterations(kScriptFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, sim + draw, true, 1, false)
    ->Iterations(kScriptFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, sim + draw_plain, true, 1, true)
    ->Iterations(kScriptFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, sim_x10, false, 10, false)
    ->Iterations(kScriptFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CampaignFrame(benchmark::State& state, bool drawn) {
    std::string error;
    std::vector<ScriptEvent> replay = replayOf(kCampaignLevel, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    LevelPlay play(kCampaignLevel, drawn, 1, std::move(replay), error);
    if (!play.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    report(state, timeFrames(state, play), drawn ? kDrawnMedianGoal : kSimMedianGoal,
           drawn ? 0 : kSimWorstGoal);
    state.SetLabel(play.game->room().name);  // still the level: the replay ends at its door
}
BENCHMARK_CAPTURE(BM_CampaignFrame, sim, false)
    ->Iterations(kReplayFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CampaignFrame, sim + draw, true)
    ->Iterations(kReplayFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
    std::string error;
    WindowPlay play(runAndJumpScript(kScriptFrames), error);
    if (!play.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(kScriptFrames);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        play.frame();
        const double s = seconds(std::chrono::steady_clock::now() - t0);
        state.SetIterationTime(s);
        micros.push_back(s * 1e6);
    }
    // A window without a graphics card (Xvfb, Mesa's llvmpipe) keeps 60 Hz.
    constexpr double kWindowMedianGoal = 8000, kWindowP99Goal = 12000;
    report(state, micros, kWindowMedianGoal, 0);
    state.counters["p99/goal"] = percentile(micros, 0.99) / kWindowP99Goal;
    state.SetLabel(play.renderer);
}
BENCHMARK(BM_WindowFrame)->Iterations(kScriptFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Goals of a drawn chapter level, in microseconds, and of its bad frames
// as ratios.
constexpr double kChapterDrawnMedianGoal = 700;  // simulation + software drawing
constexpr double kChapterFirstFrameGoal = 16000;  // the room's first drawn frame: within one frame
constexpr double kShakeRatioGoal = 1.5;          // a shaking frame against an ordinary one
constexpr double kBossRatioGoal = 1.3;           // the boss arena against an ordinary level
constexpr long long kChapterFrames = 6000;       // more than any replay needs to reach its door
constexpr long long kDeathEvery = 90;            // frames between deaths in the run with deaths
constexpr long long kDeathRunFrames = 900;       // ten deaths

double ordinaryLevelMedians = 0;  // levels 1 to 9 of the clean runs, for the boss ratio
int ordinaryLevels = 0;
std::map<int, double> cleanMedians;  // by level, for the shake ratio

bool viewShakes(const Game& g) { return std::fmod(g.room().view.angle, 180.0) != 0; }

void BM_ChapterLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool deaths = state.range(1) != 0;
    const std::string room = "Room_C1_Lvl" + std::to_string(level);
    std::string error;
    std::vector<ScriptEvent> replay = replayOf(room.c_str(), error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> micros, shaking, steady;
    double first = 0, entry = 0, leaving = 0, nextFirst = 0;
    for (auto _ : state) {
        LevelPlay play(room.c_str(), true, 1, replay, error);
        if (!play.game) {
            state.SkipWithError(error.c_str());
            return;
        }
        entry = std::max(entry, play.entryMicros);
        const long long frames = deaths ? kDeathRunFrames : kChapterFrames;
        for (long long f = 0; f < frames && play.game->room().name == room; ++f) {
            if (deaths && f > 0 && f % kDeathEvery == 0)
                if (oPlayer* p = play.game->first<oPlayer>()) CrushDeath(*p);
            const auto t0 = std::chrono::steady_clock::now();
            play.frame();
            const double us = seconds(std::chrono::steady_clock::now() - t0) * 1e6;
            if (f == 0) first = std::max(first, us);
            else micros.push_back(us);
            (viewShakes(*play.game) ? shaking : steady).push_back(us);
            if (play.game->room().name != room) {
                // The frame that entered the next room, and that room's
                // first frame (its images were decoded while this one ran).
                leaving = std::max(leaving, us);
                const auto t1 = std::chrono::steady_clock::now();
                play.frame();
                nextFirst = std::max(nextFirst, seconds(std::chrono::steady_clock::now() - t1) * 1e6);
            }
        }
    }
    const double median = percentile(micros, 0.5);
    report(state, micros, kChapterDrawnMedianGoal, 0);
    state.counters["first_us"] = first;
    state.counters["entry_us"] = entry;
    if (leaving > 0) {
        state.counters["leaving_us"] = leaving;
        state.counters["next_first_us"] = nextFirst;
    }
    state.counters["first/goal"] = first / kChapterFirstFrameGoal;
    state.counters["frames"] = double(micros.size() + 1) / double(state.iterations());
    if (!deaths) {
        cleanMedians[level] = median;
        if (level < 10) {
            ordinaryLevelMedians += median;
            ++ordinaryLevels;
        } else if (ordinaryLevels > 0) {
            const double ordinary = ordinaryLevelMedians / ordinaryLevels;
            state.counters["vs_ordinary"] = median / ordinary;
            state.counters["vs_ordinary/goal"] = median / ordinary / kBossRatioGoal;
        }
    }
    if (!shaking.empty()) {
        const double reference = cleanMedians.count(level) ? cleanMedians[level] : percentile(steady, 0.5);
        state.counters["shake_median_us"] = percentile(shaking, 0.5);
        state.counters["shake_worst_us"] = percentile(shaking, 1.0);
        state.counters["shake/ordinary"] = percentile(shaking, 0.5) / reference;
        state.counters["shake/ordinary/goal"] = percentile(shaking, 0.5) / reference / kShakeRatioGoal;
    }
}
// Clean runs of every level first: the boss ratio and the shake ratios use them.
BENCHMARK(BM_ChapterLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Chapter 4's lit levels played by their replays to the door: simulation
// alone, and with the software drawing at 1280 x 720 (the lightmap drawn
// over everything).
void BM_Chapter4Level(benchmark::State& state) {
    const std::string room = "Room_C4_Lvl" + std::to_string(state.range(0));
    const bool drawn = state.range(1) != 0;
    std::string error;
    std::vector<ScriptEvent> replay = replayOf(room.c_str(), error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        LevelPlay play(room.c_str(), drawn, 1, replay, error);
        if (!play.game) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (long long f = 0; f < kChapterFrames && play.game->room().name == room; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            play.frame();
            if (f > 0) micros.push_back(seconds(std::chrono::steady_clock::now() - t0) * 1e6);
        }
    }
    report(state, micros, drawn ? kChapterDrawnMedianGoal : kSimMedianGoal, drawn ? 0 : kSimWorstGoal);
    state.counters["frames"] = double(micros.size() + 1) / double(state.iterations());
}
BENCHMARK(BM_Chapter4Level)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What the door's touch costs on its frame: the completion's records (best
// time, fewest deaths, medal, completed mark) in the save file of a level
// being played. Each writing access serialises the whole file once.
void BM_LevelCompletion(benchmark::State& state) {
    constexpr double kCompletionGoal = 100;  // microseconds: a small part of the 500 a frame may cost
    std::string error;
    LevelPlay play("Room_C1_Lvl1", false, 1, {}, error);
    if (!play.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int f = 0; f < 60; ++f) play.frame();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        RecordLevelCompletion(*play.game);
        micros.push_back(seconds(std::chrono::steady_clock::now() - t0) * 1e6);
    }
    report(state, micros, kCompletionGoal, 0);
}
BENCHMARK(BM_LevelCompletion)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Long play must cost what short play costs.
void BM_LongPlay(benchmark::State& state) {
    constexpr long long kFrames = 200000, kWindow = 5000;
    constexpr double kSlowdownGoal = 1.1;  // the last frames may cost at most 10 % more
    for (auto _ : state) {
        std::string error;
        LevelPlay play(kLevel, false, 1, randomPlayScript(7, kFrames), error);
        if (!play.game) {
            state.SkipWithError(error.c_str());
            return;
        }
        const size_t startEntities = play.game->entityCount();
        std::chrono::steady_clock::duration first{}, last{};
        for (long long f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            play.frame();
            const auto dt = std::chrono::steady_clock::now() - t0;
            if (f < kWindow) first += dt;
            if (f >= kFrames - kWindow) last += dt;
        }
        state.counters["fps_start"] = kWindow / seconds(first);
        state.counters["fps_end"] = kWindow / seconds(last);
        state.counters["slowdown/goal"] = seconds(last) / seconds(first) / kSlowdownGoal;
        state.counters["entities_start"] = (double)startEntities;
        state.counters["entities_end"] = (double)play.game->entityCount();
    }
}
BENCHMARK(BM_LongPlay)->Iterations(1)->Unit(benchmark::kSecond);

// Deaths behind the player must not make its frames dearer: the death
// entities stay, resting, where no frame looks. The same level idle (the
// player standing) after the same number of frames with no death and with
// 2,000 behind it, timed side by side in blocks so that the machine's load
// falls on both alike.
void BM_RestingDeaths(benchmark::State& state) {
    constexpr int kDeaths = 2000, kBlocks = 40, kBlock = 100;
    for (auto _ : state) {
        std::string error;
        LevelPlay none(kLevel, false, 1, {}, error), many(kLevel, false, 1, {}, error);
        if (!none.game || !many.game) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int f = 0; f < 60; ++f) none.frame(), many.frame();
        for (int d = 0; d < kDeaths; ++d) {
            for (PlayerBody* p : allPlayers(*many.game)) KillPlayer(*p, Death::Restart);
            for (int f = 0; f < Obj_PlayerDie::kRespawnFrames + 1; ++f) many.frame(), none.frame();
        }
        // The last deaths' blood settles and fades first: only the resting
        // death entities tell the two apart.
        for (int f = 0; f < 1200; ++f) none.frame(), many.frame();
        std::vector<double> without, with;
        auto time = [](LevelPlay& play, std::vector<double>& into) {
            for (int f = 0; f < kBlock; ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                play.frame();
                into.push_back(seconds(std::chrono::steady_clock::now() - t0) * 1e6);
            }
        };
        for (int b = 0; b < kBlocks; ++b) time(none, without), time(many, with);
        state.counters["deaths"] = (double)many.game->all(kindOf<Obj_PlayerDie>(), true).size();
        state.counters["entities_none"] = (double)none.game->entityCount();
        state.counters["entities_2000"] = (double)many.game->entityCount();
        state.counters["none_median_us"] = percentile(without, 0.5);
        state.counters["none_p99_us"] = percentile(without, 0.99);
        state.counters["none_worst_us"] = percentile(without, 1.0);
        state.counters["2000_median_us"] = percentile(with, 0.5);
        state.counters["2000_p99_us"] = percentile(with, 0.99);
        state.counters["2000_worst_us"] = percentile(with, 1.0);
        state.counters["median_ratio"] = percentile(with, 0.5) / percentile(without, 0.5);
    }
}
BENCHMARK(BM_RestingDeaths)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
