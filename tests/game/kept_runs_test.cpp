// Kept runs: a new best time keeps the visit that made it beside the save
// file; watching it plays the same visit again, reaches the door on the
// same frame with the same level time, and leaves the save file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/input_script.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/progress/Obj_Ghost.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/progress/death_log.h"
#include "game/progress/kept_run.h"
#include "game/progress/watch.h"
#include "tests/support/case_names.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr long long kLevelFrames = 40 * 60;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string replayText(const std::string& room) {
    return readFile(std::string(BRINKHOP_DATA_DIR) + "/rooms/replays/" + room + ".input");
}

// The replay `shift` frames later, after a restart (one death) at its start.
std::string afterARestart(const std::string& room, long long shift) {
    std::vector<ScriptEvent> events;
    std::string error;
    std::istringstream in(replayText(room));
    std::string out = "5 press R\n6 release R\n", line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        out += std::to_string(std::stoll(line.substr(0, space)) + shift) + line.substr(space) + "\n";
    }
    return out;
}

// Plays `script` in `room` from the first frame until the room changes.
void playLevel(const std::string& saveDir, const std::string& room, const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, events, error)) << error;
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(saveDir, room), gameHooks()));
    size_t next = 0;
    for (long long f = 0; f < kLevelFrames && w->room().name == room; ++f) {
        while (next < events.size() && events[next].frame == f) applyScriptEvent(events[next++], w->input, &w.system);
        w.step();
    }
    ASSERT_NE(w->room().name, room) << "the script did not finish " << room;
    EXPECT_TRUE(flushKeptRuns(*w));
    EXPECT_TRUE(saveFile(*w).flush());
}

// Watches the level's kept run as --watch does, until the watch has ended.
std::unique_ptr<TestWorld> watch(const std::string& saveDir, const std::string& key) {
    auto w = std::make_unique<TestWorld>();
    RunnerOptions run = headlessRun(saveDir, "");
    run.seed = 12345;  // the run's own seed must win
    run.watch = key;
    EXPECT_TRUE(w->start(run, gameHooks()));
    for (long long f = 0; f < kLevelFrames && watching(**w); ++f) w->step();
    for (int f = 0; f < 3; ++f) w->step();  // into the room the watch returns to
    EXPECT_TRUE(saveFile(**w).flush());
    return w;
}

KeptRun keptRun(const std::string& saveDir, const std::string& key) {
    KeptRun run;
    std::string error;
    EXPECT_TRUE(parseKeptRun(readFile(saveDir + "/runs/" + key + ".run"), run, error)) << error;
    return run;
}

struct WatchCase {
    const char* name;
    const char* key;
    bool withDeath;
};

class WatchKeptRunTest : public ::testing::TestWithParam<WatchCase> {
protected:
    TempFolder folder{"brinkhop-runs"};
};

TEST_P(WatchKeptRunTest, ReachesTheDoorOnTheSameFrameAndLeavesTheSaveFileAsItWas) {
    const WatchCase& c = GetParam();
    const std::string room = std::string("Room_") + c.key;
    playLevel(folder.path(), room, c.withDeath ? afterARestart(room, 45) : replayText(room));
    const KeptRun kept = keptRun(folder.path(), c.key);
    EXPECT_EQ(kept.room, room);
    EXPECT_EQ(kept.seed, 1u);
    EXPECT_EQ(kept.build, gameBuild());
    EXPECT_GT(kept.frames, 0);
    const std::string save = readFile(folder.path() + "/Brinkhop.qov");
    {
        SaveFile saves(folder.path());
        SaveAccess access(saves);
        EXPECT_EQ(access.readReal("Best_Deaths", c.key, -1), c.withDeath ? 1 : 0);
        EXPECT_DOUBLE_EQ(access.readReal("Best_Time", c.key, -1), kept.time);
    }

    std::unique_ptr<TestWorld> w = watch(folder.path(), c.key);
    const WatchState& s = watchState(**w);
    EXPECT_TRUE(s.reachedDoor);
    EXPECT_FALSE(s.missedDoor);
    EXPECT_EQ(s.doorFrame, kept.frames);
    EXPECT_DOUBLE_EQ(s.doorTime, kept.time);
    EXPECT_EQ((*w)->room().name, "Room_Chapter1_LvlSelect");
    EXPECT_EQ(globals(**w).CanTouch, 1) << "the level select takes clicks again";
    EXPECT_EQ(readFile(folder.path() + "/Brinkhop.qov"), save) << "the watch wrote the save file";
    // The totals the level counted during the watch are given back.
    SaveAccess access(**w);
    EXPECT_EQ(globals(**w).TotalDeaths, access.readReal("Config", "TotalDeaths", 0));
    EXPECT_EQ(globals(**w).JumpsPerformed, access.readReal("Config", "JumpsPerformed", 0));
}

