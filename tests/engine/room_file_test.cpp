#include "engine/room_data.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace bh {
namespace {

// TEST_FIXTURES is a string literal supplied by the build; wrapping it in std::string is what lets
// + join the parts.
std::string fixture(const std::string& name) { return std::string(TEST_FIXTURES) + "/rooms/" + name; }

std::string sample(const std::string& name) { return std::string(TILED_SAMPLES) + "/" + name; }

// For files that must load. It uses EXPECT because ASSERT needs a function returning void, so
// after a failure the caller still receives a room, possibly an empty one. Tests that index into
// its lists must therefore assert the size first. A successful load must also leave the error text
// empty.
RoomData loadRoom(const std::string& path) {
    RoomData room;
    std::string error;
    EXPECT_TRUE(loadRoomFile(path, room, error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    return room;
}

// Matches any part of a warning, so tests pin the name or number that matters and not the whole
// wording.
bool hasWarning(const RoomData& room, const std::string& part) {
    return std::any_of(room.warnings.begin(), room.warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

// Joins the warnings for failure messages, where they usually tell why an object or layer is
// absent.
std::string allWarnings(const RoomData& room) {
    std::string text;
    for (const std::string& w : room.warnings) text += w + "\n";
    return text;
}

// Compares by position, so order counts as well as content. The size ASSERT protects the indexing
// below, but it leaves only this helper; the calling test carries on.
void expectSettings(const std::vector<Setting>& actual, const std::vector<Setting>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name) << "setting " << i;
        EXPECT_EQ(actual[i].value, expected[i].value) << "setting " << expected[i].name;
    }
}

// The result refers into room, so room must outlive it; a temporary passed here would leave it
// dangling. If two layers share a name, the first one wins.
const TileLayerData& tileLayer(const RoomData& room, const std::string& name) {
    for (const TileLayerData& layer : room.tileLayers)
        if (layer.name == name) return layer;
    ADD_FAILURE() << "no tile layer " << name;
    // Static, so that a reference to it stays valid after the return. The failure is already
    // recorded, and the caller goes on comparing against an empty layer instead of crashing.
    static const TileLayerData none;
    return none;
}

// --- Hand-written rooms -------------------------------------------------

TEST(RoomFile, ReadsMapSizeAndProperties) {
    RoomData room = loadRoom(fixture("room_properties_and_settings.json"));
    // The room is named after its file, without folder or extension.
    EXPECT_EQ(room.name, "room_properties_and_settings");
    // Sizes are in pixels, not tiles: simple_map.json, checked further down, has 16 columns of 16
    // pixels and a width of 256.
    EXPECT_EQ(room.width, 160);
    EXPECT_EQ(room.height, 80);
    EXPECT_EQ(room.speed, 30);
    EXPECT_EQ(room.viewWidth, 320);
    EXPECT_EQ(room.viewHeight, 180);
    EXPECT_EQ(room.viewFollow, "oPlayer");
    // The border keeps its fraction. 64.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(room.viewBorderX, 64.5);
    EXPECT_EQ(room.viewBorderY, 48);
    EXPECT_EQ(room.start, "rmStart_begin");
    EXPECT_TRUE(room.persistent);
}

TEST(RoomFile, MissingMapPropertiesKeepDefaults) {
    RoomData room = loadRoom(fixture("paths_polyline_polygon.json"));
    // These are also the values a wrong property falls back to:
    // WrongOptionalValuesWarnAndKeepDefaults expects the same speed of 60 and view width of 0.
    EXPECT_EQ(room.speed, 60);
    EXPECT_EQ(room.viewWidth, 0);
    EXPECT_EQ(room.viewHeight, 0);
    EXPECT_EQ(room.viewFollow, "");
    EXPECT_EQ(room.start, "");
    EXPECT_FALSE(room.persistent);
}

TEST(RoomFile, ObjectsKeepSettingsOfEveryTypeInFileOrder) {
    RoomData room = loadRoom(fixture("room_properties_and_settings.json"));
    // Objects 3 and 4 of this file are skipped, so an index here is not an object's id, and the
    // count covers only what was kept. ASSERT, because the indexes up to 2 are used below.
    ASSERT_EQ(room.objects.size(), 3u) << allWarnings(room);

    const PlacedObject& hero = room.objects[0];
    EXPECT_EQ(hero.id, 1);
    EXPECT_EQ(hero.kind, "oPlayer");
    EXPECT_EQ(hero.name, "hero");
    EXPECT_EQ(hero.x, 36);  // 32 + layer offset 4
    EXPECT_EQ(hero.y, 46);  // 48 + layer offset -2
    EXPECT_EQ(hero.width, 16);
    EXPECT_EQ(hero.height, 24);
    EXPECT_EQ(hero.rotation, 90);
    // The literals are typed on purpose: LL for whole numbers, a plain decimal for floats,
    // std::string for text. The target property is expected as the text "2", not as a number. The
    // last value is 2 to the power 53 plus 1; a reader passing it through a double would return
    // 9007199254740992 and fail here.
    expectSettings(hero.settings, {
                                      {"label", std::string("Ann")},
                                      {"lives", 3LL},
                                      {"jump", 4.5},
                                      {"ghost", false},
                                      {"tint", std::string("#ff00ff00")},
                                      {"script", std::string("../scripts/hero.txt")},
                                      {"target", std::string("2")},
                                      {"big", 9007199254740993LL},  // not representable as a double
                                  });
    // A property that cannot become a setting is left out of the list above and reported by name;
    // the object itself is kept.
    EXPECT_TRUE(hasWarning(room, "'stats'")) << allWarnings(room);

    EXPECT_EQ(room.objects[1].kind, "oSpike");  // Tiled 1.9 writes "class"
    EXPECT_EQ(room.objects[1].width, 32);
    // A float property saved as a whole number is still a float.
    expectSettings(room.objects[2].settings, {{"value", 2.0}});
}

TEST(RoomFile, SkipsObjectsWithoutKindAndTemplatesWithWarnings) {
    RoomData room = loadRoom(fixture("room_properties_and_settings.json"));
    EXPECT_TRUE(hasWarning(room, "object 3 has no type/class")) << allWarnings(room);
    EXPECT_TRUE(hasWarning(room, "object 4: template")) << allWarnings(room);
    EXPECT_TRUE(hasWarning(room, "enemy.tx")) << allWarnings(room);
    for (const PlacedObject& object : room.objects) {
        EXPECT_NE(object.id, 3);
        EXPECT_NE(object.id, 4);
    }
    for (const std::string& w : room.warnings)
        EXPECT_NE(w.find("room_properties_and_settings.json"), std::string::npos) << w;
}

TEST(RoomFile, ReadsOldObjectStyleProperties) {
    RoomData room = loadRoom(fixture("old_style_properties.json"));
    EXPECT_EQ(room.start, "begin");
    EXPECT_EQ(room.speed, 30);
    EXPECT_TRUE(room.persistent);
    // The settings below are expected as zeta, alpha, beta, which is not alphabetical. A JSON
    // reader that sorts object keys would put alpha first and fail.
    ASSERT_EQ(room.objects.size(), 1u);
    // Types come from "propertytypes", or from the value when not listed there.
    expectSettings(room.objects[0].settings, {{"zeta", 1.0}, {"alpha", std::string("x")}, {"beta", 2LL}});
}

TEST(RoomFile, GroupOffsetsAddUpAndHiddenGroupsHideTheirLayers) {
    RoomData room = loadRoom(fixture("group_layer_offset.json"));
    ASSERT_EQ(room.objects.size(), 2u);
    EXPECT_EQ(room.objects[0].x, 111);  // 1 + 10 + 100
    EXPECT_EQ(room.objects[0].y, 57);   // 2 + 5 + 50
    EXPECT_EQ(room.objects[1].x, 7);    // the layer after the group has no offset
    EXPECT_EQ(room.objects[1].y, 8);

    ASSERT_EQ(room.tileLayers.size(), 1u);
    EXPECT_EQ(room.tileLayers[0].offsetX, 1103);
    EXPECT_EQ(room.tileLayers[0].offsetY, 54);
    // A hidden layer is still loaded in full and only marked invisible; the same holds for the
    // background below.
    EXPECT_FALSE(room.tileLayers[0].visible);

    ASSERT_EQ(room.backgrounds.size(), 1u);
    EXPECT_EQ(room.backgrounds[0].x, 1100);
    EXPECT_EQ(room.backgrounds[0].y, 50);
    EXPECT_FALSE(room.backgrounds[0].visible);
}

TEST(RoomFile, NamedPolylinesAndPolygonsBecomePaths) {
    RoomData room = loadRoom(fixture("paths_polyline_polygon.json"));
    using Points = std::vector<std::pair<double, double>>;
    ASSERT_EQ(room.paths.size(), 3u);
    // Points are relative to the object; the layer is offset by (1, 2).
    EXPECT_EQ(room.paths[0].name, "patrol");
    // Points are stored in room coordinates with y growing downwards: from the first point the
    // path runs 50 right, then 20 up, so y drops from 202 to 182.
    EXPECT_EQ(room.paths[0].points, (Points{{101, 202}, {151, 202}, {151, 182}}));
    EXPECT_FALSE(room.paths[0].closed);
    EXPECT_EQ(room.paths[1].name, "loop");
    // A polygon does not repeat its first point at the end. Three points are listed, and the
    // closed flag alone stands for the side from (21, 22) back to (11, 12).
    EXPECT_EQ(room.paths[1].points, (Points{{11, 12}, {21, 12}, {21, 22}}));
    EXPECT_TRUE(room.paths[1].closed);
    EXPECT_EQ(room.paths[2].name, "lift");

    EXPECT_TRUE(room.objects.empty()) << "paths create no entities";
    EXPECT_TRUE(hasWarning(room, "object 3 has no type/class")) << allWarnings(room);
    // A kind given to a path shape has no effect, and the author of the map is told so.
    EXPECT_TRUE(hasWarning(room, "'oPlatform' is ignored")) << allWarnings(room);
}

TEST(RoomFile, ImageLayersBecomeBackgrounds) {
    RoomData room = loadRoom(fixture("image_layers_backgrounds.json"));
    struct Expected {
        std::string image;
        int layer;
        double x, y;
        bool repeatX, repeatY, visible;
    };
    // The order is that of the loaded list. Sky, clouds and far carry their own positions 0, 2 and
    // 3 as layer, while hills takes 3 from its property instead of 1. Two backgrounds may
    // therefore share a number; it is not made unique.
    const std::vector<Expected> expected = {
        {"sky", 0, 0, -16, true, false, true},
        {"hills", 3, 0, 0, false, true, true},  // chosen by its `background` property
        {"clouds", 2, 0, 0, false, false, false},
        {"far", 3, 0, 0, false, false, true},
    };
    ASSERT_EQ(room.backgrounds.size(), expected.size()) << allWarnings(room);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BackgroundData& b = room.backgrounds[i];
        // Adds the image name to each failure inside the loop, since the bare comparisons would
        // not tell which background was wrong.
        SCOPED_TRACE(expected[i].image);
        EXPECT_EQ(b.image, expected[i].image);
        EXPECT_EQ(b.layer, expected[i].layer);
        EXPECT_EQ(b.x, expected[i].x);
        EXPECT_EQ(b.y, expected[i].y);
        EXPECT_EQ(b.repeatX, expected[i].repeatX);
        EXPECT_EQ(b.repeatY, expected[i].repeatY);
        EXPECT_EQ(b.visible, expected[i].visible);
    }
    // Both layers are reported but absent from the four above: an unusable image layer costs only
    // itself, not the room.
    EXPECT_TRUE(hasWarning(room, "layer 'extra'")) << allWarnings(room);
    EXPECT_TRUE(hasWarning(room, "layer 'bad'")) << allWarnings(room);
}

TEST(RoomFile, TileLayersMapIdsToFramesOfTheirTileset) {
    RoomData room = loadRoom(fixture("solid_tile_layer.json"));
    ASSERT_EQ(room.tileLayers.size(), 3u);

    const TileLayerData& walls = tileLayer(room, "walls");
    EXPECT_EQ(walls.image, "tsGround");
    // Cells are stored row by row from the top left. With 4 columns, cell 7 is column 3 of row 1,
    // so the 5 ending the list below sits in the bottom right corner. A frame of -1 means nothing
    // is drawn in that cell.
    EXPECT_EQ(walls.columns, 4);
    EXPECT_EQ(walls.rows, 2);
    EXPECT_EQ(walls.tileWidth, 32);
    EXPECT_EQ(walls.tileHeight, 32);
    // Flip flags are masked off.
    EXPECT_EQ(walls.frames, (std::vector<int>{-1, 0, 1, 2, 4, -1, -1, 5}));
    EXPECT_EQ(walls.depth, 500);
    EXPECT_TRUE(walls.solid);
    EXPECT_EQ(walls.solidKind, "oWall");

    // Frames count from the tileset's own first id; a tile of another
    // tileset cannot be drawn from this layer's image.
    const TileLayerData& deco = tileLayer(room, "deco");
    EXPECT_EQ(deco.image, "tsDeco");
    EXPECT_EQ(deco.frames, (std::vector<int>{0, 1, -1, -1, -1, -1, -1, 5}));
    // A foreign tile is a warning, not a refusal: its cell becomes -1 and the rest of the layer
    // stays usable.
    EXPECT_TRUE(hasWarning(room, "layer 'deco'")) << allWarnings(room);

    const TileLayerData& plain = tileLayer(room, "plain");  // base64 data
    EXPECT_EQ(plain.frames, (std::vector<int>{0, 1, 2, 3, -1, -1, -1, 0}));
    EXPECT_EQ(plain.depth, 1000);
    EXPECT_FALSE(plain.solid);
    EXPECT_EQ(plain.solidKind, "") << "a layer naming no kind gets the game's solid-tile kind";
    EXPECT_TRUE(plain.visible);
}

TEST(RoomFile, ExternalTilesetsAreReadNextToTheMap) {
    RoomData room = loadRoom(fixture("external_tileset.json"));
    ASSERT_EQ(room.tileLayers.size(), 3u);
    EXPECT_EQ(room.tileLayers[0].image, "tsStrip");  // the name inside the .tsj
    EXPECT_EQ(room.tileLayers[0].frames, (std::vector<int>{0, 1}));
    // Tilesets whose files are missing are skipped: their tiles stay empty.
    EXPECT_EQ(room.tileLayers[1].image, "");
    EXPECT_EQ(room.tileLayers[2].image, "");
    EXPECT_EQ(room.tileLayers[2].frames, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(hasWarning(room, "legacy_tiles.tsx")) << allWarnings(room);
    EXPECT_TRUE(hasWarning(room, "missing_tileset.json")) << allWarnings(room);
}

// --- Refused files ------------------------------------------------------

struct BrokenRoom {
    std::string file;
    std::string problemWord;
};

// Names the case in googletest's output, which would otherwise print the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BrokenRoom& room) {
    return out << room.file << " (" << room.problemWord << ")";
}

class BrokenRoomFile : public testing::TestWithParam<BrokenRoom> {};

TEST_P(BrokenRoomFile, IsRefusedWithFileNameAndProblem) {
    // Start from a loaded room: a refused file must not leave stale data behind.
    RoomData room = loadRoom(fixture("room_properties_and_settings.json"));
    std::string error;
    EXPECT_FALSE(loadRoomFile(fixture(GetParam().file), room, error));
    EXPECT_NE(error.find(GetParam().file), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problemWord), std::string::npos) << error;
    // The room held 3 objects and a width of 160 before the call, so an empty list and a width of
    // 0 prove that it was reset and not merely left alone.
    EXPECT_TRUE(room.objects.empty());
    EXPECT_EQ(room.width, 0);
}

// not_json.json appears twice because one error must hold both facts, that the text is no JSON and
// the line where reading stopped. The last row names a file that does not exist, which must be
// reported as an opening problem and not as a parse error.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenRoomFile,
                         testing::Values(BrokenRoom{"not_json.json", "JSON"},
                                         BrokenRoom{"not_json.json", "line 1"},
                                         BrokenRoom{"missing_width.json", "'width'"},
                                         BrokenRoom{"isometric.json", "isometric"},
                                         BrokenRoom{"tile_data_too_short.json", "short"},
                                         BrokenRoom{"layers_wrong_type.json", "'layers'"},
                                         BrokenRoom{"zlib_compressed_tiles.json", "zlib"},
                                         BrokenRoom{"bad_base64_tiles.json", "base64"},
                                         BrokenRoom{"no_such_room.json", "cannot open"}));

