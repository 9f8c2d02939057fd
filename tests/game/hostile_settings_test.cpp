// Creation settings from a stranger's room: a number that is finite but far
// beyond what its field means is refused with a line naming the room, the
// object, the field and the range, and the room plays on; a number inside
// the range plays. Whatever a speed, no mover walks more than the room's
// diagonal in one frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/diagnostics.h"
#include "game/base/oBlock.h"
#include "game/base/pixel_mover.h"
#include "game/enemies/Obj_Enemy0.h"
#include "game/mechanics/Obj_Sierra.h"
#include "game/mechanics/oPushBlock.h"
#include "small_room_scenario.h"

namespace bh {
namespace {

struct HostileSetting {
    const char* name;
    const char* kind;
    std::vector<Setting> settings;
    const char* refused;  // the setting refused, nullptr: every setting taken
};

const HostileSetting kCases[] = {
    {"PlayerSpeedAtTheTopOfDoubles", "oPlayer", {{"h", 1e308}}, "h"},
    {"PlayerSpeedOfAMillion", "oPlayer", {{"h", 1e6}}, "h"},
    {"PlayerFallSpeedAsText", "oPlayer", {{"v", std::string("1e9")}}, "v"},
    {"PlayerGravity", "oPlayer", {{"gravFall", -1e12}}, "gravFall"},
    {"PushBlockSpeed", "oPushBlock", {{"Type", 0LL}, {"h", 1e12}}, "h"},
    {"PushBlockType", "oPushBlock", {{"Type", 7LL}}, "Type"},
    {"WalkerGravity", "Obj_Enemy0", {{"grav", 1e12}}, "grav"},
    {"WalkerWay", "Obj_Enemy0", {{"dir", 1e9}}, "dir"},
    {"SawSpeed", "Obj_Sierra", {{"Mode", std::string("Move")}, {"Direction", std::string("H")}, {"Speed", 1e300}},
     "Speed"},
    {"SawTurn", "Obj_Sierra", {{"Mode", std::string("Move")}, {"Direction", std::string("Circle")}, {"Angle", 1e300},
     {"R", 100LL}}, "Angle"},
    {"BuiltInSpeed", "Obj_Enemy0", {{"hspeed", 1e200}}, "hspeed"},
    {"BuiltInDepth", "oPushBlock", {{"Type", 0LL}, {"depth", 1e300}}, "depth"},
    {"BuiltInOpacity", "oPushBlock", {{"Type", 0LL}, {"image_alpha", 5.0}}, "image_alpha"},
    // At the top of their ranges they play.
    {"FastestPlayer", "oPlayer", {{"h", 64.0}, {"v", -64.0}}, nullptr},
    {"FastestSaw", "Obj_Sierra", {{"Mode", std::string("Move")}, {"Direction", std::string("H")}, {"Speed", 64.0}},
     nullptr},
};

class HostileSettings : public SmallRoomTest, public ::testing::WithParamInterface<HostileSetting> {};

TEST_P(HostileSettings, AreRefusedByRangeOrPlay) {
    const HostileSetting& c = GetParam();
    openSmallRoom("Room_Hostile");
    floor();
    place(c.kind, 200, kStand - 40);
    room.objects.back().id = 77;
    room.objects.back().settings = c.settings;
    DiagCapture diags;
    enter();
    step(120);  // a refused value would take for ever here
    bool named = false;
    for (const std::string& line : diags.texts())
        if (line.find("room Room_Hostile: object 77 (" + std::string(c.kind) + "): setting '") != std::string::npos &&
            line.find("outside the range") != std::string::npos) {
            named = c.refused && line.find("'" + std::string(c.refused) + "'") != std::string::npos;
            EXPECT_TRUE(named) << line;
        }
    EXPECT_EQ(named, c.refused != nullptr) << diags.log();
    for (Entity* e : game->all(kAnyKind, true)) {
        EXPECT_TRUE(std::isfinite(e->x) && std::isfinite(e->y)) << e->kindName();
        EXPECT_LE(std::fabs(e->x), 1e6) << e->kindName();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileSettings, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A speed handed over in play (not from a room) is walked at most the room's
// diagonal a frame, and is still reported as all done when nothing stopped it.
TEST_F(SmallRoomTest, NoMoverWalksMoreThanTheRoomsDiagonalInAFrame) {
    openSmallRoom("Room_Wide");
    enter();
    oPushBlock* block = game->create<oPushBlock>(100, 100);
    const double most = MostPixelsPerFrame(*game);
    EXPECT_NEAR(most, std::hypot(room.width, room.height), 2);
    for (double asked : {1e9, 1e300, std::numeric_limits<double>::infinity()}) {
        block->x = 100;
        const double moved = MovePixels(*block, 1, 0, asked, PixelSteps{kindOf<oBlock>()});
        EXPECT_EQ(moved, asked) << "nothing stopped it";
        EXPECT_LE(block->x - 100, most);
    }
    block->x = 100;
    EXPECT_EQ(MovePixels(*block, 1, 0, std::nan(""), PixelSteps{kindOf<oBlock>()}), 0);
    EXPECT_EQ(block->x, 100);
}

// Packed movers cost more than their number: a room places at most
// kMostMoversOfAKind of each kind, and says so once.
TEST_F(SmallRoomTest, ARoomPlacesAtMostSoManyMoversOfAKind) {
    openSmallRoom("Room_Packed");
    floor();
    for (int i = 0; i < kMostMoversOfAKind + 40; ++i) {
        place("Obj_Enemy0", 300, kStand);
        room.objects.back().id = 1000 + i;
        place("oPushBlock", 600, kFloor - 32);
    }
    DiagCapture diags;
    enter();
    step(2);
    EXPECT_EQ(game->all(kindOf<Obj_Enemy0>(), true).size(), (size_t)kMostMoversOfAKind);
    EXPECT_EQ(game->all(kindOf<oPushBlock>(), true).size(), (size_t)kMostMoversOfAKind);
    int told = 0;
    for (const std::string& line : diags.texts())
        if (line.find("more than 500 objects of kind") != std::string::npos) ++told;
    EXPECT_EQ(told, 2) << diags.log();
    EXPECT_TRUE(diags.saw("room Room_Packed: more than 500 objects of kind Obj_Enemy0 (the most a room may place); "
                          "object 1500 and the rest of them are skipped"))
        << diags.log();
}

}  // namespace
}  // namespace bh