INSTANTIATE_TEST_SUITE_P(Levels, WatchKeptRunTest,
                         ::testing::Values(WatchCase{"Level1", "C1_Lvl1", false},
                                           WatchCase{"Level3AfterARestart", "C1_Lvl3", true},
                                           WatchCase{"Boss", "C1_Lvl10", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeptRunTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-runs"};
    std::string runFile(const char* key) const { return folder.path() + "/runs/" + key + ".run"; }
};

TEST_F(KeptRunTest, OnlyANewBestTimeReplacesTheKeptRun) {
    const std::string room = "Room_C1_Lvl1";
    playLevel(folder.path(), room, afterARestart(room, 45));
    const std::string slow = readFile(runFile("C1_Lvl1"));
    playLevel(folder.path(), room, afterARestart(room, 60));  // slower still
    EXPECT_EQ(readFile(runFile("C1_Lvl1")), slow);
    playLevel(folder.path(), room, replayText(room));  // faster
    const KeptRun fast = keptRun(folder.path(), "C1_Lvl1");
    EXPECT_NE(readFile(runFile("C1_Lvl1")), slow);
    SaveFile saves(folder.path());
    SaveAccess access(saves);
    EXPECT_DOUBLE_EQ(access.readReal("Best_Time", "C1_Lvl1", -1), fast.time);
}

TEST_F(KeptRunTest, ARunFromAnotherBuildIsPlayedAndMarked) {
    const std::string room = "Room_C1_Lvl1";
    playLevel(folder.path(), room, replayText(room));
    std::string text = readFile(runFile("C1_Lvl1"));
    const size_t build = text.find("build ");
    text.replace(build, text.find('\n', build) - build, "build an-older-game");
    writeFile(runFile("C1_Lvl1"), text);
    std::unique_ptr<TestWorld> w = watch(folder.path(), "C1_Lvl1");
    EXPECT_TRUE(watchState(**w).reachedDoor);
    EXPECT_EQ(watchState(**w).run.build, "an-older-game");
    // The level select offers it with the eye of a run from another build.
    ASSERT_EQ((*w)->room().name, "Room_Chapter1_LvlSelect");
    (*w).step(2);
    for (Entity* e : (*w)->all(kindNamed("Obj_LevelPick"))) {
        auto* pick = static_cast<Obj_LevelPick*>(e);
        if (pick->ThisLvl != "C1_Lvl1") continue;
        EXPECT_TRUE(pick->canWatch);
        EXPECT_TRUE(pick->watchOutOfDate);
    }
}

TEST_F(KeptRunTest, ADamagedRunGetsNoEye) {
    playLevel(folder.path(), "Room_C1_Lvl1", replayText("Room_C1_Lvl1"));
    writeFile(runFile("C1_Lvl1"), "version 1\nroom Room_C1_Lvl1\n");
    DiagCapture diags;
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(folder.path(), "Room_Chapter1_LvlSelect"), gameHooks()));
    w.step(3);
    for (Entity* e : w->all(kindNamed("Obj_LevelPick"))) EXPECT_FALSE(static_cast<Obj_LevelPick*>(e)->canWatch);
    EXPECT_TRUE(diags.saw("no input section")) << diags.log();
}

