// What the replay robots share: one room played headless exactly as the
// runner plays it (seed 1, the game's own set-up, input fed between frames),
// the keys the robot pressed kept as input-script lines, and the replay
// written from them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/headless.h"
#include "engine/runner.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace bh {

// Keys pressed and let go between frames, as an input script would; each
// change is kept as a script line.
class RobotKeys {
public:
    explicit RobotKeys(Input& input) : input_(input) {}
    // Presses (or lets go of) `code` before frame `frame`; nothing when it
    // already is so.
    void set(long long frame, int code, bool down);
    bool held(int code) const;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    Input& input_;
    std::map<int, bool> held_;
    std::vector<std::string> lines_;
};

class RobotRun {
public:
    // Sets up `room` with a save folder of its own, removed again with the run
    // (throws when the folder cannot be made).
    explicit RobotRun(const std::string& room);
    ~RobotRun();
    RobotRun(const RobotRun&) = delete;
    RobotRun& operator=(const RobotRun&) = delete;

    // False when the room could not be started (the runner said why).
    bool start();

    enum class End { LeftTheRoom, Stopped, TimeUp };
    // Plays frames 0, 1, ... up to `frames`: before each, `press(f)` sets the
    // keys for it; after it, `check(f)` looks at what it did. Either stops
    // the run by returning false. The run also ends when the game leaves the
    // room (through the door) or stops running.
    End play(long long frames, const std::function<bool(long long)>& press,
             const std::function<bool(long long)>& check);

    // The last frame played (the one that left the room, when it did).
    long long frame() const { return frame_; }
    // Where the player stood at the start of the last frame played that had
    // one, and whether that frame began with a player.
    double lastX() const { return lastX_; }
    double lastY() const { return lastY_; }
    bool hadPlayer() const { return hadPlayer_; }

    const std::string& room() const { return room_; }
    const std::string& saveDir() const { return saveDir_.path(); }

    Game& game() { return *world_; }
    // The system the game runs on, which takes the answers to its questions.
    HeadlessSystem& system() { return world_.system; }
    RobotKeys& keys() { return keys_; }

private:
    std::string room_;
    TempFolder saveDir_{"robot-run"};  // outlives the game, which may still write to it
    RunnerOptions options_;
    TestWorld world_;
    RobotKeys keys_;
    long long frame_ = -1;
    double lastX_ = 0, lastY_ = 0;
    bool hadPlayer_ = false;
};

// Writes the replay `file`: the comment `header`, then the script lines.
void writeReplay(const std::string& file, const std::string& header, const std::vector<std::string>& lines);

// One try of a fight robot: whether it won, its deaths, its time and its keys.
struct RobotOutcome {
    bool won = false;
    int deaths = 0;
    double seconds = 0;
    std::vector<std::string> lines;
};

// What a fight robot's program is: `bot OUT.input [--tries N]`.
struct FightRobot {
    const char* bot;         // its program's name
    const char* room;        // the fight's room
    const char* feat;        // what a win is, as the replay's comment says it ("VOVOVIVE beaten")
    const char* limitName;   // what the time limit is called ("the gold time")
    int tries;               // the tries without --tries
    unsigned seed;           // the seed the later tries' styles are drawn from
    double withinSeconds;    // the latest win kept
};

// The fight robots' main: the first try plays the default style, every later
// one a style `vary` draws; each try is printed. Keeps the win within the
// limit with the fewest deaths, then the quickest, and writes it as the
// replay OUT.input. The program's exit status.
template <class Style>
int playFightTries(const FightRobot& r, int argc, char** argv,
                   const std::function<void(Style&, std::mt19937&)>& vary,
                   const std::function<RobotOutcome(const Style&)>& play) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.input [--tries N]\n", r.bot);
        return 2;
    }
    const int tries = argc >= 4 && std::string(argv[2]) == "--tries" ? std::atoi(argv[3]) : r.tries;
    std::mt19937 jitter(r.seed);
    RobotOutcome best;
    for (int t = 0; t < tries; ++t) {
        Style s;
        if (t > 0) vary(s, jitter);
        RobotOutcome o = play(s);
        std::printf("try %d: %s, %d deaths, %.2f s\n", t, o.won ? "won" : "lost", o.deaths, o.seconds);
        std::fflush(stdout);
        if (!o.won || o.seconds > r.withinSeconds) continue;
        if (!best.won || o.deaths < best.deaths || (o.deaths == best.deaths && o.seconds < best.seconds))
            best = o;
    }
    if (!best.won) {
        std::fprintf(stderr, "%s: no try won within %s\n", r.bot, r.limitName);
        return 1;
    }
    std::ostringstream header;
    header << r.room << ": " << r.feat << " in " << best.seconds << " s with " << best.deaths
           << " deaths (made by tools/bots/" << r.bot << "; run with --seed 1 --room " << r.room << ")";
    writeReplay(argv[1], header.str(), best.lines);
    std::printf("kept: %d deaths, %.2f s\n", best.deaths, best.seconds);
    return 0;
}

}  // namespace bh
