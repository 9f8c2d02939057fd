// What is drawn is what collides, in every shipped room: every invisible
// solid a player can stand on lies under drawn tiles, to the pixel, and every
// floating platform tile (its grass) lies on a solid, to the pixel. A ledge
// drawn half a cell beside its collision lets a player fall through the part
// they see and stand on air past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/base/oParSolid.h"
#include "tests/support/game_world.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kPlatformFrames[] = {13, 14, 15};  // Tiles_C1: a ledge's left, middle and right
constexpr int kGrassDepth = 14;                  // the part of a platform tile one stands on
constexpr double kBlockSize = 32;                // a wall object placed at its image's size
constexpr const char* kPitShadow = "Tiles_Pit";  // the dark of a pit draws no ground

struct Rect {
    double left, top, right, bottom;  // right and bottom excluded
};

std::vector<std::string> shippedRooms() {
    std::vector<std::string> rooms;
    for (const auto& entry : fs::directory_iterator(fs::path(BRINKHOP_DATA_DIR) / "rooms"))
        if (entry.path().extension() == ".json") rooms.push_back(entry.path().stem().string());
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

bool hiddenBySetting(const PlacedObject& o) {
    for (const Setting& s : o.settings)
        if (s.name == "visible") {
            if (const bool* b = std::get_if<bool>(&s.value)) return !*b;
            if (const long long* n = std::get_if<long long>(&s.value)) return *n == 0;
        }
    return false;
}

class RoomDrawing : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(loadGameRoom(GetParam(), room, error)) << error;
        Kinds& kinds = Kinds::registry();
        kinds.resolve();
        const KindId casters = kinds.find("oParShadowCaster");
        for (const PlacedObject& o : room.objects) {
            KindId k = kinds.find(o.kind);
            // A wall that casts shadows draws its own picture over the
            // invisible solid it stands for.
            if (k != kNoKind && casters != kNoKind && kinds.isA(k, casters) && !hiddenBySetting(o) &&
                !kinds.info(k).sprite.empty())
                pictures.push_back({o.x, o.y, o.x + (o.width > 0 ? o.width : kBlockSize),
                                    o.y + (o.height > 0 ? o.height : kBlockSize)});
            if (k == kNoKind || !kinds.isA(k, kindOf<oParSolid>())) continue;
            Rect r{o.x, o.y, o.x + (o.width > 0 ? o.width : kBlockSize), o.y + (o.height > 0 ? o.height : kBlockSize)};
            solids.push_back(r);
            if (hiddenBySetting(o) || kinds.info(k).sprite.empty()) hidden.push_back({r, o.id});
        }
    }

    static bool tileAt(const TileLayerData& l, double px, double py) {
        if (l.tileWidth <= 0 || l.tileHeight <= 0) return false;
        const int c = (int)std::floor((px - l.offsetX) / l.tileWidth);
        const int r = (int)std::floor((py - l.offsetY) / l.tileHeight);
        if (c < 0 || r < 0 || c >= l.columns || r >= l.rows) return false;
        return l.frames[(size_t)(r * l.columns + c)] >= 0;
    }
    bool drawnAt(double px, double py) const {
        for (const TileLayerData& l : room.tileLayers)
            if (l.visible && l.image != kPitShadow && tileAt(l, px, py)) return true;
        for (const Rect& p : pictures)
            if (px >= p.left && px < p.right && py >= p.top && py < p.bottom) return true;
        return false;
    }
    bool solidAt(double px, double py) const {
        for (const Rect& s : solids)
            if (px >= s.left && px < s.right && py >= s.top && py < s.bottom) return true;
        for (const TileLayerData& l : room.tileLayers)
            if (l.solid && tileAt(l, px, py)) return true;
        return false;
    }

    RoomData room;
    std::vector<Rect> solids;
    std::vector<Rect> pictures;  // walls drawn by their own picture
    struct Hidden {
        Rect r;
        int id;
    };
    std::vector<Hidden> hidden;
};

TEST_P(RoomDrawing, EveryInvisibleSolidIsDrawnWhereItCollides) {
    for (const Hidden& h : hidden) {
        int undrawn = 0;
        double firstX = 0, firstY = 0;
        // Only what lies inside the room can be stood on or seen.
        for (double py = std::max(0.0, h.r.top); py < std::min<double>(room.height, h.r.bottom); ++py)
            for (double px = std::max(0.0, h.r.left); px < std::min<double>(room.width, h.r.right); ++px)
                if (!drawnAt(px + 0.5, py + 0.5) && undrawn++ == 0) firstX = px, firstY = py;
        EXPECT_EQ(undrawn, 0) << "object " << h.id << " collides where nothing is drawn, first at (" << firstX
                              << ", " << firstY << ")";
    }
}

TEST_P(RoomDrawing, EveryPlatformTileCollidesWhereItIsDrawn) {
    for (const TileLayerData& l : room.tileLayers) {
        if (l.solid || !l.visible || l.image != "Tiles_C1") continue;
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.columns; ++c) {
                const int f = l.frames[(size_t)(r * l.columns + c)];
                if (std::find(std::begin(kPlatformFrames), std::end(kPlatformFrames), f) ==
                    std::end(kPlatformFrames))
                    continue;
                const double x0 = l.offsetX + c * l.tileWidth, y0 = l.offsetY + r * l.tileHeight;
                int hollow = 0;
                for (int dy = 0; dy < kGrassDepth; ++dy)
                    for (int dx = 0; dx < l.tileWidth; ++dx)
                        if (!solidAt(x0 + dx + 0.5, y0 + dy + 0.5)) ++hollow;
                EXPECT_EQ(hollow, 0) << "layer '" << l.name << "': the platform tile at (" << x0 << ", " << y0
                                     << ") has " << hollow << " pixels of grass that hold nobody";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RoomDrawing, ::testing::ValuesIn(shippedRooms()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bh