TEST_F(KeptRunTest, ARunThatDoesNotReachTheDoorSaysSo) {
    const std::string room = "Room_C1_Lvl1";
    playLevel(folder.path(), room, replayText(room));
    // Its input cut after the first few lines: the player stops on the way.
    std::string text = readFile(runFile("C1_Lvl1"));
    size_t cut = text.find("input\n") + 6;
    for (int i = 0; i < 3; ++i) cut = text.find('\n', cut) + 1;
    writeFile(runFile("C1_Lvl1"), text.substr(0, cut));
    const std::string save = readFile(folder.path() + "/Brinkhop.qov");
    DiagCapture diags;
    std::unique_ptr<TestWorld> w = watch(folder.path(), "C1_Lvl1");
    EXPECT_FALSE(watchState(**w).reachedDoor);
    EXPECT_TRUE(watchState(**w).missedDoor);
    EXPECT_TRUE(diags.saw("does not reach the door")) << diags.log();
    EXPECT_EQ((*w)->room().name, "Room_Chapter1_LvlSelect");
    EXPECT_EQ(readFile(folder.path() + "/Brinkhop.qov"), save);
}

struct BadRunCase {
    const char* name;
    std::string text;
    const char* says;
};

std::string goodHeader(const std::string& room = "Room_C1_Lvl1") {
    return "version 1\nroom " + room + "\nseed 1\nbuild x\nframes 10\ntime 0.5\ncharacter 0\ninput\n";
}

class BadRunTest : public ::testing::TestWithParam<BadRunCase> {
protected:
    TempFolder folder{"brinkhop-runs"};
};

TEST_P(BadRunTest, IsRefusedWithAMessageAndTheSaveFileIsUntouched) {
    const BadRunCase& c = GetParam();
    writeFile(folder.path() + "/runs/C1_Lvl1.run", c.text);
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(folder.path(), "Room_Chapter1_LvlSelect"), gameHooks()));
    ASSERT_TRUE(saveFile(*w).flush());
    const std::string save = readFile(folder.path() + "/Brinkhop.qov");
    KeptRun run;
    std::string error;
    EXPECT_EQ(readKeptRun(*w, "C1_Lvl1", run, error), RunRead::Bad);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FALSE(startWatch(*w, "C1_Lvl1", error));
    EXPECT_FALSE(watching(*w));
    w.step(5);
    EXPECT_EQ(w->room().name, "Room_Chapter1_LvlSelect");
    EXPECT_EQ(readFile(folder.path() + "/Brinkhop.qov"), save);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRunTest,
    ::testing::Values(BadRunCase{"AnotherRoom", goodHeader("Room_C1_Lvl2") + "0 press D\n", "another room"},
                      BadRunCase{"TooLarge", goodHeader() + std::string(kMaxRunFileBytes, '#'), "larger"},
                      BadRunCase{"NoInput", "version 1\nroom Room_C1_Lvl1\nseed 1\n", "no input"},
                      BadRunCase{"BadSeed", "version 1\nroom Room_C1_Lvl1\nseed -3\nframes 1\ntime 1\ninput\n",
                                 "bad seed"},
                      BadRunCase{"NanTime", "version 1\nroom Room_C1_Lvl1\nseed 1\nframes 1\ntime nan\ninput\n",
                                 "bad time"},
                      BadRunCase{"BadInputLine", goodHeader() + "0 press D\n7 explode\n", "input: line"},
                      BadRunCase{"Binary", std::string("\x00\x01\xff\n", 4), "no input"},
                      BadRunCase{"GhostImageOutOfRange",
                                 goodHeader() + "0 press D\nghost\nimages sPlayerRun_Tobo\n10 20 5 0 1\n", "ghost: line"},
                      BadRunCase{"GhostImageName", goodHeader() + "ghost\nimages ../../x\n", "bad image name"},
                      BadRunCase{"GhostFarAway",
                                 goodHeader() + "ghost\nimages sPlayerRun_Tobo\n99999999999 0 0 0 1\n", "ghost: line"},
                      BadRunCase{"LaterVersion", "version 2\n" + goodHeader().substr(10), "version"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptRunTest, KeysThatNameNoLevelNameNoFile) {
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(folder.path(), "Room_Menu"), gameHooks()));
    for (const char* key : {"../C1_Lvl1", "C1_Lvl1/../../x", "", "C9_Lvl1", "C1_Lvl11", "/etc/passwd"}) {
        EXPECT_EQ(runFilePath(*w, key, ".run"), "") << key;
        KeptRun run;
        std::string error;
        EXPECT_EQ(readKeptRun(*w, key, run, error), RunRead::Bad) << key;
    }
    RunnerOptions run = headlessRun(folder.path(), "");
    run.watch = "../../etc/passwd";
    TestWorld w2;
    EXPECT_FALSE(w2.start(run, gameHooks()));
}

