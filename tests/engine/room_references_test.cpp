// External tilesets and object templates a room names: read once, merged
// under the instance, and only from the room's own folder or the game's data
// folders. Each case writes a small level folder of its own.
#include "engine/room_data.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace bh {
namespace {
namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A 4 x 2 map of 16-pixel tiles: one tile layer (`tiles`), one object layer.
std::string mapJson(const std::string& objects, const std::string& tilesets = "[]",
                    const std::string& tiles = "[0,0,0,0,0,0,0,0]") {
    return R"({"type":"map","orientation":"orthogonal","width":4,"height":2,"tilewidth":16,"tileheight":16,
      "tilesets":)" + tilesets + R"(,
      "layers":[{"type":"tilelayer","name":"ground","width":4,"height":2,"data":)" + tiles + R"(},
                {"type":"objectgroup","name":"things","objects":)" + objects + "}]}";
}

bool hasWarning(const RoomData& room, const std::string& part) {
    return std::any_of(room.warnings.begin(), room.warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

std::string allWarnings(const RoomData& room) {
    std::string text;
    for (const std::string& w : room.warnings) text += w + "\n";
    return text;
}

const Setting* setting(const PlacedObject& object, const std::string& name) {
    for (const Setting& s : object.settings)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string kCoinTemplateJson = R"({"type":"template","object":{"type":"Obj_Coin","name":"coin",
  "width":32,"height":16,"rotation":45,"visible":false,
  "properties":[{"name":"a","type":"int","value":1},{"name":"b","type":"string","value":"theirs"}]}})";

const std::string kCoinTemplateXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="coin" type="Obj_Coin" width="32" height="16" rotation="45" visible="0">
  <properties>
   <property name="a" type="int" value="1"/>
   <property name="b" value="theirs"/>
  </properties>
 </object>
</template>
)";

const std::string kBricksTsx = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="tsBricks" tilewidth="16" tileheight="16" tilecount="8" columns="4">
 <image source="bricks.png" width="64" height="32"/>
</tileset>
)";

const std::string kBricksTsj =
    R"({"type":"tileset","name":"tsBricks","tilewidth":16,"tileheight":16,"tilecount":8,"columns":4,"image":"bricks.png"})";

std::string deepXml(int depth) {
    std::string text = "<template>";
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</template>";
}

struct TemplateCase {
    const char* name;
    std::map<std::string, std::string> files;  // relative to the level folder ("../" leaves it)
    std::string instance;                      // the one object of the map
    // Made: the kind and settings expected; skipped: a part of the warning.
    std::string kind;
    std::map<std::string, SettingValue> settings;
    std::string warning;
};

class TemplateCases : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateCases, MakeTheEntityOrSkipItWithADiagnostic) {
    const TemplateCase& c = GetParam();
    TempFolder temp("templates");
    fs::path level = fs::path(temp.path()) / "level";
    for (const auto& [file, text] : c.files) writeFile(level / file, text);
    writeFile(level / "map.json", mapJson("[" + c.instance + "]"));

    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((level / "map.json").string(), room, error)) << error;
    if (!c.warning.empty()) {
        EXPECT_TRUE(room.objects.empty());
        EXPECT_TRUE(hasWarning(room, c.warning)) << allWarnings(room);
        EXPECT_TRUE(hasWarning(room, "object 7")) << allWarnings(room);
        return;
    }
    ASSERT_EQ(room.objects.size(), 1u) << allWarnings(room);
    const PlacedObject& object = room.objects[0];
    EXPECT_EQ(object.kind, c.kind);
    EXPECT_EQ(object.x, 10);
    EXPECT_EQ(object.y, 20);
    EXPECT_EQ(object.settings.size(), c.settings.size());
    for (const auto& [name, value] : c.settings) {
        const Setting* s = setting(object, name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->value, value) << name;
    }
}

const std::string kInstance = R"({"id":7,"template":"coin.tj","x":10,"y":20,
  "properties":[{"name":"b","type":"string","value":"mine"}]})";

