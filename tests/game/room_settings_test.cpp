// Every campaign room carries exactly the creation settings its level is
// made with: the saws by their set-up (fixed, sliding across, sliding up and
// down, circling) and every other setting by name and value. A saw needs its
// `Mode` and a push block its `Type`, so the table also says where saws and
// push blocks may stand at all. The editor's own properties (`visible`) are
// no creation settings and are not counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_world.h"

namespace bh {
namespace {

struct SettingsRow {
    int fixed = 0, across = 0, upDown = 0, circling = 0;  // saw set-ups
    std::vector<std::string> other;                       // "Type 0", "dir 1", "direction 110", "depth"
};

// Rooms not listed carry none.
const std::map<std::string, SettingsRow>& settingsTable() {
    static const std::map<std::string, SettingsRow> table = {
        {"Room_C1_Lvl6", {0, 0, 0, 0, {"Type 0"}}},
        {"Room_C1_Lvl7", {0, 0, 0, 0, {"Type 1"}}},
        {"Room_C1_Lvl9", {0, 0, 0, 0, {"dir 1", "dir 1"}}},
        {"Room_C2_Lvl1", {8, 3, 5, 0, {}}},
        {"Room_C2_Lvl2", {5, 0, 3, 0, {"Type 0"}}},
        {"Room_C2_Lvl3", {18, 0, 0, 4, {"Type 0", "Type 0"}}},
        {"Room_C2_Lvl4", {4, 0, 0, 4, {}}},
        {"Room_C2_Lvl5", {9, 0, 0, 6, {}}},
        {"Room_C2_Lvl6", {0, 1, 0, 0, {}}},
        {"Room_C2_Lvl7", {4, 0, 0, 0, {}}},
        {"Room_C2_Lvl8", {7, 0, 0, 1, {}}},
        {"Room_C2_Lvl9", {6, 0, 0, 1, {}}},
        {"Room_C3_Lvl1", {1, 0, 2, 3, {"Type 1", "depth", "depth", "depth"}}},
        {"Room_C3_Lvl2", {0, 1, 4, 1, {"direction 180", "direction 120", "direction 280"}}},
        {"Room_C3_Lvl3", {1, 0, 0, 0, {"direction 50", "direction 90"}}},
        {"Room_C3_Lvl4", {1, 2, 0, 0, {"direction 110", "direction 310", "direction 60"}}},
        {"Room_C3_Lvl5", {17, 0, 3, 0, {"Type 1", "direction 100"}}},
        {"Room_C3_Lvl6", {1, 1, 1, 0, {"Type 1", "direction 290"}}},
        {"Room_C3_Lvl7", {4, 0, 0, 2, {"Type 0", "direction 80", "depth", "depth", "depth", "depth", "depth"}}},
        {"Room_C3_Lvl8", {1, 0, 0, 1, {"Type 1", "direction 80"}}},
        {"Room_C3_Lvl9", {0, 1, 3, 0, {"direction 70"}}},
        {"Room_C4_Lvl1", {6, 0, 0, 2, {"direction 40"}}},
        {"Room_C4_Lvl2", {0, 1, 3, 0, {"Type 0"}}},
    };
    return table;
}

const char* const kSawSettings[] = {"Mode", "Direction", "Speed", "p1", "p2", "Angle", "R"};
const char* const kOtherSettings[] = {"Type", "dir", "direction", "mirror"};

std::string valueText(const SettingValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
    const double d = std::get<double>(v);
    std::ostringstream out;
    out << d;
    return out.str();
}

const Setting* find(const PlacedObject& o, const std::string& name) {
    for (const Setting& s : o.settings)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> campaignLevels() {
    std::ifstream order(std::string(BRINKHOP_DATA_DIR) + "/rooms/order.txt");
    static const std::regex level("Room_C[0-9]_Lvl[0-9]+");
    std::vector<std::string> levels;
    for (std::string line; std::getline(order, line);)
        if (std::regex_match(line, level)) levels.push_back(line);
    return levels;
}

class RoomSettings : public ::testing::TestWithParam<std::string> {};

TEST_P(RoomSettings, AreThoseOfItsLevel) {
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadGameRoom(GetParam(), room, error)) << error;
    SettingsRow seen;
    for (const PlacedObject& o : room.objects) {
        if (o.kind == "Obj_Sierra") {
            const Setting* mode = find(o, "Mode");
            ASSERT_NE(mode, nullptr) << "a saw without its Mode, object " << o.id;
            const Setting* dir = find(o, "Direction");
            if (valueText(mode->value) != "Move") ++seen.fixed;
            else if (!dir) ADD_FAILURE() << "a moving saw without its Direction, object " << o.id;
            else if (valueText(dir->value) == "H") ++seen.across;
            else if (valueText(dir->value) == "V") ++seen.upDown;
            else ++seen.circling;
        } else {
            for (const char* s : kSawSettings)
                if (find(o, s)) seen.other.push_back(s);
        }
        if (o.kind == "oPushBlock" && !find(o, "Type")) ADD_FAILURE() << "a push block without its Type, object " << o.id;
        for (const char* s : kOtherSettings)
            if (const Setting* set = find(o, s)) seen.other.push_back(std::string(s) + " " + valueText(set->value));
        if (find(o, "depth")) seen.other.push_back("depth");
    }
    auto it = settingsTable().find(GetParam());
    SettingsRow want = it == settingsTable().end() ? SettingsRow{} : it->second;
    std::sort(seen.other.begin(), seen.other.end());
    std::sort(want.other.begin(), want.other.end());
    EXPECT_EQ(seen.fixed, want.fixed) << "fixed saws";
    EXPECT_EQ(seen.across, want.across) << "saws sliding across";
    EXPECT_EQ(seen.upDown, want.upDown) << "saws sliding up and down";
    EXPECT_EQ(seen.circling, want.circling) << "circling saws";
    EXPECT_EQ(seen.other, want.other);
}

INSTANTIATE_TEST_SUITE_P(Campaign, RoomSettings, ::testing::ValuesIn(campaignLevels()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bh