TEST_F(KeptRunTest, TheLevelSelectShowsTheEyeOfACompletedLevelWithAKeptRun) {
    playLevel(folder.path(), "Room_C1_Lvl1", replayText("Room_C1_Lvl1"));
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(folder.path(), "Room_Chapter1_LvlSelect"), gameHooks()));
    w.step(3);
    Entity* withRun = nullptr;
    for (Entity* e : w->all(kindNamed("Obj_LevelPick"))) {
        auto* pick = static_cast<Obj_LevelPick*>(e);
        EXPECT_EQ(pick->canWatch, pick->ThisLvl == "C1_Lvl1") << pick->ThisLvl;
        EXPECT_FALSE(pick->watchOutOfDate);
        if (pick->canWatch) withRun = e;
    }
    ASSERT_NE(withRun, nullptr);
    const double eyeX = withRun->x + kWatchEyeDx, eyeY = withRun->y + kWatchEyeDy;
    auto clickEye = [&] {
        w->input.mouseRoom(eyeX, eyeY);
        w->input.mouseButton(MouseButton::Left, true);
        w.step();
        w->input.mouseButton(MouseButton::Left, false);
        w.step(2);
    };
    // A click on the eye watches (on the button beside it, it would play),
    // whatever the hands still hold: the run's input alone moves the player.
    w->input.keyDown(key::A);
    clickEye();
    EXPECT_TRUE(watching(*w));
    EXPECT_EQ(w->room().name, "Room_C1_Lvl1");
    for (int f = 0; f < kLevelFrames && watching(*w); ++f) w.step();
    EXPECT_TRUE(watchState(*w).reachedDoor);
    EXPECT_EQ(watchState(*w).doorFrame, keptRun(folder.path(), "C1_Lvl1").frames);
    w.step(3);
    ASSERT_EQ(w->room().name, "Room_Chapter1_LvlSelect");
    w.step(3);
    clickEye();
    ASSERT_TRUE(watching(*w));
    w.step(30);
    // Any key of the player's ends the watch and goes back.
    w->input.keyDown(key::A);
    w.step(3);
    EXPECT_FALSE(watching(*w));
    EXPECT_EQ(w->room().name, "Room_Chapter1_LvlSelect");
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

// A walk right with a restart every so often: deaths at several places.
std::string restarts(int count) {
    std::string s;
    long long f = 0;
    for (int i = 0; i < count; ++i, f += 80) {
        s += std::to_string(f) + " press D\n" + std::to_string(f + 20 + i * 5) + " release D\n";
        s += std::to_string(f + 30 + i * 5) + " press R\n" + std::to_string(f + 31 + i * 5) + " release R\n";
    }
    return s;
}

// Plays `script` in `room` for `frames` frames and lets the files settle.
void playFrames(const std::string& saveDir, const std::string& room, const std::string& script, long long frames,
                double* deaths = nullptr) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, events, error)) << error;
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(saveDir, room), gameHooks()));
    size_t next = 0;
    for (long long f = 0; f < frames; ++f) {
        while (next < events.size() && events[next].frame == f) applyScriptEvent(events[next++], w->input, &w.system);
        w.step();
    }
    if (deaths) *deaths = globals(*w).Deaths;
    EXPECT_TRUE(flushDeathLogs(*w));
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

class DeathLogTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-deaths"};
    std::string file() const { return folder.path() + "/runs/C1_Lvl3.deaths"; }
};

