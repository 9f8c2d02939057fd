// Room files from strangers: every limit refuses the file with a message
// naming the file and the limit, rooms just inside the limits load and run,
// and silent losses (tiles and images that would vanish) get a diagnostic.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/diagnostics.h"
#include "engine/file_read.h"
#include "engine/room_reference.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/room_data.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

using namespace bh;
namespace fs = std::filesystem;

namespace {

// --- Map text builders ----------------------------------------------------

std::string nlohmannQuote(const std::string& text) { return nlohmann::json(text).dump(); }

std::string repeat(const std::string& part, long long times) {
    // An empty result comes back for zero times. The count must not be negative, because the cast
    // to size_t below would turn -1 into a huge capacity and reserve() would throw.
    std::string out;
    out.reserve(part.size() * (size_t)times);
    for (long long i = 0; i < times; ++i) out += part;
    return out;
}

// Pastes its arguments into the JSON without checking them, so a case can claim any size. `layers`
// is the inside of the layers array, already comma separated. `extra` lands between two keys and
// therefore has to be empty or start with a comma, as the results of mapProperty() and kTileset
// do.
std::string mapText(long long columns, long long rows, long long tileW, long long tileH,
                    const std::string& layers, const std::string& extra = "") {
    return R"({"orientation":"orthogonal","width":)" + std::to_string(columns) + R"(,"height":)" +
           std::to_string(rows) + R"(,"tilewidth":)" + std::to_string(tileW) + R"(,"tileheight":)" +
           std::to_string(tileH) + extra + R"(,"layers":[)" + layers + "]}";
}

// A 20 x 10 map of 32 px tiles (640 x 320 pixels).
std::string smallMap(const std::string& layers, const std::string& extra = "") {
    return mapText(20, 10, 32, 32, layers, extra);
}

// `fields` follows the same rule as `extra` in mapText(): empty, or starting with a comma.
std::string objectLayer(const std::string& objects, const std::string& fields = "") {
    return R"({"type":"objectgroup","name":"o")" + fields + R"(,"objects":[)" + objects + "]}";
}

// The object already has x and y of 0, so a case that passes "x":-3e9 writes the key twice and
// relies on the later value being the one that counts.
std::string object(const std::string& fields) {
    return R"({"id":1,"type":"tThing","x":0,"y":0)" + fields + "}";
}

// The columns and rows are only what the layer claims. They need not match the number of entries
// in `data`, which lets a case announce 4096 x 4096 tiles with an empty array and test the size
// limit without a large text.
std::string tileLayer(long long columns, long long rows, const std::string& data,
                      const std::string& fields = "") {
    return R"({"type":"tilelayer","name":"t","width":)" + std::to_string(columns) + R"(,"height":)" +
           std::to_string(rows) + fields + R"(,"data":[)" + data + "]}";
}

// `count` tiles of id 1, comma separated.
std::string ones(long long count) {
    // The comma after the last tile has to go, since JSON allows none there. A count of 0 leaves
    // the string empty, and pop_back() on an empty string is undefined.
    std::string data = repeat("1,", count);
    if (!data.empty()) data.pop_back();
    return data;
}

// Opens all groups first and then closes them, so the innermost one has an empty layers array. A
// depth of 2 gives a group holding one group that holds nothing.
std::string nestedGroups(int depth) {
    return repeat(R"({"type":"group","name":"g","layers":[)", depth) + repeat("]}", depth);
}

// `value` is pasted as raw JSON: a number goes in as it is, while a string value would have to
// bring its own quotes.
std::string mapProperty(const std::string& name, const std::string& type, const std::string& value) {
    return R"(,"properties":[{"name":")" + name + R"(","type":")" + type + R"(","value":)" + value + "}]";
}

// One tileset whose four tiles have the ids 1 to 4, so the id 1 that ones() writes belongs to it.
const std::string kTileset = R"(,"tilesets":[{"firstgid":1,"name":"sTiles","tilecount":4}])";

// --- The table --------------------------------------------------------------

struct HostileRoom {
    // Serves as the file name and as the end of the test name, so it has to be unique in the table
    // and made of letters, digits and underscores.
    const char* name;
    // A function rather than a string, so that the long texts are built when their case runs
    // instead of all at once when the program starts.
    std::function<std::string()> text;
    // Only a part of the message is given here; the test looks for it anywhere in the error.
    const char* refusedWith;  // nullptr: the room loads and runs
};

// Many cases come in pairs on both sides of a limit, and a changed limit needs both moved. A map
// of 16384 x 257 has 4210688 tiles and is refused, while 8192 x 512 has 4194304 and loads. That
// same map is 8192 * 32 = 262144 pixels wide, whereas RoomTooWide asks for 16384 * 32 = 524288.
// Group layers may nest 16 deep but not 17. Each refused case expects the message of one
// particular limit, so its other values have to stay inside the limits that are checked earlier.
const HostileRoom kHostileRooms[] = {
    // Sizes that overflowed or exhausted the grid and the tile vectors.
    {"HugeTilesOnOneTile", [] { return mapText(1, 1, 2147483647, 2147483647, ""); }, "(the limit is 1024)"},
    {"MapOfSide65537", [] { return mapText(65537, 65537, 64, 64, ""); }, "a side of the map (tiles)"},
    {"Map100000Square", [] { return mapText(100000, 100000, 32, 32, ""); }, "a side of the map (tiles)"},
    {"Map31250Square", [] { return mapText(31250, 31250, 32, 32, ""); }, "(the limit is 16384)"},
    {"MapOfTooManyTiles", [] { return mapText(16384, 257, 1, 1, ""); }, "the map's width x height (tiles)"},
    {"RoomTooWide", [] { return mapText(16384, 1, 32, 32, ""); }, "a side of the room (pixels)"},
    {"LargestMapStillLoads", [] { return mapText(8192, 512, 32, 32, ""); }, nullptr},
    {"TileLayerWiderThanAnyMap", [] { return smallMap(tileLayer(20000, 1, "")); },
     "a side of the layer (tiles)"},
    {"TileLayerWithTooManyTiles", [] { return smallMap(tileLayer(4096, 4096, "")); },
     "width x height (tiles)"},
    {"OnePixelTilesFillTheView",
     [] { return mapText(kScreenWidth, kScreenHeight, 1, 1, tileLayer(1, 1, "1")); }, nullptr},
    {"OnePixelTilesDrawTooManyTiles",
     [] { return mapText(kScreenWidth, kScreenHeight, 1, 1, tileLayer(kScreenWidth, kScreenHeight, "")); },
     "tiles one view of 1280 x 720 pixels shows"},
    // Nesting that overflowed the stack.
    {"EightThousandNestedGroups", [] { return smallMap(nestedGroups(8000)); }, "nests JSON too deep"},
    {"SeventeenNestedGroups", [] { return smallMap(nestedGroups(17)); }, "the nesting of group layers"},
    {"SixteenNestedGroupsLoad", [] { return smallMap(nestedGroups(16)); }, nullptr},
    {"DeepArrayInAnUnusedKey",
     [] { return smallMap("", R"(,"unused":)" + repeat("[", 60000) + repeat("]", 60000)); },
     "nests JSON too deep"},
    {"DeepTileEntry", [] { return smallMap(tileLayer(1, 1, repeat("[", 70000) + repeat("]", 70000))); },
     "nests JSON too deep"},
    {"NumberBeyondDoubles", [] { return smallMap(objectLayer(object(R"(,"width":1e400)"))); },
     "number overflow"},
    // Coordinates and sizes.
    {"ObjectWidth1e308", [] { return smallMap(objectLayer(object(R"(,"width":1e308)"))); },
     "the width is too large"},
    {"ObjectHeightNegative1e308", [] { return smallMap(objectLayer(object(R"(,"height":-1e308)"))); },
     "the height is too large"},
    {"ObjectRotation1e9", [] { return smallMap(objectLayer(object(R"(,"rotation":1e9)"))); }, "the rotation"},
    {"LayerOffset1e308", [] { return smallMap(objectLayer(object(""), R"(,"offsetx":1e308)")); },
     "too far outside the room"},
    {"ObjectPastIntMin", [] { return smallMap(objectLayer(object(R"(,"x":-3e9)"))); },
     "too far outside the room"},
    {"GroupOffsetsAddUpPastTheBound",
     [] {
         // Each offset alone is smaller than the 60000 pixels that another case loads with. Only
         // the sum down the two nested groups, 40000 + 40000 = 80000, goes past the bound, so the
         // check has to use added-up offsets.
         std::string group = R"({"type":"group","name":"g","offsety":40000,"layers":[)";
         return smallMap(group + group + objectLayer(object("")) + "]}]}");
     },
     "too far outside the room"},
    {"ObjectFarOutsideButWithinTheBound",
     [] { return smallMap(objectLayer(object(R"(,"x":-60000,"y":60000,"width":60000)"))); }, nullptr},
    {"PathPointFarOut",
     [] {
         // Written out by hand because object() would give it a type. The object and its first
         // point lie at 0,0, which leaves the second point as the one thing to refuse.
         return smallMap(
             objectLayer(R"({"id":2,"name":"p","x":0,"y":0,"polyline":[{"x":0,"y":0},{"x":1e12,"y":0}]})"));
     },
     "a path point lies too far outside"},
    {"TooManyPathPoints",
     [] {
         // One point more than 65536, which is 2 to the power of 16. The last comma is removed
         // below, or the file would be refused for its syntax before the points were counted.
         std::string points = repeat(R"({"x":1,"y":1},)", 65537);
         points.pop_back();
         return smallMap(objectLayer(R"({"id":2,"name":"p","x":0,"y":0,"polyline":[)" + points + "]}"));
     },
     "the number of path points"},
    {"ViewWidthIntMax", [] { return smallMap("", mapProperty("view_width", "int", "2147483647")); },
     "'view_width' is too large"},
    {"ViewHeightJustInside", [] { return smallMap("", mapProperty("view_height", "int", "8192")); }, nullptr},
    // Counts.
    {"TooManySolidTiles",
     [] {
         // 400 * 251 = 100400 tiles. They all carry an id of kTileset and the layer is marked
         // solid, because the limit tested here counts the tiles of solid layers together with the
         // objects.
         return mapText(400, 251, 32, 32,
                        tileLayer(400, 251, ones(400 * 251),
                                  R"(,"properties":[{"name":"solid","type":"bool","value":true}])"),
                        kTileset + mapProperty("view_width", "int", "64"));
     },
     "the number of objects plus tiles of solid layers"},
    {"TooManyLayers", [] { return smallMap(repeat(objectLayer("") + ",", 1000) + objectLayer("")); },
     "the number of layers is too large: 1001"},
    {"TooManyTilesets",
     [] {
         // All 257 tilesets share one firstgid and one name, which keeps the text simple; the
         // count alone is expected to refuse the file.
         std::string sets = repeat(R"({"firstgid":1,"name":"a"},)", 257);
         sets.pop_back();
         return smallMap("", R"(,"tilesets":[)" + sets + "]");
     },
     "the number of tilesets"},
    // Strings.
    {"KindNameTooLong",
     [] {
         // Built without object(), which would add a type of its own beside the long one.
         return smallMap(objectLayer(R"({"id":1,"x":0,"y":0,"type":")" + std::string(2000, 'k') + R"("})"));
     },
     "'type' is too long: 2000 bytes"},
    {"TextPropertyTooLong",
     [] {
         return smallMap(objectLayer(object(R"(,"properties":[{"name":"msg","type":"string","value":")" +
                                            std::string(70000, 'x') + R"("}])")));
     },
     "is too long: 70000 bytes (the limit is 65536)"},
    {"LongTextPropertyInside",
     [] {
         // The accepted partner of the case above: 60000 bytes are below the limit of 65536.
         return smallMap(objectLayer(object(R"(,"properties":[{"name":"msg","type":"string","value":")" +
                                            std::string(60000, 'x') + R"("}])")));
     },
     nullptr},
    // Non-finite numbers as text reach the entity and are refused there.
    {"NanAndInfSettings",
     [] {
         // JSON has no way to write nan or inf as a number, so they can only arrive as string
         // properties. The file itself is therefore valid, and the test checks afterwards that the
         // fields kept their defaults.
         return smallMap(objectLayer(object(
             R"(,"properties":[{"name":"value","type":"string","value":"nan"},)"
             R"({"name":"count","type":"string","value":"inf"},{"name":"image_speed","type":"string","value":"-inf"}])")));
     },
     nullptr},
};

