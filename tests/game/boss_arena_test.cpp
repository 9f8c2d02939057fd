// VOVOVIVE's arena as a player sees it: the boss's name and the hands'
// labels stand on the earth's face, clear of the grass edge, and the hands
// are drawn over the HUD's panels, which cover the line they hover on.
#include <gtest/gtest.h>

#include "game/core/Obj_Controller.h"
#include "game/enemies/Obj_Boss0_HandL.h"
#include "game/enemies/Obj_Boss0_HandR.h"
#include "tests/support/game_world.h"

namespace bh {
namespace {

constexpr double kNameY = 260, kHandLabelY = 290, kHeartsY = 320;
constexpr double kHalfText = 12;   // half the height of the default font
constexpr double kGrassDepth = 14;  // the grass band on a ground tile's top

// The top of the solid ground under x in the room's solid tile layers.
double groundTopAt(const RoomData& room, double x) {
    double top = room.height;
    for (const TileLayerData& l : room.tileLayers) {
        if (!l.solid) continue;
        const int c = int((x - l.offsetX) / l.tileWidth);
        for (int r = 0; r < l.rows; ++r)
            if (c >= 0 && c < l.columns && l.frames[(size_t)(r * l.columns + c)] >= 0) {
                top = std::min(top, l.offsetY + r * l.tileHeight);
                break;
            }
    }
    return top;
}

TEST(BossArena, TheLabelsStandOnTheEarthClearOfTheGrass) {
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadGameRoom("Room_C1_Lvl10", room, error)) << error;
    const double middle = room.width / 2.0;
    struct Label {
        double x, y;
    };
    for (Label l : {Label{middle, kNameY}, Label{middle - 85, kHandLabelY}, Label{middle + 85, kHandLabelY},
                    Label{middle - 112, kHeartsY}, Label{middle + 140, kHeartsY}}) {
        const double top = groundTopAt(room, l.x);
        EXPECT_GE(l.y - kHalfText, top + kGrassDepth) << "the label at (" << l.x << ", " << l.y << ")";
    }
}

TEST(BossArena, TheHandsAreDrawnOverTheHud) {
    const Kinds& kinds = Kinds::registry();
    const double hud = kinds.info(kindOf<Obj_Controller>()).depth;
    for (KindId hand : {kindOf<Obj_Boss0_HandR>(), kindOf<Obj_Boss0_HandL>()})
        EXPECT_LT(kinds.info(hand).depth, hud) << "lower depths are drawn later, over the HUD";
}

}  // namespace
}  // namespace bh
