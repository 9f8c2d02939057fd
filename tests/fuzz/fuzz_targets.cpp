#include "tests/fuzz/fuzz_targets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/ini_store.h"
#include "engine/input_script.h"
#include "engine/room_data.h"
#include "game/base/save_file.h"
#include "game/base/globals.h"
#include "game/shell/Obj_GameInitalize.h"
#include "game/shell/setup.h"
#include "tests/support/test_world.h"

namespace bh::fuzz {
namespace {

// The harness's choice, made once before any input is run.
std::string& roomSaveFolder() {
    static std::string folder;
    return folder;
}

// A broken promise of the code under test: stop, so the fuzzer keeps the input.
void require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The game's images, read once: a room is built with the real pictures'
// sizes and masks, as in play, without reading every description per input.
const Assets& gameAssets() {
    static const Assets assets = [] {
        Assets a;
        a.load(BRINKHOP_DATA_DIR);
        return a;
    }();
    return assets;
}

// Frames a loaded room runs; enough for create handlers, the first steps,
// collisions and a draw.
constexpr int kRoomFrames = 3;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void useRoomSaveFolder(const std::string& dir) { roomSaveFolder() = dir; }

void roomFile(const std::uint8_t* data, std::size_t size) {
    RoomData room;
    std::string error;
    if (!parseRoomJson(textOf(data, size), "rooms/Room_Fuzz.json", room, error)) {
        require(!error.empty(), "a refused room says why");
        return;
    }
    TestWorld world(barrenOptions());  // the images come from gameAssets()
    configureWorld(*world);
    bh::saveFile(*world).setFolder(roomSaveFolder());
    world->assets = gameAssets();
    if (!world.enter(std::move(room), error)) return;
    for (int frame = 0; frame < kRoomFrames && world->running(); ++frame) world.step();
}

void saveFile(const std::uint8_t* data, std::size_t size) {
    IniDocument doc;
    IniParseError error;
    if (!IniDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size), doc, &error)) {
        require(doc.empty(), "a refused file leaves the document empty");
        return;
    }
    // What the game writes back must read back as written. Known exception:
    // a first key that itself begins with a byte-order mark, which a reader
    // takes for the file's mark (the game names no key so).
    const std::string written = doc.toText();
    if (written.rfind(kByteOrderMark, 0) == 0) return;
    IniDocument again;
    require(IniDocument::parse(written, again), "a written file parses");
    require(again.toText() == written, "a written file reads back as written");
    for (const std::string& section : again.sectionNames())
        for (const std::string& key : again.keys(section)) {
            double number = 0;
            const std::string* value = again.find(section, key);
            require(value != nullptr, "a listed key has a value");
            if (parseIniNumber(*value, number)) require(std::isfinite(number), "numbers read are finite");
        }
    // Then the game starts on it, as the program does, and shows the shop
    // (which prints the money) for a few frames.
    const std::string folder = roomSaveFolder() + "/save";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + kSaveFileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    IniStore::forPath(path).lookAgain();
    TestWorld world(headlessOptions(1));
    configureWorld(*world);
    bh::saveFile(*world).setFolder(folder);
    world->assets = gameAssets();
    prepareSaveAndTotals(*world);
    std::string why;
    if (world->start("Room_Shop", why))
        for (int frame = 0; frame < kRoomFrames && world->running(); ++frame) world.step();
    require(std::isfinite(globals(*world).Money) && globals(*world).Money >= 0, "money read is a count");
    IniStore::flushAll();
}

void inputScript(const std::uint8_t* data, std::size_t size) {
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parseInputScript(textOf(data, size), events, error)) {
        require(!error.empty(), "a refused script says why");
        return;
    }
    Input input;
    HeadlessSystem system;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) require(events[i - 1].frame <= events[i].frame, "events come sorted by frame");
        if (events[i].kind == ScriptEvent::Kind::Mouse)
            require(std::isfinite(events[i].x) && std::isfinite(events[i].y), "mouse positions are finite");
        if (i == 0 || events[i].frame != events[i - 1].frame) {
            input.endFrame();
            input.beginFrame();
        }
        applyScriptEvent(events[i], input, &system);
    }
}

Target targetNamed(const std::string& name) {
    if (name == "room") return roomFile;
    if (name == "save") return saveFile;
    if (name == "input") return inputScript;
    return nullptr;
}

}  // namespace bh::fuzz