struct BrokenText {
    std::string json;
    std::string problemWord;
};

std::ostream& operator<<(std::ostream& out, const BrokenText& text) {
    return out << text.json << " (" << text.problemWord << ")";
}

class BrokenRoomText : public testing::TestWithParam<BrokenText> {};

// Works on text alone: the path is just a label that the error has to repeat. Refusal must come as
// a false return, since an exception escaping the parser would fail the test.
TEST_P(BrokenRoomText, IsRefusedWithoutThrowing) {
    RoomData room;
    std::string error;
    EXPECT_FALSE(parseRoomJson(GetParam().json, "rooms/broken.tmj", room, error));
    EXPECT_NE(error.find("rooms/broken.tmj"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problemWord), std::string::npos) << error;
}

// The valid start of a map, 2 by 1 tiles of 16 pixels, so that only what a row adds can be wrong.
// It has no opening brace and ends in a comma: the user writes the brace before it and at least
// one member after it.
#define MAP_HEAD R"("orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16,)"
// Joins adjacent string literals, so fields has to be a literal itself. It closes the layer, the
// list and the map, but the opening brace remains the caller's. The layer has 2 cells, which makes
// [1,2,3] one id too long.
#define TILES(fields) \
    MAP_HEAD R"("layers":[{"type":"tilelayer","name":"g","width":2,"height":1,)" fields "}]}"