INSTANTIATE_TEST_SUITE_P(
    Loader, TemplateCases,
    testing::Values(
        TemplateCase{"JsonTemplateGivesTypeAndProperties", {{"coin.tj", kCoinTemplateJson}}, kInstance, "Obj_Coin",
                     {{"a", 1LL}, {"b", std::string("mine")}}},
        TemplateCase{"XmlTemplateTheSame", {{"coin.tx", kCoinTemplateXml}},
                     R"({"id":7,"template":"coin.tx","x":10,"y":20,
                         "properties":[{"name":"b","type":"string","value":"mine"}]})",
                     "Obj_Coin", {{"a", 1LL}, {"b", std::string("mine")}}},
        TemplateCase{"InstanceTypeWins", {{"coin.tj", kCoinTemplateJson}},
                     R"({"id":7,"template":"coin.tj","x":10,"y":20,"type":"Obj_Chest"})", "Obj_Chest",
                     {{"a", 1LL}, {"b", std::string("theirs")}}},
        TemplateCase{"TemplateInASubFolder", {{"parts/coin.tj", kCoinTemplateJson}},
                     R"({"id":7,"template":"parts/coin.tj","x":10,"y":20})", "Obj_Coin",
                     {{"a", 1LL}, {"b", std::string("theirs")}}},
        TemplateCase{"Missing", {}, kInstance, "", {}, "coin.tj"},
        TemplateCase{"OutsideTheFolder", {{"../coin.tj", kCoinTemplateJson}},
                     R"({"id":7,"template":"../coin.tj","x":10,"y":20})", "", {}, "leads outside"},
        TemplateCase{"AbsolutePath", {}, R"({"id":7,"template":"/etc/coin.tj","x":10,"y":20})", "", {},
                     "absolute path"},
        TemplateCase{"DriveLetter", {}, R"({"id":7,"template":"C:/coin.tj","x":10,"y":20})", "", {},
                     "names a drive"},
        TemplateCase{"Backslash", {}, R"({"id":7,"template":"..\\coin.tj","x":10,"y":20})", "", {},
                     "backslash"},
        TemplateCase{"TheRoomFileItself", {}, R"({"id":7,"template":"map.json","x":10,"y":20})", "", {},
                     "not a template"},
        TemplateCase{"ATilesetIsNoTemplate", {{"coin.tj", kBricksTsj}}, kInstance, "", {}, "not a template"},
        TemplateCase{"TemplateNamingATemplate",
                     {{"coin.tj", R"({"type":"template","object":{"type":"Obj_Coin","template":"coin.tj"}})"}},
                     kInstance, "", {}, "may not name a template"},
        TemplateCase{"NotXml", {{"coin.tx", "{ not xml"}}, R"({"id":7,"template":"coin.tx","x":10,"y":20})", "",
                     {}, "not valid XML"},
        TemplateCase{"XmlWithADtd",
                     {{"coin.tx", "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY e \"eeee\">]><template/>"}},
                     R"({"id":7,"template":"coin.tx","x":10,"y":20})", "", {}, "DTD"},
        TemplateCase{"XmlNestedTooDeep", {{"coin.tx", deepXml(200000)}},
                     R"({"id":7,"template":"coin.tx","x":10,"y":20})", "", {}, "too deep"},
        TemplateCase{"WrongExtension", {{"coin.txt", kCoinTemplateJson}},
                     R"({"id":7,"template":"coin.txt","x":10,"y":20})", "", {}, "not a Tiled template"}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

TEST(RoomReferences, ATileTemplateCountsItsGidInItsOwnTileset) {
    TempFolder temp("templates");
    fs::path level = fs::path(temp.path()) / "level";
    writeFile(level / "tiles/bricks.tsx", kBricksTsx);
    writeFile(level / "tiles/other.tsj", R"({"name":"tsOther","tilecount":4,"tilewidth":16,"tileheight":16})");
    writeFile(level / "parts/brick.tx", R"(<template><tileset firstgid="1" source="../tiles/bricks.tsx"/>
      <object type="oBlock" gid="3" width="16" height="16"/></template>)");
    // The map's own first tileset is another one: the template's gid 3 is still a brick.
    std::string tilesets = R"([{"firstgid":1,"source":"tiles/other.tsj"},{"firstgid":5,"source":"tiles/bricks.tsx"}])";
    writeFile(level / "map.json",
              mapJson(R"([{"id":1,"template":"parts/brick.tx","x":0,"y":16},
                          {"id":2,"type":"oBlock","gid":6,"x":16,"y":16}])",
                      tilesets, "[5,6,7,8,1,2,0,0]"));
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((level / "map.json").string(), room, error)) << error;
    ASSERT_EQ(room.objects.size(), 2u) << allWarnings(room);
    EXPECT_EQ(room.objects[0].kind, "oBlock");
    EXPECT_EQ(room.objects[0].tileImage, "tsBricks");
    EXPECT_EQ(room.objects[0].tileFrame, 2);
    EXPECT_EQ(room.objects[1].tileImage, "tsBricks");  // gid 6 of the map: frame 1 of the bricks
    EXPECT_EQ(room.objects[1].tileFrame, 1);
    ASSERT_EQ(room.tileLayers.size(), 1u);
    EXPECT_EQ(room.tileLayers[0].image, "tsBricks");
    EXPECT_EQ(room.tileLayers[0].frames, (std::vector<int>{0, 1, 2, 3, -1, -1, -1, -1}));
    EXPECT_TRUE(hasWarning(room, "one tileset per layer")) << allWarnings(room);
}

