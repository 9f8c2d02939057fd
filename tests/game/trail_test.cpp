// Trails and the scarf: what the ribbon draws for given points, how break
// markers cut it, and the scarf a standing player wears.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/headless.h"
#include "game/base/scarf.h"
#include "game/base/trail.h"
#include "game/core/oPlayer.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr Color kRed{255, 0, 0}, kBlue{0, 0, 255};

class TrailTest : public ScenarioTest {
protected:
    bool usesSaveFolder() const override { return false; }  // trails alone read no save
    void SetUp() override {
        ScenarioTest::SetUp();
        draw.recording = true;
        makeGame();
    }
    // The lines one TrailDraw call asks for, with their width, colour and
    // opacity.
    std::vector<DrawCommand> drawn(const Trail& t, double w1 = 3, double w2 = 2, Color c1 = kRed,
                                   Color c2 = kRed, double a1 = 1, double a2 = 1) {
        draw.commands.clear();
        TrailDraw(game->draw(), t, w1, w2, c1, c2, a1, a2);
        return draw.lines();
    }
    // A trail of 4 points, newest first: (30, 0), (20, 0), (10, 0), (0, 0).
    static Trail straightTrail() {
        Trail t = TrailCreate(4, 0, 0);
        for (double x : {10, 20, 30}) TrailUpdate(t, x, 0);
        return t;
    }
};

TEST_F(TrailTest, CoincidingPointsDrawNothing) {
    Trail t = TrailCreate(4, 50, 60);
    EXPECT_TRUE(drawn(t).empty());
    TrailUpdate(t, 50, 60);
    EXPECT_TRUE(drawn(t).empty());
    EXPECT_TRUE(drawn(TrailCreate(1, 5, 5)).empty());
    EXPECT_TRUE(drawn(TrailCreate(0, 5, 5)).empty());
}

TEST_F(TrailTest, UpdateShiftsPointsOlderAndDropsTheOldest) {
    Trail t = straightTrail();
    TrailUpdate(t, 40, 5);
    std::vector<std::pair<double, double>> want = {{40, 5}, {30, 0}, {20, 0}, {10, 0}};
    EXPECT_EQ(t.points, want);
}

// Segments come oldest first; the newest is the widest and carries the head
// colour. Opacities above 1 add up to fully opaque.
TEST_F(TrailTest, SegmentsBlendFromTailToHead) {
    struct Segment {
        double x1, x2, width;
        Color color;
        double alpha;
    };
    struct Case {
        const char* what;
        double a1, a2;
        std::vector<Segment> want;
    } cases[] = {
        {"scarf opacities 1 and 1",
         1,
         1,
         {{10, 0, 3, {85, 0, 170}, 1}, {20, 10, 10.0 / 3, {170, 0, 85}, 1}, {30, 20, 11.0 / 3, kRed, 1}}},
        {"opaque head, clear tail",
         1,
         0,
         {{10, 0, 3, {85, 0, 170}, 1.0 / 3},
          {20, 10, 10.0 / 3, {170, 0, 85}, 2.0 / 3},
          {30, 20, 11.0 / 3, kRed, 1}}},
    };
    for (const Case& c : cases) {
        auto lines = drawn(straightTrail(), 3, 2, kRed, kBlue, c.a1, c.a2);
        ASSERT_EQ(lines.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(std::string(c.what) + ", segment " + std::to_string(i));
            EXPECT_DOUBLE_EQ(lines[i].x, c.want[i].x1);
            EXPECT_DOUBLE_EQ(lines[i].x2, c.want[i].x2);
            EXPECT_NEAR(lines[i].size, c.want[i].width, 1e-9);
            EXPECT_EQ(lines[i].color, c.want[i].color);
            EXPECT_NEAR(lines[i].alpha, c.want[i].alpha, 1e-9);
        }
    }
}

TEST_F(TrailTest, DriftAndScatterLeaveBreakMarkersInPlace) {
    Trail t = straightTrail();
    TrailAddNull(t);
    for (int frame = 0; frame < 3; ++frame) {
        TrailDrift(t, -5, 3);
        TrailScatter(t, game->rng, 4, 4);
        ASSERT_TRUE(isTrailBreak(t.points[0])) << "frame " << frame;
    }
    // The real points did move: by (-15, 9) plus at most 2 a frame of scatter.
    EXPECT_NEAR(t.points[1].first, 30 - 15, 6.0);
    EXPECT_NEAR(t.points[1].second, 0 + 9, 6.0);
}

