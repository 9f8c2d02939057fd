// The one headless test world: a game on the headless backends (or on
// backends a test brings), a room to add and enter, and frames to step.
// The tests, the fuzzers and the benchmarks make every game they run here,
// so a game is always made the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/headless.h"
#include "engine/room_data.h"
#include "engine/runner.h"

namespace bh {

inline KindId kindNamed(const char* name) { return Kinds::registry().find(name); }

// An object of `kind` at (x, y), at its image's own size.
inline PlacedObject placed(const char* kind, double x, double y, std::vector<Setting> settings = {}) {
    PlacedObject p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.settings = std::move(settings);
    return p;
}

// An empty room.
inline RoomData openRoom(const std::string& name, int width = 2000, int height = 2000) {
    RoomData r;
    r.name = name;
    r.width = width;
    r.height = height;
    return r;
}

// Remembers every sound started, across frames, and whether sound is paused.
class SoundLog : public HeadlessAudio {
public:
    int play(const SoundInfo& sound, int priority, bool loop) override;
    void pauseAll() override;
    void resumeAll() override;
    int timesPlayed(const std::string& sound) const {
        return (int)std::count(played.begin(), played.end(), sound);
    }
    std::vector<std::string> played;
    bool paused = false;
};

// A data folder that does not exist: the world reads none of the game's
// images, rooms or sounds, only what the test gives it.
inline constexpr const char* kNoDataDir = "/nonexistent-brinkhop-data";

// A seeded, headless game on the desktop, reading the game's own data.
GameOptions headlessOptions(std::uint64_t seed = 1);
// The same, reading no data at all.
GameOptions barrenOptions(std::uint64_t seed = 1);

// A headless run as the command line starts it: seeded with 1, saving in
// `saveDir`, starting in `room` (empty: the opening room).
RunnerOptions headlessRun(const std::string& saveDir, const std::string& room);

class TestWorld {
public:
    TestWorld() = default;
    explicit TestWorld(const GameOptions& options) { make(options); }
    ~TestWorld() { end(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // The backends games are made on from now on; a null one keeps the
    // world's own.
    void useBackends(DrawBackend* drawOn, AudioBackend* audioOn = nullptr, SystemBackend* systemOn = nullptr);

    // Ends the game there is, if any, and makes a new one.
    Game& make(const GameOptions& options = headlessOptions());
    // Makes the game with the options the command line `run` gives.
    Game& make(const RunnerOptions& run);
    // Makes the game as the runner starts it: the room order, the game's
    // set-up from `hooks`, then the first room. False when that room cannot
    // be entered (the runner reports why).
    bool start(const RunnerOptions& run, const RunnerHooks& hooks);
    // Ends the game, before the backends it draws and plays on.
    void end() { game.reset(); }

    // Adds `room` to the game and enters it; false with `error` set when it
    // cannot be entered.
    bool enter(RoomData room, std::string& error);
    // Enters a room the game already has.
    bool enter(const std::string& name, std::string& error);
    void step(int frames = 1);

    Game* operator->() const { return game.get(); }
    Game& operator*() const { return *game; }

    RecordingDraw draw;
    SoundLog audio;
    HeadlessSystem system;
    std::unique_ptr<Game> game;  // after the backends: ends before them

private:
    DrawBackend* drawOn_ = &draw;
    AudioBackend* audioOn_ = &audio;
    SystemBackend* systemOn_ = &system;
};

}  // namespace bh