// In the size row, 100000 tiles of 100000 pixels make 10,000,000,000, beyond a 32-bit int. In the
// "whole number" row, twelve base64 characters with two pads hold 7 bytes, which cannot be split
// into 4-byte tile ids.
INSTANTIATE_TEST_SUITE_P(
    Text, BrokenRoomText,
    testing::Values(
        BrokenText{"", "JSON"}, BrokenText{"[1, 2]", "not a Tiled map"},
        BrokenText{
            R"({"orientation":"orthogonal","width":"2","height":1,"tilewidth":16,"tileheight":16,"layers":[]})",
            "'width'"},
        BrokenText{
            R"({"orientation":"orthogonal","width":2,"height":1,"tilewidth":-16,"tileheight":16,"layers":[]})",
            "'tilewidth'"},
        BrokenText{
            R"({"orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16.5,"layers":[]})",
            "'tileheight'"},
        BrokenText{R"({"orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16})",
                   "'layers'"},
        BrokenText{
            R"({"orientation":"hexagonal","width":2,"height":1,"tilewidth":16,"tileheight":16,"layers":[]})",
            "orthogonal"},
        BrokenText{
            R"({"infinite":true,"orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16,"layers":[]})",
            "infinite"},
        BrokenText{
            R"({"orientation":"orthogonal","width":100000,"height":1,"tilewidth":100000,"tileheight":16,"layers":[]})",
            "too large"},
        BrokenText{"{" TILES(R"("data":[1,2,3])"), "too long"},
        BrokenText{"{" TILES(R"("data":[1,-2])"), "tile id"},
        BrokenText{"{" TILES(R"("data":[1,"2"])"), "tile id"},
        BrokenText{"{" TILES(R"("data":"AQAAAAIAAAA=")"), "'data'"},
        BrokenText{"{" TILES(R"("encoding":"base64","data":"AQAAAAIAAA==")"), "whole number"},
        BrokenText{"{" TILES(R"("encoding":"base64","compression":"zstd","data":"")"), "zstd"},
        BrokenText{"{" TILES(R"("encoding":"xml","data":"")"), "encoding"},
        BrokenText{"{" MAP_HEAD R"("layers":[{"type":"objectgroup","name":"o","objects":{}}]})", "'objects'"},
        BrokenText{"{" MAP_HEAD R"("layers":[{"type":"group","name":"grp"}]})", "'layers'"}));

