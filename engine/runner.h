// The command line of the game and its headless runner, for level designers,
// testers and input replays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/os_kind.h"

namespace bh {

class Game;
struct GameOptions;

struct RunnerOptions {
    bool headless = false;
    std::string dataDir;  // empty: the built-in data folder
    std::string saveDir;
    std::string settingsFile;  // the build's settings; empty: the data folder's
    bool seeded = false;
    uint64_t seed = 0;
    // Every level visit starts from this seed (else each draws its own).
    bool visitSeeded = false;
    uint64_t visitSeed = 0;
    std::string watch;  // a kept run to play back, by what the game names it
    std::string deathMap;  // a level whose deaths are drawn into screenshotFile
    OsKind os = OsKind::Desktop;
    std::string room;  // empty: the opening room
    long long frames = 600;
    std::string inputFile, traceFile;
    std::string recordFile;  // the player's input, written as an input script
    std::vector<std::string> traceKinds;
    bool traceText = false;
    long long screenshotFrame = -1;
    std::string screenshotFile;
    bool fullScreen = false;
    // Headless frames paced at the room's speed, as the window paces them,
    // so that several processes on one machine can play together.
    bool realtime = false;
    int lanPort = 0;  // where the LAN host's port search starts; 0: the game's own
    bool help = false;
};

// Parses the arguments after the program name. False with a message for
// anything it does not understand.
bool parseRunnerArgs(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);
std::string runnerUsage();

struct RunnerHooks {
    std::string firstRoom;  // the game names its opening room
    // Game code's set-up once the game exists (save folder, online clients).
    std::function<void(Game&, const RunnerOptions&)> setup;
    // The drawing backend for --screenshot (the desktop backend's software
    // path), owned by the caller; null when pictures are not available.
    std::function<DrawBackend*(std::string& error)> makeScreenshotDraw;
    // Measures texts for a headless run as the window would (the desktop
    // backend's fonts, no display needed); null: texts measure 0 wide.
    std::function<double(const FontInfo*, const std::string&)> measureText;
    // --watch: readies the playback of what `what` names and gives the room
    // to start in; false with a message when there is nothing to watch.
    std::function<bool(Game&, const std::string& what, std::string& firstRoom, std::string& error)> startWatch;
    // --death-map: the same for the picture of a level's deaths, taken of
    // the first frame.
    std::function<bool(Game&, const std::string& what, std::string& firstRoom, std::string& error)> startDeathMap;
};

// The game's options as the command line gives them.
GameOptions gameOptions(const RunnerOptions& opts);
// Reads the room order, runs the game code's set-up and enters the first
// room. False, with a message on stderr, when that room cannot be entered.
bool startGame(Game& game, const RunnerOptions& opts, const RunnerHooks& hooks);

// False when --record was given and the recording could not be written
// whole (it was reported); the program then ends with exit code 1.
bool recordingWritten(Game& game);

// Runs the game without a window for opts.frames frames. Returns the exit
// code: 0 after the frames (or when the game ends itself), 2 for bad files.
int runHeadless(const RunnerOptions& opts, const RunnerHooks& hooks);

}  // namespace bh
