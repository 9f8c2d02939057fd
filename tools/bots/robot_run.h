// What the replay robots share: one room played headless exactly as the
// runner plays it (seed 1, the game's own set-up, input fed between frames),
// the keys the robot pressed kept as input-script lines, and the replay
// written from them.
#pragma once

#include <functional>
#include <map>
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

}  // namespace bh