// A kind with fields of every type, for rooms that load and run.
struct tThing : Entity {
    // The test body compares `value` and `count` with these defaults in every room that loads. No
    // such case sets either to a valid number; one that did would need its own expectation.
    double value = 1.5;
    int count = 3;
    std::string msg;
    void fields(FieldList& f) override {
        f.add("value", value);
        f.add("count", count);
        f.add("msg", msg);
    }
};
BH_ROOT_KIND(tThing, "sThing", 0, false);

// dir is initialised from folder, and members are initialised in the order they are declared, so
// folder has to stay first.
struct HostileRoomFile : ::testing::TestWithParam<HostileRoom> {
    TempFolder folder{"brinkhop-hostile"};
    const fs::path dir = folder.path();
};

// Writes the text of the case to a file and loads it. A refused case ends after its message is
// checked; an accepted one goes on to build a game from the same RoomData and step it.
TEST_P(HostileRoomFile, IsRefusedWithItsLimitOrRunsCleanly) {
    const HostileRoom& room = GetParam();
    std::string file = (dir / (std::string(room.name) + ".json")).string();
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before loadRoomFile() opens it.
    std::ofstream(file, std::ios::binary) << room.text();
    RoomData data;
    std::string error;
    bool loaded = loadRoomFile(file, data, error);
    if (room.refusedWith) {
        ASSERT_FALSE(loaded);
        // rfind() with position 0 can only match at the very start, so this says that the message
        // begins with the path.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(room.refusedWith), std::string::npos) << error;
        // Holds even where the refused value is long: a type name of 2000 bytes must not be copied
        // whole into the message.
        EXPECT_LT(error.size(), 400u) << "messages stay short: " << error.substr(0, 400);
        return;
    }
    ASSERT_TRUE(loaded) << error;
    // It runs: built in a game and stepped, every number stays finite.
    GameOptions options = headlessOptions(0);
    options.dataDir = dir.string();
    TestWorld world(options);
    ASSERT_TRUE(world.enter(data, error)) << error;
    world.step(3);
    for (Entity* e : world->all(kAnyKind)) {
        EXPECT_TRUE(std::isfinite(e->x) && std::isfinite(e->y)) << e->kindName();
        EXPECT_TRUE(std::isfinite(e->frame)) << e->kindName();
        if (auto* thing = dynamic_cast<tThing*>(e)) {
            EXPECT_EQ(thing->value, 1.5);  // "nan" kept the default
            EXPECT_EQ(thing->count, 3);    // so did "inf"
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileRoomFile, ::testing::ValuesIn(kHostileRooms),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Files that are not room files ------------------------------------------

struct NotARoomFile : HostileRoomFile {};

// A test without parameters on a parameterised fixture: it borrows the folder, and GetParam() must
// not be called in it.
TEST_F(NotARoomFile, FolderPipeAndOversizedFileAreRefusedWithoutReading) {
    fs::create_directories(dir / "folder.json");
    std::string pipe = (dir / "pipe.json").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // opening it would block for ever
    {
        // The inner scope closes the stream, so the size on disk is final when the file is loaded.
        // The map comes first and is followed by kFileBytes blanks, which JSON ignores, so nothing
        // but the size is a reason to refuse it.
        std::ofstream big(dir / "big.json", std::ios::binary);
        big << smallMap("");
        big << std::string(room_limits::kFileBytes, ' ');
    }
    struct Case {
        std::string file;
        const char* problem;
    } cases[] = {
        {(dir / "folder.json").string(), "is a folder"},
        {pipe, "is not a regular file"},
        {(dir / "big.json").string(), "(the limit is 16777216)"},
        {(dir / "missing.json").string(), "cannot open"},
    };
    for (const Case& c : cases) {
        RoomData data;
        std::string error;
        EXPECT_FALSE(loadRoomFile(c.file, data, error)) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

// --- Diagnostics for what used to vanish silently ----------------------------

bool hasWarning(const RoomData& room, const std::string& part) {
    // Matches a part of a warning, so the tests need not repeat its whole text.
    return std::any_of(room.warnings.begin(), room.warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

std::string allWarnings(const RoomData& room) {
    std::string text;
    for (const std::string& w : room.warnings) text += w + "\n";
    return text;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT: a failed parse is
// recorded and the test goes on with whatever the room holds. The path gives the room the name
// "quiet", which the image layer test looks for in the log.
RoomData parse(const std::string& text) {
    RoomData room;
    std::string error;
    EXPECT_TRUE(parseRoomJson(text, "rooms/quiet.json", room, error)) << error;
    return room;
}

// Frames count from 0 within the tileset: ids 1 and 2 minus the firstgid of 1 give 0 and 1. The
// image name is the file name without its folder and extension.
TEST(SilentLosses, TilesetWithoutANameIsNamedAfterItsImage) {
    RoomData room =
        parse(smallMap(tileLayer(2, 1, "1,2"),
                       R"(,"tilesets":[{"firstgid":1,"image":"../art/sGround.png","tilecount":4}])"));
    ASSERT_EQ(room.tileLayers.size(), 1u);
    EXPECT_EQ(room.tileLayers[0].image, "sGround");
    EXPECT_EQ(room.tileLayers[0].frames, (std::vector<int>{0, 1}));
    EXPECT_TRUE(hasWarning(room, "tileset 1 has no name; using its image file name 'sGround'"))
        << allWarnings(room);
}

TEST(SilentLosses, TilesetWithoutNameOrImageIsReported) {
    RoomData room = parse(smallMap(tileLayer(2, 1, "1,2"), R"(,"tilesets":[{"firstgid":1}])"));
    EXPECT_TRUE(hasWarning(room, "tileset 1 has no name and no image")) << allWarnings(room);
}

// Ids 1 and 4 become frames 0 and 3 of sA. Id 5 would be frame 4, past its four tiles, so it is
// left empty as -1 and counted. Id 9 is the first of sB: it is also -1 in this layer, which draws
// from sA, but it does not add to the count of 1 in the warning.
TEST(SilentLosses, TilesPastTheEndOfTheirTilesetAreReportedAndLeftEmpty) {
    RoomData room =
        parse(smallMap(tileLayer(4, 1, "1,4,5,9"), R"(,"tilesets":[{"firstgid":1,"name":"sA","tilecount":4},)"
                                                   R"({"firstgid":9,"name":"sB","tilecount":4}])"));
    ASSERT_EQ(room.tileLayers.size(), 1u);
    EXPECT_EQ(room.tileLayers[0].frames, (std::vector<int>{0, 3, -1, -1}));
    EXPECT_TRUE(hasWarning(room, "1 tiles lie past the end of tileset 'sA' (4 tiles)")) << allWarnings(room);
}

// What the engine reports while building the room.
std::string buildAndCapture(const std::string& text, const std::function<void(Game&)>& prepare = {}) {
    RoomData data = parse(text);
    TestWorld world(barrenOptions());
    // Runs after the game exists and before the room is entered, so a sprite added here is known
    // when the tiles are checked. An empty function tests as false and is skipped.
    if (prepare) prepare(*world);
    std::string error;
    // Created after parsing and preparing, so the log holds what entering the room and the first
    // step report.
    DiagCapture capture;
    EXPECT_TRUE(world.enter(data, error)) << error;
    world.step();
    return capture.log();
}

TEST(SilentLosses, ImageLayerWithAMissingImageIsNamed) {
    std::string log =
        buildAndCapture(smallMap(R"({"type":"imagelayer","name":"sky","image":"../art/sNoSky.png"})"));
    EXPECT_NE(log.find("room quiet: background 0: no image named 'sNoSky'; drawn as a placeholder"),
              std::string::npos)
        << log;
}

TEST(SilentLosses, TilesOfAMissingImageOrPastItsFramesAreNamed) {
    std::string tiles = R"(,"tilesets":[{"firstgid":1,"name":"sStrip","tilecount":8}])";
    std::string log = buildAndCapture(smallMap(tileLayer(3, 1, "1,2,7"), tiles));
    EXPECT_NE(log.find("tile layer 't': no image named 'sStrip'; its tiles are not drawn"), std::string::npos)
        << log;

    // The tileset claims 8 tiles, so parsing accepts id 7, which is frame 6. The image has only
    // the frames 0 to 3, which makes it the one tile that is reported; ids 1 and 2 are frames 0
    // and 1.
    log = buildAndCapture(smallMap(tileLayer(3, 1, "1,2,7"), tiles), [](Game& game) {
        SpriteInfo strip;
        strip.name = "sStrip";
        strip.frames = 4;
        game.assets.addSprite(strip);
    });
    EXPECT_NE(log.find("tile layer 't': 1 tiles past the last of the 4 frames of image 'sStrip'"),
              std::string::npos)
        << log;
}

// --- The grid, whatever the room and the boxes --------------------------------

struct tProbe : Entity {};
BH_ROOT_KIND(tProbe, "sProbe", 0, false);

TEST(GridLimits, HugeRoomsAndWildPositionsStayInsideTheGrid) {
    // These sizes go straight to addRoom(), past the limits of the file loader, so the grid has to
    // cope by itself with sides at the end of int, zero and negative.
    const int sides[][2] = {{1, 1},
                            {640, 320},
                            {room_limits::kRoomSide, room_limits::kRoomSide},
                            {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                            {0, -5}};
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const double positions[] = {0, -1e308, 1e308, -3e9, 3e9, inf, -inf, nan};
    for (const auto& side : sides) {
        SCOPED_TRACE(std::to_string(side[0]) + " x " + std::to_string(side[1]));
        TestWorld world(barrenOptions());
        Game& game = *world;
        RoomData data;
        data.name = "Room_Grid";
        data.width = side[0];
        data.height = side[1];
        game.addRoom(data);
        std::string error;
        ASSERT_TRUE(game.start("Room_Grid", error)) << error;
        std::vector<Entity*> probes;
        // Every pair of the eight positions, 64 probes in all, including those with nan or
        // infinity in one coordinate only.
        for (double x : positions)
            for (double y : positions) probes.push_back(game.create<tProbe>(x, y));
        Entity* wide = game.create<tProbe>(0, 0);
        wide->imageXscale = 1e300;  // a box over every cell
        game.step();
        for (double x : positions) {
            // The query is made for every position, since it has to return even for nan. A hit is
            // demanded only below 1e300: at 1e308 adding or subtracting 1 changes nothing, so the
            // box would have no width.
            Entity* found = game.meeting(Box{x - 1, 0, x + 1, 1}, kindOf<tProbe>(), nullptr);
            if (std::isfinite(x) && std::fabs(x) < 1e300) {
                EXPECT_NE(found, nullptr) << x;
            }
        }
        game.resumeRegion(Box{-inf, -inf, inf, inf});
        // Probes at nan, infinity or 1e308 stay where they are; the others move by one pixel.
        for (Entity* p : probes) p->x = p->x + 1;  // moves them through the grid
        game.step();
        // The extra one is `wide`. No probe may be lost or removed, wherever it stands.
        EXPECT_EQ(game.count(kindOf<tProbe>()), (int)probes.size() + 1);
    }
}

// --- Files a room names: only inside its own folder or the data folders ----

TEST(RoomReferences, TilesetsAreReadOnlyFromInsideTheRoomsOwnOrTheDataFolders) {
    TempFolder folder("brinkhop-references");
    const fs::path dir = folder.path();
    for (const char* sub : {"rooms/sub", "assets", "outside"}) fs::create_directories(dir / sub);
    auto tileset = [&](const fs::path& file) {
        std::ofstream(file) << R"({"name":"sFromFile","tilecount":4})";
    };
    tileset(dir / "rooms/inside.tsj");
    tileset(dir / "rooms/sub/deeper.tsj");
    tileset(dir / "assets/shared.tsj");
    tileset(dir / "outside/secret.tsj");
    fs::create_symlink(dir / "outside/secret.tsj", dir / "rooms/link_out.tsj");
    fs::create_symlink(dir / "rooms/sub/deeper.tsj", dir / "rooms/link_in.tsj");
    fs::create_directory_symlink(dir / "outside", dir / "rooms/folder_out");
    struct Case {
        std::string source;
        bool read;
    } cases[] = {
        {"inside.tsj", true},
        {"sub/deeper.tsj", true},
        {"sub/../inside.tsj", true},
        {"../assets/shared.tsj", true},
        {"link_in.tsj", true},
        {"../outside/secret.tsj", false},
        {"sub/../../outside/secret.tsj", false},
        {(dir / "outside/secret.tsj").string(), false},
        {(dir / "rooms/inside.tsj").string(), false},  // absolute, even inside
        {"link_out.tsj", false},
        {"folder_out/secret.tsj", false},
        {"../../../../../../../../etc/hostname.json", false},
    };
    const std::vector<fs::path> data = {dir / "rooms", dir / "assets"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const fs::path file = dir / "rooms/room.json";
        std::ofstream(file) << smallMap(tileLayer(2, 1, "1,2"),
                                        R"(,"tilesets":[{"firstgid":1,"source":)" + nlohmannQuote(c.source) + "}]");
        RoomData room;
        std::string error;
        ASSERT_TRUE(loadRoomFile(file.string(), room, error, data)) << error;
        ASSERT_EQ(room.tileLayers.size(), 1u);
        // The tileset file's own name shows it was opened.
        EXPECT_EQ(room.tileLayers[0].image == "sFromFile", c.read) << allWarnings(room);
        EXPECT_EQ(hasWarning(room, "skipped, its tiles are left empty"), !c.read) << allWarnings(room);
    }
}

TEST(RoomReferences, TheCheckGivesTheRealPathOrTheReason) {
    TempFolder folder("brinkhop-resolve");
    const fs::path dir = folder.path();
    fs::create_directories(dir / "a");
    std::string why;
    auto real = resolveRoomReference(dir / "a", "b/../c.json", {dir / "a"}, why);
    ASSERT_TRUE(real.has_value()) << why;
    EXPECT_EQ(*real, fs::canonical(dir) / "a" / "c.json");
    EXPECT_FALSE(resolveRoomReference(dir / "a", "/etc/passwd", {dir / "a"}, why));
    EXPECT_NE(why.find("absolute"), std::string::npos) << why;
    EXPECT_FALSE(resolveRoomReference(dir / "a", "../x.json", {dir / "a"}, why));
    EXPECT_NE(why.find("leads outside"), std::string::npos) << why;
    EXPECT_FALSE(resolveRoomReference(dir / "a", std::string("x\0.json", 7), {dir / "a"}, why));
    EXPECT_NE(why.find("control character"), std::string::npos) << why;
    EXPECT_FALSE(resolveRoomReference(dir / "a", "", {dir / "a"}, why));
}

// --- Bytes after the map, and names that would hide in a terminal -----------

TEST(RoomText, BytesAfterTheMapAreRefused) {
    std::string map = smallMap("");
    for (const std::string& tail : {std::string("\0", 1), std::string("\0\0{\"width\":9}", 14), std::string(" x")}) {
        RoomData room;
        std::string error;
        EXPECT_FALSE(parseRoomJson(map + tail, "rooms/tail.json", room, error)) << tail.size();
        EXPECT_NE(error.find("rooms/tail.json: not valid JSON"), std::string::npos) << error;
    }
}

TEST(RoomText, KindNamesInLinesAreShownWholeAndEscaped) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {std::string("oBl\0ck", 6), "oBl\\x00ck"},
        {"a\xE2\x80\xAE" "cba", "a\\u{202E}cba"},  // right-to-left override
        {"x\xE2\x81\xA6y\xD8\x9C", "x\\u{2066}y\\u{061C}"},
        {"tab\there\x1b[2J", "tab\\x09here\\x1B[2J"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},  // other text stays as it is
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.name), c.shown);
    const std::string log = buildAndCapture(
        smallMap(objectLayer(R"({"id":4,"type":"oBl\u0000ck\u202e","x":0,"y":0})")));
    EXPECT_NE(log.find("object 4: unknown kind 'oBl\\x00ck\\u{202E}'"), std::string::npos) << log;
}

}  // namespace

// --- The next room, read ahead ----------------------------------------------

// Entering a room reads the next room of the order in the background. What
// the game finds there is what reading it at the door would give: a good
// room is entered, a broken one is refused with its file's message, and a
// missing one is named.
TEST(RoomReadAhead, TheNextRoomIsFoundAsIfReadWhenNeeded) {
    TempFolder folder("brinkhop-read-ahead");
    const fs::path rooms = fs::path(folder.path()) / "rooms";
    fs::create_directories(rooms);
    std::ofstream(rooms / "Room_First.json") << smallMap("");
    std::ofstream(rooms / "Room_Good.json") << smallMap("");
    std::ofstream(rooms / "Room_Broken.json") << "{\"width\": 3";
    std::ofstream(rooms / "order.txt") << "Room_First\nRoom_Good\nRoom_Broken\nRoom_Missing\n";
    GameOptions options = headlessOptions(0);
    options.dataDir = folder.path();
    TestWorld world(options);
    std::string error;
    ASSERT_TRUE(world->loadRoomOrder((rooms / "order.txt").string(), error)) << error;
    struct Step {
        const char* room;
        const char* next;
        const char* refusedWith;  // null: the next room is found
    } steps[] = {{"Room_First", "Room_Good", nullptr},
                 {"Room_Good", "Room_Broken", "Room_Broken.json"},
                 {"Room_Broken", "Room_Missing", "Room_Missing.json"}};
    for (const Step& s : steps) {
        // The broken room cannot be entered from its file: a room of that name stands in.
        if (s.room != std::string("Room_Broken")) ASSERT_TRUE(world.enter(s.room, error)) << error;
        else ASSERT_TRUE(world.enter(openRoom("Room_Broken", 320, 320), error)) << error;
        ASSERT_EQ(world->nextRoomName(), s.next);
        error.clear();
        const bool found = world->findRoom(s.next, error);
        EXPECT_EQ(found, s.refusedWith == nullptr) << s.next << ": " << error;
        if (s.refusedWith) {
            EXPECT_NE(error.find(s.refusedWith), std::string::npos) << error;
        }
    }
}
