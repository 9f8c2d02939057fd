// The settings the rooms give the saws and the push blocks: a saw or a block
// the room sets up wrongly says so once, naming the room, the object and the
// missing or stray setting, and keeps its safe default; every shipped room
// sets all of them up in full; and the chapter-2 levels carry exactly the
// saw set-ups and push blocks their design gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "game/mechanics/Obj_Sierra.h"
#include "game/mechanics/oPushBlock.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

Setting text(const char* name, const char* value) { return {name, std::string(value)}; }
Setting number(const char* name, double value) { return {name, value}; }

constexpr double kSawX = 400, kSawY = 200;

struct SawCase {
    const char* name;
    std::vector<Setting> settings;
    const char* diagnostic;  // what follows "room Room_Settings: object 41 (Obj_Sierra): "; "" for none
    bool moves;              // whether the saw has left its place 30 frames on
};

const SawCase kSawCases[] = {
    {"FixedInFull", {text("Mode", "")}, "", false},
    {"NoModeAtAll", {}, "lacks Mode; it stays a fixed saw", false},
    {"FixedIgnoresMotionSettings", {text("Mode", ""), text("Direction", "X"), number("Speed", 5)}, "", false},
    {"StrayMode", {text("Mode", "Fly")}, "Mode \"Fly\" is none of \"Move\", \"\"; it stays a fixed saw", false},
    {"MoveWithoutDirection", {text("Mode", "Move"), number("Speed", 3)},
     "\"Move\" lacks Direction; it stays a fixed saw", false},
    {"StrayDirection", {text("Mode", "Move"), text("Direction", "X"), number("Speed", 3)},
     "\"Move\" with Direction \"X\": Direction is none of H, V, Circle; it stays a fixed saw", false},
    {"SliderInFull",
     {text("Mode", "Move"), text("Direction", "H"), number("Speed", 3), number("p1", 300), number("p2", 500)}, "",
     true},
    {"SliderWithoutSpeed", {text("Mode", "Move"), text("Direction", "H"), number("p1", 300), number("p2", 500)},
     "\"Move\" with Direction \"H\" lacks Speed; it stays a fixed saw", false},
    {"LiftWithoutItsRail", {text("Mode", "Move"), text("Direction", "V"), number("Speed", 3)},
     "\"Move\" with Direction \"V\" lacks p1, p2; it stays a fixed saw", false},
    {"ArmInFull", {text("Mode", "Move"), text("Direction", "Circle"), number("Angle", 3), number("R", 60)}, "",
     true},
    {"ArmWithoutRadius", {text("Mode", "Move"), text("Direction", "Circle"), number("Angle", 3)},
     "\"Move\" with Direction \"Circle\" lacks R; it stays a fixed saw", false},
    {"ArmWithoutAnything", {text("Mode", "Move"), text("Direction", "Circle")},
     "\"Move\" with Direction \"Circle\" lacks Angle, R; it stays a fixed saw", false},
};

class SawSettingsTest : public ScenarioTest, public ::testing::WithParamInterface<SawCase> {};

TEST_P(SawSettingsTest, SaysWhatIsMissingOnceAndKeepsASafeDefault) {
    const SawCase& c = GetParam();
    makeGame();
    room = openRoom("Room_Settings", 1200, 600);
    room.objects.push_back(placed("Obj_Sierra", kSawX, kSawY, c.settings));
    room.objects.back().id = 41;
    DiagCapture diags;
    enter();
    step(30);
    std::vector<std::string> lines = diags.texts();
    if (*c.diagnostic) {
        ASSERT_EQ(lines.size(), 1u) << diags.log();
        EXPECT_EQ(lines[0], std::string("room Room_Settings: object 41 (Obj_Sierra): ") + c.diagnostic);
    } else {
        EXPECT_TRUE(lines.empty()) << diags.log();
    }
    Obj_Sierra* saw = game->first<Obj_Sierra>();
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->x != kSawX || saw->y != kSawY, c.moves);
    EXPECT_EQ(saw->CheckDraw, c.moves ? 1 : 0) << "a saw draws a rail or an arm only when it moves";
}

INSTANTIATE_TEST_SUITE_P(Cases, SawSettingsTest, ::testing::ValuesIn(kSawCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
    const char* name;
    std::vector<Setting> settings;
    const char* diagnostic;
    double type;  // the Type the block goes on with
};

const BlockCase kBlockCases[] = {
    {"Small", {number("Type", 0)}, "", 0},
    {"Large", {number("Type", 1)}, "", 1},
    {"NoType", {}, "lacks Type; it is a small block", 0},
    {"StrayType", {number("Type", 2)}, "setting 'Type' skipped: 2 is outside the range 0 to 1", 0},
};

class PushBlockSettingsTest : public ScenarioTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PushBlockSettingsTest, SaysWhatIsMissingOnceAndIsASmallBlock) {
    const BlockCase& c = GetParam();
    makeGame();
    room = openRoom("Room_Settings", 1200, 600);
    room.objects.push_back(placed("oPushBlock", 400, 400, c.settings));
    room.objects.back().id = 7;
    room.objects.push_back(placed("oBlock", 0, 464, {}));
    room.objects.back().width = 1200;
    DiagCapture diags;
    enter();
    step(5);
    std::vector<std::string> lines = diags.texts();
    if (*c.diagnostic) {
        ASSERT_EQ(lines.size(), 1u) << diags.log();
        EXPECT_EQ(lines[0], std::string("room Room_Settings: object 7 (oPushBlock): ") + c.diagnostic);
    } else {
        EXPECT_TRUE(lines.empty()) << diags.log();
    }
    oPushBlock* block = game->first<oPushBlock>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Type, c.type);
    EXPECT_EQ(block->bbox().right - block->bbox().left, c.type == 1 ? 64 : 32);
}