// A teleported scarf: the marker cuts the segments on both of its sides and
// ages out of a 4-point table after 4 more updates.
TEST_F(TrailTest, BreakMarkerCutsTheRibbonUntilItAgesOut) {
    Trail t = straightTrail();
    TrailAddNull(t);
    const size_t wantLines[] = {2, 1, 1, 2, 3};  // marker at point 0, 1, 2, 3, then gone
    for (size_t update = 0; update < std::size(wantLines); ++update) {
        EXPECT_EQ(drawn(t).size(), wantLines[update]) << "after " << update << " updates";
        for (const auto& l : drawn(t)) {
            EXPECT_NE(l.x, kTrailBreak);
            EXPECT_NE(l.x2, kTrailBreak);
        }
        TrailUpdate(t, 100.0 + 10 * (double)update, 50);
        TrailDrift(t, -5, 0);
        TrailScatter(t, game->rng, 0, 2);
    }
}

TEST_F(TrailTest, ScatterStaysWithinHalfItsSpread) {
    Trail t = TrailCreate(4, 100, 100);
    for (int i = 0; i < 200; ++i) {
        Trail s = t;
        TrailScatter(s, game->rng, 4, 2);
        for (const auto& p : s.points) {
            ASSERT_LE(std::abs(p.first - 100), 2.0);
            ASSERT_LE(std::abs(p.second - 100), 1.0);
        }
    }
}

// ---------------------------------------------------------------- the scarf

constexpr double kFloorTop = 208;
constexpr double kStandY = kFloorTop - 16;  // the player's feet are 16 below its y

class ScarfTest : public TrailTest {
protected:
    bool usesSaveFolder() const override { return true; }  // character 0 (Tobo) wears a scarf
    void SetUp() override {
        TrailTest::SetUp();
        RoomData r = openRoom("Room_ScarfTest", 640, 240);
        floorOfBlocks(r, kFloorTop);
        enter(std::move(r));
    }
};

// Standing still, the scarf blows out behind the player, 5 pixels a frame.
TEST_F(ScarfTest, StandingPlayersScarfBlowsOutBehind) {
    for (int facing : {oPlayer::RIGHT, oPlayer::LEFT}) {
        SCOPED_TRACE(facing == oPlayer::RIGHT ? "facing right" : "facing left");
        auto* p = static_cast<oPlayer*>(game->createByName("oPlayer", 320, kStandY));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->HasScarf);
        p->facing = facing;
        for (int i = 0; i < 10; ++i) game->step();
        ASSERT_EQ(p->h, 0);
        ASSERT_EQ(p->v, 0);
        const auto& pts = p->trail.points;
        ASSERT_EQ(pts.size(), 4u);
        for (size_t i = 0; i < pts.size(); ++i) {
            // Point i was laid i frames ago at x + facing and has drifted
            // 5 pixels a frame since, once more this frame; scatter is vertical.
            double wantX = p->x + facing - facing * 5.0 * (double)(i + 1);
            EXPECT_DOUBLE_EQ(pts[i].first, wantX) << "point " << i;
            EXPECT_LE(std::abs(pts[i].second - p->y), (double)(i + 1)) << "point " << i;
        }
        auto lines =
            drawn(p->trail, p->scarfW1, p->scarfW2, p->ScarfCol, p->ScarfCol, p->imageAlpha, p->imageAlpha);
        EXPECT_EQ(lines.size(), 3u);
        for (const auto& l : lines) EXPECT_EQ(l.color, p->ScarfCol);
        p->destroy();
        game->step();
    }
}

TEST_F(ScarfTest, TeleportBreakKeepsTheScarfFromSpanningTheJump) {
    auto* p = static_cast<oPlayer*>(game->createByName("oPlayer", 100, kStandY));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 5; ++i) game->step();
    ScarfBreak(*p);
    p->x = 500;  // the teleporter's other end
    game->step();
    for (const auto& l : drawn(p->trail)) EXPECT_LT(std::abs(l.x - l.x2), 100) << "a line across the jump";
}

}  // namespace
}  // namespace bh