TEST(RoomReferences, TemplateObjectFieldsFillWhatTheInstanceLeavesOut) {
    TempFolder temp("templates");
    fs::path level = fs::path(temp.path()) / "level";
    writeFile(level / "coin.tx", kCoinTemplateXml);
    writeFile(level / "map.json", mapJson(R"([{"id":1,"template":"coin.tx","x":1,"y":2},
        {"id":2,"template":"coin.tx","x":3,"y":4,"width":8,"rotation":0,"visible":true}])"));
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((level / "map.json").string(), room, error)) << error;
    ASSERT_EQ(room.objects.size(), 2u) << allWarnings(room);
    EXPECT_EQ(room.objects[0].name, "coin");
    EXPECT_EQ(room.objects[0].width, 32);
    EXPECT_EQ(room.objects[0].height, 16);
    EXPECT_EQ(room.objects[0].rotation, 45);
    EXPECT_FALSE(room.objects[0].visible);
    EXPECT_EQ(room.objects[1].width, 8);
    EXPECT_EQ(room.objects[1].height, 16);
    EXPECT_EQ(room.objects[1].rotation, 0);
    EXPECT_TRUE(room.objects[1].visible);
}

struct TilesetCase {
    const char* name;
    std::map<std::string, std::string> files;
    std::string source;
    std::string image;    // the layer's image; "" when the tileset is skipped
    std::string warning;  // part of the warning when skipped
};

class TilesetCases : public testing::TestWithParam<TilesetCase> {};

TEST_P(TilesetCases, ReadCompletelyOrSkipped) {
    const TilesetCase& c = GetParam();
    TempFolder temp("tilesets");
    fs::path level = fs::path(temp.path()) / "level";
    for (const auto& [file, text] : c.files) writeFile(level / file, text);
    writeFile(level / "map.json", mapJson("[]", R"([{"firstgid":1,"source":")" + c.source + R"("}])",
                                          "[1,2,3,8,9,0,0,0]"));
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((level / "map.json").string(), room, error)) << error;
    ASSERT_EQ(room.tileLayers.size(), 1u);
    EXPECT_EQ(room.tileLayers[0].image, c.image);
    if (c.warning.empty()) {
        EXPECT_EQ(room.tileLayers[0].frames, (std::vector<int>{0, 1, 2, 7, -1, -1, -1, -1}));
        EXPECT_TRUE(hasWarning(room, "past the end of tileset 'tsBricks' (8 tiles)")) << allWarnings(room);
    } else {
        EXPECT_EQ(room.tileLayers[0].frames, std::vector<int>(8, -1));
        EXPECT_TRUE(hasWarning(room, c.warning)) << allWarnings(room);
        EXPECT_TRUE(hasWarning(room, "tiles of skipped tilesets left empty")) << allWarnings(room);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loader, TilesetCases,
    testing::Values(TilesetCase{"Json", {{"bricks.tsj", kBricksTsj}}, "bricks.tsj", "tsBricks", ""},
                    TilesetCase{"Xml", {{"t/bricks.tsx", kBricksTsx}}, "t/bricks.tsx", "tsBricks", ""},
                    TilesetCase{"Missing", {}, "bricks.tsx", "", "bricks.tsx"},
                    TilesetCase{"Outside", {{"../bricks.tsj", kBricksTsj}}, "../bricks.tsj", "", "leads outside"},
                    TilesetCase{"NotXml", {{"bricks.tsx", kBricksTsj}}, "bricks.tsx", "", "not valid XML"},
                    TilesetCase{"XmlOfAnotherKind", {{"bricks.tsx", "<map/>"}}, "bricks.tsx", "",
                                "neither a Tiled tileset"}),
    [](const testing::TestParamInfo<TilesetCase>& info) { return std::string(info.param.name); });