TEST_F(DeathLogTest, EveryDeathOfALevelIsKeptWithItsPlaceKindAndTime) {
    double deaths = 0;
    playFrames(folder.path(), "Room_C1_Lvl3", restarts(4), 4 * 80 + 60, &deaths);
    const std::vector<std::string> kept = lines(readFile(file()));
    ASSERT_EQ((double)kept.size(), deaths);
    ASSERT_GE(kept.size(), 4u);
    std::vector<DeathMark> marks;
    std::string error;
    ASSERT_TRUE(parseDeathLog(readFile(file()), "Room_C1_Lvl3", marks, error)) << error;
    EXPECT_EQ(marks.front().kind, "none");  // the first is a restart
    EXPECT_GT(marks.front().x, 0);
    for (size_t i = 1; i < marks.size(); ++i) EXPECT_GT(marks[i].time, marks[i - 1].time);
    // A second visit adds to them.
    playFrames(folder.path(), "Room_C1_Lvl3", restarts(1), 60);
    EXPECT_EQ(lines(readFile(file())).size(), kept.size() + 1);
}

TEST_F(DeathLogTest, KeepsTheLastTwoThousand) {
    std::string full = "# old\n";
    for (size_t i = 0; i < kMaxDeathsKept; ++i) full += "Room_C1_Lvl3 " + std::to_string(i) + " 10 none 1\n";
    writeFile(file(), full);
    playFrames(folder.path(), "Room_C1_Lvl3", restarts(1), 60);
    const std::vector<std::string> kept = lines(readFile(file()));
    ASSERT_EQ(kept.size(), kMaxDeathsKept);
    EXPECT_EQ(kept.front(), "Room_C1_Lvl3 1 10 none 1");  // the oldest went
    EXPECT_EQ(kept.back().rfind("Room_C1_Lvl3 ", 0), 0u);
    EXPECT_NE(kept.back(), "Room_C1_Lvl3 1999 10 none 1");
}

struct DamagedDeaths {
    const char* name;
    std::string text;
};

class DamagedDeathLogTest : public ::testing::TestWithParam<DamagedDeaths> {
protected:
    TempFolder folder{"brinkhop-deaths"};
};

TEST_P(DamagedDeathLogTest, IsKeptAsideAndStartedAfresh) {
    const std::string file = folder.path() + "/runs/C1_Lvl3.deaths";
    writeFile(file, GetParam().text);
    DiagCapture diags;
    playFrames(folder.path(), "Room_C1_Lvl3", restarts(1), 60);
    EXPECT_TRUE(diags.saw("kept aside")) << diags.log();
    EXPECT_EQ(readFile(file + ".bad"), GetParam().text);
    EXPECT_EQ(lines(readFile(file)).size(), 1u);
    EXPECT_FALSE(fs::exists(folder.path() + "/Brinkhop.qov.bad"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDeathLogTest,
    ::testing::Values(DamagedDeaths{"ShortLine", "Room_C1_Lvl3 10 20\n"},
                      DamagedDeaths{"AnotherRoom", "Room_C1_Lvl4 10 20 none 1\n"},
                      DamagedDeaths{"NotANumber", "Room_C1_Lvl3 nan 20 none 1\n"},
                      DamagedDeaths{"FarAway", "Room_C1_Lvl3 1e300 20 none 1\n"},
                      DamagedDeaths{"UnknownKind", "Room_C1_Lvl3 10 20 Squash 1\n"},
                      DamagedDeaths{"TooLarge", std::string(kMaxDeathFileBytes + 1, '#')},
                      DamagedDeaths{"Binary", std::string("\x00\xff\x7f\n", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathLogTest, AWatchedRunAddsNoDeaths) {
    playLevel(folder.path(), "Room_C1_Lvl3", afterARestart("Room_C1_Lvl3", 45));
    const std::string before = readFile(file());
    ASSERT_EQ(lines(before).size(), 1u);
    std::unique_ptr<TestWorld> w = watch(folder.path(), "C1_Lvl3");
    EXPECT_TRUE(watchState(**w).reachedDoor);
    EXPECT_TRUE(flushDeathLogs(**w));
    EXPECT_EQ(readFile(file()), before);
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

struct Spot {
    bool present;
    double x, y;
    bool operator==(const Spot&) const = default;
};

// Plays `script` in `room`; where the player (and the ghost) stood after each frame.
void playAndWatchPositions(const std::string& saveDir, const std::string& room, const std::string& script,
                           std::vector<Spot>& player, std::vector<Spot>* ghost = nullptr) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, events, error)) << error;
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(saveDir, room), gameHooks()));
    size_t next = 0;
    for (long long f = 0; f < kLevelFrames && w->room().name == room; ++f) {
        while (next < events.size() && events[next].frame == f) applyScriptEvent(events[next++], w->input, &w.system);
        w.step();
        if (w->room().name != room) break;
        Entity* p = w->first(kindNamed("oPlayer"));
        player.push_back(p ? Spot{true, p->x, p->y} : Spot{false, 0, 0});
        Entity* g = w->first(kindNamed("Obj_Ghost"));
        if (ghost) ghost->push_back(g && static_cast<Obj_Ghost*>(g)->shown ? Spot{true, g->x, g->y} : Spot{false, 0, 0});
        if (!ghost) { EXPECT_EQ(g, nullptr) << "a ghost without ghost=1"; }
    }
    EXPECT_TRUE(flushKeptRuns(*w));
}

class GhostTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-ghost"};
};