// Wrong optional values are reported and replaced by defaults.
TEST(RoomFile, WrongOptionalValuesWarnAndKeepDefaults) {
    // Each entry is wrong in its own way, yet none touches a member the map cannot do without, so
    // the room must load. The label odd.json passed below also supplies the room's name.
    const std::string text = "{" MAP_HEAD R"(
        "properties":[{"name":"speed","type":"string","value":"fast"},
                      {"name":"view_width","type":"int","value":-5},
                      {"name":"persistent","type":"int","value":1},
                      {"name":"lives","type":"int","value":"three"}],
        "layers":[{"type":"spooky","name":"odd"},
                  17,
                  {"type":"objectgroup","name":"o","objects":[
                     {"id":9,"type":"oBat","x":"left","y":4,"properties":[
                        {"name":"hp"}, {"name":"lives","type":"int","value":2.5}]}]}]})";
    RoomData room;
    std::string error;
    ASSERT_TRUE(parseRoomJson(text, "odd.json", room, error)) << error;
    EXPECT_EQ(room.name, "odd");
    EXPECT_EQ(room.speed, 60);
    EXPECT_EQ(room.viewWidth, 0);
    // The number 1 is not taken for true; only a real boolean sets the flag.
    EXPECT_FALSE(room.persistent);
    ASSERT_EQ(room.objects.size(), 1u);
    // Coordinates are judged one by one: the text "left" becomes 0, while the good y of 4 is kept.
    EXPECT_EQ(room.objects[0].x, 0);
    EXPECT_EQ(room.objects[0].y, 4);
    // One property has no value and the other is declared int but holds 2.5. Neither is rounded or
    // guessed; both are dropped.
    EXPECT_TRUE(room.objects[0].settings.empty());
    // Layers without a usable name are reported by position, counted from 1: the bare 17 is the
    // second entry, hence "layer 2".
    for (const char* part : {"'speed'", "'view_width'", "'persistent'", "'lives'", "'spooky'", "layer 2",
                             "object 9: 'x'", "object 9: a property", "'lives' of object 9"})
        EXPECT_TRUE(hasWarning(room, part)) << part << "\n" << allWarnings(room);
}

