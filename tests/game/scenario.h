// What the game's scenario tests share: a temporary save folder, a game on
// the headless backends, a room to fill and enter, frames to step, and the
// small room-building helpers several test files use.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/headless.h"
#include "game/core/oPlayer.h"
#include "game/shell/save_file.h"

namespace bh {

// Remembers every sound started, across frames, and whether sound is paused.
class SoundLog : public HeadlessAudio {
public:
    int play(const SoundInfo& sound, int priority, bool loop) override {
        played.push_back(sound.name);
        return HeadlessAudio::play(sound, priority, loop);
    }
    void pauseAll() override {
        HeadlessAudio::pauseAll();
        paused = true;
    }
    void resumeAll() override {
        HeadlessAudio::resumeAll();
        paused = false;
    }
    std::vector<std::string> played;
    bool paused = false;
};

inline KindId kindNamed(const char* name) { return Kinds::registry().find(name); }

// An object of `kind` at (x, y), at its image's own size.
inline PlacedObject placed(const char* kind, double x, double y) {
    PlacedObject p;
    p.kind = kind;
    p.x = x;
    p.y = y;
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

// An empty room holding one level controller, as every level has.
inline RoomData controllerRoom(const std::string& name, int width, int height) {
    RoomData r = openRoom(name, width, height);
    r.objects.push_back(placed("Obj_Controller", 0, 0));
    return r;
}

// A floor of 32-pixel blocks across the whole room, their tops at `top`.
inline void floorOfBlocks(RoomData& r, double top) {
    for (int bx = 0; bx < r.width; bx += 32) r.objects.push_back(placed("oBlock", bx, top));
}

// A fixture for scenarios in a real game: a temporary save folder chosen at
// SetUp and removed at TearDown, the headless backends (with a SoundLog for
// audio) and the game made on them by makeGame(), which a fixture calls in
// its own SetUp or a test calls when it is ready, once or again for a fresh
// game. `room` is a room to fill with place() and enter().
//
// Hooks: usesSaveFolder() (false: the platform's own folder, for fixtures
// that never touch a save) and options() (another seed, say). `DrawT` is
// the draw backend, for fixtures that look at what is drawn.
template <class DrawT = RecordingDraw>
class BasicScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!usesSaveFolder()) return;
        makeSaveFolder();
        if (HasFatalFailure()) return;
        setSaveFolder(saveDir.string());
    }
    void TearDown() override {
        game.reset();
        if (saveDir.empty()) return;
        setSaveFolder("");
        std::filesystem::remove_all(saveDir);
    }

    virtual bool usesSaveFolder() const { return true; }

    // Makes a fresh, empty folder in `saveDir` without choosing it.
    void makeSaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brinkhop-scenario-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveDir = pattern;
    }

    // Seeded, headless, on the given platform.
    virtual GameOptions options(OsKind os) const {
        GameOptions o;
        o.seeded = true;
        o.seed = 1;
        o.headless = true;
        o.os = os;
        return o;
    }

    // Ends the game there is, if any, and makes a new one.
    void makeGame(OsKind os = OsKind::Desktop) {
        game.reset();
        game = std::make_unique<Game>(options(os), &draw, &audio, &system);
    }

    // Adds an object to `room`; a size of 0 keeps the image's own.
    void place(const char* kind, double x, double y, double w = 0, double h = 0) {
        PlacedObject p = placed(kind, x, y);
        p.width = w;
        p.height = h;
        room.objects.push_back(p);
    }

    // Enters `room` as it is built so far.
    void enter() { enter(room); }
    // Adds `r` to the game and enters it.
    void enter(RoomData r) {
        std::string name = r.name;
        game->addRoom(std::move(r));
        enter(name);
    }
    // Enters a room the game already has.
    void enter(const std::string& name) {
        std::string error;
        ASSERT_TRUE(game->start(name, error)) << error;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game->step();
    }
    oPlayer* player() { return game->first<oPlayer>(); }
    int timesPlayed(const std::string& sound) const {
        return (int)std::count(audio.played.begin(), audio.played.end(), sound);
    }

    std::filesystem::path saveDir;  // empty without a save folder
    DrawT draw;
    SoundLog audio;
    HeadlessSystem system;
    std::unique_ptr<Game> game;
    RoomData room;
};

using ScenarioTest = BasicScenarioTest<>;

}  // namespace bh