TEST_F(GhostTest, FollowsTheKeptRunFrameByFrameAndTouchesNothing) {
    const std::string room = "Room_C1_Lvl3";
    // The kept run: a restart on the way, so the ghost also vanishes for a while.
    std::vector<Spot> kept;
    playAndWatchPositions(folder.path(), room, afterARestart(room, 45), kept);
    ASSERT_GT(kept.size(), 100u);
    const KeptRun run = keptRun(folder.path(), "C1_Lvl3");
    ASSERT_EQ(run.ghost.size(), (size_t)run.frames + 1);

    writeFile(folder.path() + "/settings.ini", "[Play]\nghost=1\n");
    // The same visit played with the ghost on: the player's path is the
    // same, and the ghost is where the kept run's player was on each frame.
    std::vector<Spot> player, ghost;
    playAndWatchPositions(folder.path(), room, afterARestart(room, 45), player, &ghost);
    EXPECT_EQ(player, kept);
    ASSERT_EQ(ghost.size(), kept.size());
    int shownFrames = 0, hiddenFrames = 0;
    // After the door's touch (the fade on the way out) the ghost is gone.
    for (size_t f = run.ghost.size(); f < ghost.size(); ++f) EXPECT_FALSE(ghost[f].present) << "frame " << f;
    for (size_t f = 0; f < run.ghost.size(); ++f) {
        ASSERT_EQ(ghost[f].present, kept[f].present) << "frame " << f;
        if (!kept[f].present) {
            ++hiddenFrames;
            continue;
        }
        ++shownFrames;
        EXPECT_NEAR(ghost[f].x, kept[f].x, 0.05) << "frame " << f;
        EXPECT_NEAR(ghost[f].y, kept[f].y, 0.05) << "frame " << f;
    }
    EXPECT_GT(hiddenFrames, 30);  // between the restart and the respawn
    EXPECT_GT(shownFrames, 400);

    // A different way through: the ghost still keeps to the kept run.
    std::vector<Spot> other, otherGhost;
    playAndWatchPositions(folder.path(), room, replayText(room), other, &otherGhost);
    EXPECT_NE(other, kept);
    for (size_t f = 0; f < std::min(otherGhost.size(), run.ghost.size()); ++f)
        EXPECT_EQ(otherGhost[f].present, kept[f].present) << "frame " << f;
}

TEST_F(GhostTest, IsLeftOutOfTheTraceUnlessAskedForAndDrawnTranslucent) {
    const std::string room = "Room_C1_Lvl1";
    std::vector<Spot> kept;
    playAndWatchPositions(folder.path(), room, replayText(room), kept);
    writeFile(folder.path() + "/settings.ini", "[Play]\nghost=1\n");
    for (bool asked : {false, true}) {
        std::ostringstream trace;
        TestWorld w;
        ASSERT_TRUE(w.start(headlessRun(folder.path(), room), gameHooks()));
        w.draw.recording = true;
        if (asked) w->setTrace({&trace, {"Obj_Ghost"}, false});
        else w->setTrace({&trace, {}, false});
        w.step(2);
        EXPECT_EQ(trace.str().find("Obj_Ghost") != std::string::npos, asked) << trace.str().substr(0, 400);
        ASSERT_TRUE(w->exists(kindNamed("Obj_Ghost")));
        // The character's image at 40 %, drawn before (behind) the player's own.
        int ghostAt = -1, playerAt = -1;
        for (size_t i = 0; i < w.draw.commands.size(); ++i) {
            const auto& c = w.draw.commands[i];
            if (c.image.rfind("sPlayer", 0) != 0) continue;
            if (c.alpha == kGhostAlpha && ghostAt < 0) ghostAt = (int)i;
            if (c.alpha == 1 && playerAt < 0) playerAt = (int)i;
        }
        ASSERT_GE(ghostAt, 0);
        ASSERT_GE(playerAt, 0);
        EXPECT_LT(ghostAt, playerAt);
    }
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

class WatchPauseTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-watchpause"};
};