// --- Maps saved by the Tiled editor ---------------------------------------

TEST(TiledSamples, EveryFileLoadsOrIsRefusedCleanly) {
    // Counts successes so that the test cannot pass on a folder with no maps, or when every file
    // is refused.
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TILED_SAMPLES)) {
        std::string ext = entry.path().extension().string();
        if (ext != ".json" && ext != ".tmj") continue;
        SCOPED_TRACE(entry.path().filename().string());
        RoomData room;
        std::string error;
        // Either outcome is accepted, but it has to be complete: a loaded room has a real size and
        // no error text, and a refusal names its file.
        if (loadRoomFile(entry.path().string(), room, error)) {
            ++loaded;
            EXPECT_TRUE(error.empty());
            EXPECT_GT(room.width, 0);
            EXPECT_GT(room.height, 0);
            // Only the last extension is removed, so tiled_version_1.6.json gives
            // tiled_version_1.6.
            EXPECT_EQ(room.name, entry.path().stem().string());
        } else {
            EXPECT_NE(error.find(entry.path().filename().string()), std::string::npos) << error;
        }
    }
    EXPECT_GT(loaded, 0);
}

struct SampleFacts {
    std::string file;
    int width, height;
    std::size_t objects, tileLayers, backgrounds;
    // When empty, the image is not compared. A row that fills it needs at least one tile layer,
    // because the test looks at the first.
    std::string tileImage;
};

