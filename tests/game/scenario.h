// What the game's scenario tests share: a temporary save folder, a game on
// the headless backends, a room to fill and enter, frames to step, and the
// small room-building helpers several test files use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/headless.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/core/oPlayer.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {

// A fixture for scenarios in a real game: a temporary save folder chosen at
// SetUp (for `saves` and every game made) and removed at TearDown, and the
// test world, whose game makeGame() makes (a fixture calls it in its own
// SetUp or a test calls it when it is ready, once or again for a fresh game). `room` is a room to fill with
// place() and enter(); `draw`, `audio`, `system` and `game` are the world's.
//
// Hooks: usesSaveFolder() (false: the platform's own folder, for fixtures
// that never touch a save) and options() (another seed, say). A fixture
// that looks at what is drawn sets `draw.recording`.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!usesSaveFolder()) return;
        makeSaveFolder();
        saves.setFolder(saveDir.string());
        gameSavesThere = true;
    }
    void TearDown() override {
        world.end();
        saveFolder_.reset();
    }

    virtual bool usesSaveFolder() const { return true; }

    // Makes a fresh, empty folder in `saveDir` without choosing it.
    void makeSaveFolder() {
        saveFolder_.emplace("brinkhop-scenario");
        saveDir = saveFolder_->path();
    }

    // Seeded, headless, on the given platform.
    virtual GameOptions options(OsKind os) const {
        GameOptions o = headlessOptions();
        o.os = os;
        return o;
    }

    // Ends the game there is, if any, and makes a new one, saving in
    // `saveDir` when SetUp chose it.
    void makeGame(OsKind os = OsKind::Desktop) {
        Game& g = world.make(options(os));
        configureWorld(g);
        if (gameSavesThere) saveFile(g).setFolder(saveDir.string());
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
        std::string error;
        ASSERT_TRUE(world.enter(std::move(r), error)) << error;
    }
    // Enters a room the game already has.
    void enter(const std::string& name) {
        std::string error;
        ASSERT_TRUE(world.enter(name, error)) << error;
    }

    void step(int frames = 1) { world.step(frames); }
    oPlayer* player() { return game->first<oPlayer>(); }
    int timesPlayed(const std::string& sound) const { return audio.timesPlayed(sound); }

    std::optional<TempFolder> saveFolder_;  // before the world: outlives its game
    std::filesystem::path saveDir;          // empty without a save folder
    // The test's own way into the save file in `saveDir`, before and after
    // the game exists (the game's saveFile() is another way into the same file).
    SaveFile saves;
    bool gameSavesThere = false;
    TestWorld world;
    RecordingDraw& draw = world.draw;
    SoundLog& audio = world.audio;
    HeadlessSystem& system = world.system;
    std::unique_ptr<Game>& game = world.game;
    RoomData room;
};

}  // namespace bh