INSTANTIATE_TEST_SUITE_P(Cases, PushBlockSettingsTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- shipped rooms

std::vector<std::string> shippedRooms() {
    std::vector<std::string> rooms;
    for (const auto& entry : fs::directory_iterator(fs::path(BRINKHOP_DATA_DIR) / "rooms"))
        if (entry.path().extension() == ".json") rooms.push_back(entry.path().stem().string());
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

class ShippedRoomTest : public ScenarioTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedRoomTest, SetsUpEverySawAndPushBlockInFull) {
    makeGame();
    DiagCapture diags;
    enter(GetParam());
    step(3);
    for (const std::string& line : diags.texts())
        EXPECT_TRUE(line.find("(Obj_Sierra)") == std::string::npos && line.find("(oPushBlock)") == std::string::npos)
            << line;
}

INSTANTIATE_TEST_SUITE_P(Rooms, ShippedRoomTest, ::testing::ValuesIn(shippedRooms()),
                         [](const auto& info) { return info.param; });

// ---------------------------------------------------------------- chapter 2's set-ups

struct SetUps {
    int fixed, sliding, lifting, circling, smallBlocks;
};

// Saws: fixed, "H", "V", "Circle"; then the push blocks, all Type 0.
const std::map<std::string, SetUps> kChapter2 = {
    {"Room_C2_Lvl1", {8, 3, 5, 0, 0}}, {"Room_C2_Lvl2", {5, 0, 3, 0, 1}}, {"Room_C2_Lvl3", {18, 0, 0, 4, 2}},
    {"Room_C2_Lvl4", {4, 0, 0, 4, 0}}, {"Room_C2_Lvl5", {9, 0, 0, 6, 0}}, {"Room_C2_Lvl6", {0, 1, 0, 0, 0}},
    {"Room_C2_Lvl7", {4, 0, 0, 0, 0}}, {"Room_C2_Lvl8", {7, 0, 0, 1, 0}}, {"Room_C2_Lvl9", {6, 0, 0, 1, 0}},
};

// The chapter-2 levels the room order holds (all of them, once made).
std::vector<std::string> chapter2Levels() {
    std::ifstream order(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "order.txt");
    std::vector<std::string> levels;
    for (std::string line; std::getline(order, line);)
        if (kChapter2.count(line)) levels.push_back(line);
    return levels;
}

class Chapter2SetUpTest : public ScenarioTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Chapter2SetUpTest, CarriesExactlyItsSawsAndPushBlocks) {
    makeGame();
    enter(GetParam());
    SetUps counted{};
    for (Obj_Sierra* saw : game->all<Obj_Sierra>()) {
        if (saw->Mode.empty()) ++counted.fixed;
        else if (saw->Direction == "H") ++counted.sliding;
        else if (saw->Direction == "V") ++counted.lifting;
        else if (saw->Direction == "Circle") ++counted.circling;
    }
    for (oPushBlock* block : game->all<oPushBlock>()) {
        EXPECT_EQ(block->Type, 0);
        ++counted.smallBlocks;
    }
    const SetUps& want = kChapter2.at(GetParam());
    EXPECT_EQ(counted.fixed, want.fixed);
    EXPECT_EQ(counted.sliding, want.sliding);
    EXPECT_EQ(counted.lifting, want.lifting);
    EXPECT_EQ(counted.circling, want.circling);
    EXPECT_EQ(counted.smallBlocks, want.smallBlocks);
    // Walkers walk left, turrets rest at 0, acid guns shoot right: the
    // chapter's rooms give nothing else.
    std::string error;
    RoomData data;
    ASSERT_TRUE(loadRoomFile((fs::path(BRINKHOP_DATA_DIR) / "rooms" / (GetParam() + ".json")).string(), data, error))
        << error;
    for (const PlacedObject& o : data.objects)
        for (const Setting& s : o.settings)
            EXPECT_TRUE(s.name != "dir" && s.name != "direction" && s.name != "mirror" && s.name != "depth")
                << "object " << o.id << " (" << o.kind << ") carries " << s.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, Chapter2SetUpTest, ::testing::ValuesIn(chapter2Levels()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Chapter2SetUpTest);

}  // namespace
}  // namespace bh