std::ostream& operator<<(std::ostream& out, const SampleFacts& facts) { return out << facts.file; }

class TiledSample : public testing::TestWithParam<SampleFacts> {};

TEST_P(TiledSample, MatchesWhatTheFileHolds) {
    const SampleFacts& facts = GetParam();
    RoomData room = loadRoom(sample(facts.file));
    EXPECT_EQ(room.width, facts.width);
    EXPECT_EQ(room.height, facts.height);
    EXPECT_EQ(room.objects.size(), facts.objects) << allWarnings(room);
    // ASSERT, because front below would be undefined on an empty list.
    ASSERT_EQ(room.tileLayers.size(), facts.tileLayers);
    EXPECT_EQ(room.backgrounds.size(), facts.backgrounds);
    // Holds for every layer, with or without tiles: one frame per cell, empty cells included.
    for (const TileLayerData& layer : room.tileLayers)
        EXPECT_EQ(layer.frames.size(), static_cast<std::size_t>(layer.columns * layer.rows));
    if (!facts.tileImage.empty()) {
        EXPECT_EQ(room.tileLayers.front().image, facts.tileImage);
    }
}

// The ultimate_test maps hold 19 objects: 4 without a kind, 3 from templates,
// and a text object without a kind; 11 remain.
INSTANTIATE_TEST_SUITE_P(
    Files, TiledSample,
    testing::Values(SampleFacts{"simple_map.json", 256, 256, 0, 1, 0, "demo-tileset"},
                    SampleFacts{"tiled_version_1.6.json", 256, 256, 0, 1, 0, ""},
                    SampleFacts{"ultimate_test.json", 512, 256, 11, 4, 1, "demo-tileset"},
                    SampleFacts{"ultimate_test_base64.json", 512, 256, 11, 4, 1, "demo-tileset"},
                    SampleFacts{"ultimate_test_v1.5.tmj", 512, 256, 11, 4, 1, ""},
                    SampleFacts{"ultimate_test_v1.9.json", 512, 256, 11, 4, 1, "demo-tileset"},
                    SampleFacts{"project-v1.10_maps_map1.json", 960, 640, 0, 1, 0, ""},
                    SampleFacts{"withtemplates.json", 1920, 1280, 2, 1, 0, ""}));