TEST(RoomReferences, ASymlinkLeadingOutIsNotFollowedOut) {
    TempFolder temp("links");
    fs::path level = fs::path(temp.path()) / "level";
    writeFile(fs::path(temp.path()) / "secret.tj", kCoinTemplateJson);
    writeFile(level / "map.json", mapJson(R"([{"id":7,"template":"coin.tj","x":10,"y":20}])"));
    fs::create_symlink(fs::path(temp.path()) / "secret.tj", level / "coin.tj");
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((level / "map.json").string(), room, error)) << error;
    EXPECT_TRUE(room.objects.empty());
    EXPECT_TRUE(hasWarning(room, "leads outside")) << allWarnings(room);
}

TEST(RoomReferences, TheGameDataFoldersAreAllowedToo) {
    TempFolder temp("data");
    fs::path data = fs::path(temp.path());
    writeFile(data / "assets/tiles/bricks.tsj", kBricksTsj);
    writeFile(data / "levels/one/map.json",
              mapJson("[]", R"([{"firstgid":1,"source":"../../assets/tiles/bricks.tsj"}])", "[1,0,0,0,0,0,0,0]"));
    std::string map = (data / "levels/one/map.json").string();
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile(map, room, error)) << error;
    EXPECT_EQ(room.tileLayers[0].image, "") << "without the data folder the tileset lies outside";
    ASSERT_TRUE(loadRoomFile(map, room, error, {(data / "assets").string()})) << error;
    EXPECT_EQ(room.tileLayers[0].image, "tsBricks") << allWarnings(room);
}

// Ten thousand instances of one template are made from one reading of it; a
// template that cannot be used is reported once, the rest counted.
TEST(RoomReferences, ManyInstancesOfOneTemplate) {
    TempFolder temp("many");
    fs::path level = fs::path(temp.path()) / "level";
    writeFile(level / "coin.tj", kCoinTemplateJson);
    std::string objects = "[";
    std::string missing = "[";
    for (int i = 1; i <= 10000; ++i) {
        std::string sep = i > 1 ? "," : "";
        objects += sep + R"({"id":)" + std::to_string(i) + R"(,"template":"coin.tj","x":1,"y":1})";
        missing += sep + R"({"id":)" + std::to_string(i) + R"(,"template":"gone.tj","x":1,"y":1})";
    }
    writeFile(level / "map.json", mapJson(objects + "]"));
    writeFile(level / "gone.json", mapJson(missing + "]"));
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((level / "map.json").string(), room, error)) << error;
    EXPECT_EQ(room.objects.size(), 10000u);
    EXPECT_TRUE(room.warnings.empty()) << allWarnings(room).substr(0, 400);
    ASSERT_TRUE(loadRoomFile((level / "gone.json").string(), room, error)) << error;
    EXPECT_TRUE(room.objects.empty());
    EXPECT_EQ(room.warnings.size(), 2u) << allWarnings(room).substr(0, 400);
    EXPECT_TRUE(hasWarning(room, "9999 more objects naming template 'gone.tj' skipped")) << allWarnings(room);
}

TEST(RoomReferences, AMapReadFromMemoryReadsNoFiles) {
    RoomData room;
    std::string error;
    ASSERT_TRUE(parseRoomJson(mapJson(R"([{"id":7,"template":"coin.tj","x":10,"y":20}])",
                                      R"([{"firstgid":1,"source":"bricks.tsj"}])", "[1,0,0,0,0,0,0,0]"),
                              "mem.json", room, error))
        << error;
    EXPECT_TRUE(room.objects.empty());
    EXPECT_EQ(room.tileLayers[0].frames, std::vector<int>(8, -1));
    EXPECT_TRUE(hasWarning(room, "only read for a room loaded from a file")) << allWarnings(room);
}

}  // namespace
}  // namespace bh