void tap(TestWorld& w, int code) {
    w->input.keyDown(code);
    w.step();
    w->input.keyUp(code);
    w.step();
}

TEST_F(WatchPauseTest, APauseKeyPausesTheWatchWithOnlyResumeAndBack) {
    playLevel(folder.path(), "Room_C1_Lvl1", replayText("Room_C1_Lvl1"));
    const std::string save = readFile(folder.path() + "/Brinkhop.qov");
    TestWorld w;
    RunnerOptions run = headlessRun(folder.path(), "");
    run.watch = "C1_Lvl1";
    ASSERT_TRUE(w.start(run, gameHooks()));
    w.step(60);
    tap(w, key::Escape);
    w.step(3);
    ASSERT_TRUE(watching(*w));
    ASSERT_EQ(w->all(kindNamed("Obj_Pausa"), true).size(), 1u);
    EXPECT_EQ(w->all(kindNamed("Obj_Pausa_Resume"), true).size(), 1u);
    EXPECT_EQ(w->all(kindNamed("Obj_Pausa_LevelSelector"), true).size(), 1u);
    for (const char* absent : {"Obj_Pausa_Settings", "Obj_Pausa_ExitGame", "Obj_Pausa_SkipLvl"})
        EXPECT_TRUE(w->all(kindNamed(absent), true).empty()) << absent;
    // Paused, the run waits.
    Entity* player = w->first(kindNamed("oPlayer"));
    const double x = player ? player->x : -1;
    w.step(30);
    player = w->first(kindNamed("oPlayer"));
    EXPECT_EQ(player ? player->x : -1, x);
    EXPECT_TRUE(watching(*w));
    // Back, from the pause menu: the watch ends in the level select.
    Entity* back = w->all(kindNamed("Obj_Pausa_LevelSelector"), true).front();
    w->input.mouseRoom(back->x, back->y);
    w->input.mouseButton(MouseButton::Left, true);
    w.step();
    w->input.mouseButton(MouseButton::Left, false);
    w.step(5);
    EXPECT_FALSE(watching(*w));
    EXPECT_EQ(w->room().name, "Room_Chapter1_LvlSelect");
    ASSERT_TRUE(saveFile(*w).flush());
    EXPECT_EQ(readFile(folder.path() + "/Brinkhop.qov"), save);
}

TEST_F(WatchPauseTest, AfterAResumeTheRunGoesOnToTheDoorOnItsFrame) {
    playLevel(folder.path(), "Room_C1_Lvl3", replayText("Room_C1_Lvl3"));
    const KeptRun kept = keptRun(folder.path(), "C1_Lvl3");
    TestWorld w;
    RunnerOptions run = headlessRun(folder.path(), "");
    run.watch = "C1_Lvl3";
    ASSERT_TRUE(w.start(run, gameHooks()));
    w.step(100);
    tap(w, key::Escape);
    w.step(40);
    ASSERT_FALSE(w->all(kindNamed("Obj_Pausa"), true).empty());
    tap(w, key::Escape);
    for (int f = 0; f < kLevelFrames && watching(*w); ++f) w.step();
    EXPECT_TRUE(watchState(*w).reachedDoor);
    EXPECT_EQ(watchState(*w).doorFrame, kept.frames);
    EXPECT_DOUBLE_EQ(watchState(*w).doorTime, kept.time);
}

}  // namespace
}  // namespace bh