TEST(TiledSamples, SimpleMapTileFrames) {
    RoomData room = loadRoom(sample("simple_map.json"));
    ASSERT_EQ(room.tileLayers.size(), 1u);
    const TileLayerData& layer = room.tileLayers[0];
    EXPECT_EQ(layer.name, "simple_layer");
    EXPECT_EQ(layer.columns, 16);
    EXPECT_EQ(layer.tileWidth, 16);
    // Frames count from 0 and this tileset's ids from 1, so id 9 is frame 8. Index 16 is the first
    // cell of the second row, as each row has 16 columns.
    std::vector<int> firstRow(layer.frames.begin(), layer.frames.begin() + 16);
    EXPECT_EQ(firstRow, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, -1, -1}));
    EXPECT_EQ(layer.frames[16], 8);  // second row starts with tile id 9
}

TEST(TiledSamples, UltimateTestObjectsAndBackground) {
    RoomData room = loadRoom(sample("ultimate_test.json"));
    const PlacedObject& goomba = room.objects.at(9);
    EXPECT_EQ(goomba.id, 10);
    EXPECT_EQ(goomba.kind, "Enemy");
    EXPECT_EQ(goomba.x, 96);
    EXPECT_EQ(goomba.y, 224);
    expectSettings(goomba.settings, {{"hp", 2LL}, {"name", std::string("Charles")}});
    for (int id : {13, 14, 15})
        EXPECT_EQ(hasWarning(room, "object " + std::to_string(id) + ": template"), id == 13)
            << "one warning for the missing template, the other uses counted";
    EXPECT_TRUE(hasWarning(room, "2 more objects naming template 'useless_template_object.tx'"))
        << allWarnings(room);

    ASSERT_EQ(room.backgrounds.size(), 1u);
    EXPECT_EQ(room.backgrounds[0].image, "demo-background");
    EXPECT_EQ(room.backgrounds[0].y, -256);
}

TEST(TiledSamples, Base64TileDataMatchesTheArrayVersion) {
    RoomData array = loadRoom(sample("ultimate_test.json"));
    RoomData base64 = loadRoom(sample("ultimate_test_base64.json"));
    // Both lists are walked with one index, so their lengths have to agree first; the same goes
    // for the frames of each pair of layers.
    ASSERT_EQ(array.tileLayers.size(), base64.tileLayers.size());
    for (std::size_t i = 0; i < array.tileLayers.size(); ++i) {
        const TileLayerData& a = array.tileLayers[i];
        const TileLayerData& b = base64.tileLayers[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        ASSERT_EQ(a.frames.size(), b.frames.size());
        // Every other layer must match exactly, whichever way its data was written.
        if (a.name != "Main Layer") {
            EXPECT_EQ(a.frames, b.frames);
            continue;
        }
        // The array map was saved later with five more (flipped) copies of
        // tile id 12 on this layer; everything else is the same.
        int added = 0;
        for (std::size_t cell = 0; cell < a.frames.size(); ++cell) {
            // A cell may differ in one way only: empty in the base64 map and frame 11, tile id 12,
            // in the array map. The added tiles are flipped, yet still give 11 because the flip
            // flags are masked off.
            if (a.frames[cell] == b.frames[cell]) continue;
            EXPECT_EQ(b.frames[cell], -1) << "cell " << cell;
            EXPECT_EQ(a.frames[cell], 11) << "cell " << cell;
            ++added;
        }
        // The exact count keeps the exception narrow: a sixth differing cell, or a missing one,
        // fails.
        EXPECT_EQ(added, 5);
    }
}

TEST(TiledSamples, InfiniteMapIsRefused) {
    RoomData room;
    std::string error;
    // Calls loadRoomFile directly, since loadRoom would count the expected refusal as a failure.
    EXPECT_FALSE(loadRoomFile(sample("infinite.json"), room, error));
    EXPECT_NE(error.find("infinite"), std::string::npos) << error;
}

}  // namespace
}  // namespace bh
