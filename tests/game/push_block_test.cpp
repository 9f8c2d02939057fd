// Push blocks: falling, sliding, riding and crushing, with the real player.
#include "game/mechanics/oPushBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/oParticle.h"
#include "game/base/pixel_mover.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/death.h"
#include "game/core/oPlayer.h"
#include "game/fx/Obj_ParticleBox.h"
#include "game/mechanics/Obj_Lava.h"
#include "game/mechanics/Obj_LavaUP.h"
#include "game/mechanics/Obj_Sierra.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloor = 400;          // top of the floor
constexpr double kStand = kFloor - 16;  // the player's y standing on the floor
constexpr double kHalfWidth = 7;        // the player's box reaches 7 px left and right of x

class PushBlockTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room.name = "Room_PushTest";
        room.width = 1600;
        room.height = 480;
    }
    void floor() { place("oBlock", 0, kFloor, room.width, 80); }
};

TEST_F(PushBlockTest, FallsNoFasterThanSixteenAndLands) {
    floor();
    place("oPushBlock", 500, 0);
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    double fastest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        fastest = std::max(fastest, b->v);
    }
    EXPECT_EQ(fastest, 16);
    EXPECT_EQ(b->v, 0);
    EXPECT_EQ(b->bbox().bottom, kFloor);
}

// Half a pixel more each frame, never more than 16, then 0 on the floor.
TEST_F(PushBlockTest, ADroppedBlockGainsHalfAPixelAFrameUpToSixteen) {
    floor();
    place("oPushBlock", 500, 0);
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    double expected = 0;
    int frames = 0;
    while (b->bbox().bottom < kFloor) {
        step();
        ASSERT_LT(++frames, 100);
        if (b->bbox().bottom == kFloor) break;
        expected = std::min(expected + 0.5, 16.0);
        ASSERT_EQ(b->v, expected) << "frame " << frames;
    }
    EXPECT_EQ(expected, 16) << "the fall is long enough to reach the cap";
    step();
    EXPECT_EQ(b->v, 0);
    EXPECT_EQ(b->bbox().bottom, kFloor);
}

TEST_F(PushBlockTest, ThreeBlocksInARowArePushedAlong) {
    floor();
    for (double bx : {300.0, 332.0, 364.0}) place("oPushBlock", bx, kFloor - 32);
    enter();
    oPlayer* p = game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(60);
    auto blocks = game->all<oPushBlock>();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_GT(blocks[2]->x, 500) << "the front block went along";
    for (int i = 0; i < 2; ++i) {
        double gap = blocks[i + 1]->x - (blocks[i]->x + 32);
        EXPECT_GE(gap, 0) << i;
        EXPECT_LE(gap, 6) << i << ": the row keeps together";
    }
    EXPECT_EQ(p->x + kHalfWidth, blocks[0]->x) << "the player keeps pushing";
    EXPECT_GT(p->h, 0);
}

// A pushed block stops against an enemy instead of sliding into it, and so
// does the player pushing it.
TEST_F(PushBlockTest, APushedBlockStopsAtAnEnemy) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("Obj_Enemy0", 400, kFloor - 16);
    room.objects.back().settings.push_back({"movespeed", 0LL});  // it stands still
    enter();
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(60);
    oPushBlock* b = game->first<oPushBlock>();
    Entity* walker = game->first(kindNamed("Obj_Enemy0"));
    ASSERT_NE(walker, nullptr) << "a block pushed sideways does not kill";
    EXPECT_EQ(b->bbox().right, walker->bbox().left) << "the block stands against it";
    const double x = b->x;
    step(10);
    EXPECT_EQ(b->x, x) << "and stays there while the player pushes on";
}

TEST_F(PushBlockTest, TwoBlocksInARowMoveTogetherAtThePlayersSpeed) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("oPushBlock", 332, kFloor - 32);
    enter();
    oPlayer* p = game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(40);
    auto blocks = game->all<oPushBlock>();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_GT(blocks[0]->x, 360);
    double gap = blocks[1]->x - (blocks[0]->x + 32);
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 6) << "the front block keeps within a frame's step of the row";
    EXPECT_EQ(p->x + kHalfWidth, blocks[0]->x);
}

TEST_F(PushBlockTest, ABlockOnTopRidesAlong) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("oPushBlock", 300, kFloor - 64);
    enter();
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(30);
    auto blocks = game->all<oPushBlock>();
    EXPECT_GT(blocks[0]->x, 320);
    EXPECT_EQ(blocks[1]->x, blocks[0]->x);
    EXPECT_EQ(blocks[1]->bbox().bottom, blocks[0]->y);
}

TEST_F(PushBlockTest, ADroppedBlockCrushesThePlayer) {
    floor();
    place("oPushBlock", 200 - 16, 100);
    enter();
    game->create<oPlayer>(200, kStand);
    step(40);
    EXPECT_EQ(game->first<oPlayer>(), nullptr);
    auto deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, "CrushSound");
    EXPECT_EQ(globals(*game).Deaths, 1);
}

// The trap of the test level: the lower crate slides out under a hanging
// wall, the upper one is held back by it and drops on the player behind.
TEST_F(PushBlockTest, PushingTheLowerCrateOutDropsTheUpperOneOnThePlayer) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("oPushBlock", 300, kFloor - 64);
    place("oBlock", 332, 0, 32, kFloor - 32);  // hangs down to the top of the lower crate
    enter();
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(60);
    EXPECT_EQ(game->first<oPlayer>(), nullptr);
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
}

TEST_F(PushBlockTest, TheTestLevelsCrusherKills) {
    std::string error;
    ASSERT_TRUE(game->start("Room_Test_Level", error)) << error;
    step();
    oPushBlock* lower = nullptr;  // asleep far from the start
    for (Entity* e : game->all(kindOf<oPushBlock>(), true))
        if (!lower || e->y > lower->y) lower = static_cast<oPushBlock*>(e);
    ASSERT_NE(lower, nullptr);
    oPlayer* p = game->first<oPlayer>();
    ASSERT_NE(p, nullptr);
    p->x = lower->x - kHalfWidth - 1;
    p->y = lower->bbox().bottom - 16;
    game->input.keyDown(key::D);
    step(90);
    auto deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, "CrushSound");
}

TEST_F(PushBlockTest, ARiderGoesDownWithItsBlock) {
    place("oBlock", 0, kFloor, 200, 80);  // a ledge ends at x = 200
    place("oBlock", 0, 460, room.width, 20);
    place("oPushBlock", 250, 100);
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    oPlayer* p = game->create<oPlayer>(266, 100 - 16);
    step(2);
    for (int i = 0; i < 20; ++i) {
        step();
        ASSERT_NE(game->first<oPlayer>(), nullptr);
        EXPECT_EQ(p->bbox().bottom, b->y) << "frame " << i;
    }
}

// Only a falling block presses a player below it: one thrown up leaves the
// player where it stands.
TEST_F(PushBlockTest, ARisingBlockDoesNotDragAPlayerBelowIt) {
    floor();
    enter();
    oPlayer* p = game->create<oPlayer>(316, kStand);
    double head = p->bbox().top;
    oPushBlock* b = game->create<oPushBlock>(300, head - 32);  // resting on the player's head
    b->v = -10;
    step();
    EXPECT_LT(b->bbox().bottom, head - 8);
    EXPECT_EQ(p->y, kStand);
    EXPECT_NE(player(), nullptr);
}

// A block under a player it is lifting carries it; under a ceiling the
// player is pressed into the ceiling and dies.
TEST_F(PushBlockTest, ARisingBlockLiftsItsRiderAndCrushesItUnderACeiling) {
    floor();
    place("oBlock", 200, 240, 200, 32);  // a ceiling, bottom at 272
    enter();
    oPushBlock* b = game->create<oPushBlock>(300, kFloor - 32);
    oPlayer* p = game->create<oPlayer>(316, kFloor - 32 - 16);
    b->v = -8;
    step();
    EXPECT_EQ(p->bbox().bottom, b->y) << "carried up";
    EXPECT_EQ(p->y, kFloor - 32 - 16 - 8);
    for (int i = 0; i < 20 && player(); ++i) {
        b->v = -8;  // kept rising, as a spring would
        step();
    }
    EXPECT_EQ(player(), nullptr);
    ASSERT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
    EXPECT_EQ(game->first<Obj_PlayerDie>()->Type, "CrushSound");
}

// Between a death and the respawn no player exists: blocks go on falling
// and sliding, and a row stops instead of taking a missing player's speed.
TEST_F(PushBlockTest, BlocksGoOnWhileNoPlayerExists) {
    floor();
    enter();
    oPlayer* p = game->create<oPlayer>(100, kStand);
    RestartDeath(*p);
    step();
    ASSERT_EQ(player(), nullptr);
    oPushBlock* falling = game->create<oPushBlock>(600, 0);
    oPushBlock* pushed = game->create<oPushBlock>(300, kFloor - 32);
    oPushBlock* next = game->create<oPushBlock>(340, kFloor - 32);
    pushed->h = 8;
    step(45);
    ASSERT_EQ(player(), nullptr) << "still before the respawn";
    EXPECT_EQ(falling->bbox().bottom, kFloor);
    EXPECT_EQ(pushed->bbox().right, next->x) << "slid up to the next block";
    EXPECT_EQ(pushed->h, 0);
    EXPECT_EQ(next->h, 0);
}

// The test the riders use: everything of the kind counts except the one
// entity left out.
TEST_F(PushBlockTest, PlaceMeetingExceptionLeavesOutOneEntity) {
    enter();
    oPushBlock* self = game->create<oPushBlock>(100, 100);
    oPushBlock* left = game->create<oPushBlock>(132, 100);
    KindId solids = kindNamed("oParSolid");
    struct Case {
        double x;
        const Entity* excluded;
        bool meets;
    } cases[] = {
        {110, nullptr, true},   // overlapping the other block
        {110, left, false},     // ... which is left out
        {110, self, true},      // leaving out oneself changes nothing
        {100, nullptr, false},  // touching is not overlapping
        {300, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceMeetingException(*self, c.x, 100, solids, c.excluded), c.meets) << c.x;
    EXPECT_FALSE(PlaceMeetingException(*self, 110, 100, kindOf<oPlayer>(), nullptr)) << "another kind";
}

// Of two blocks, the one over the floor stays and the one over the gap falls
// out of the bottom of the room: it is removed whole (no broken pieces) once
// its box has left the room, not before.
TEST_F(PushBlockTest, ABlockThatLeavesTheRoomIsRemoved) {
    place("oBlock", 0, kFloor, 300, 80);
    place("oPushBlock", 100, 300);
    place("oPushBlock", 500, 300);
    enter();
    std::vector<oPushBlock*> blocks = game->all<oPushBlock>();
    ASSERT_EQ(blocks.size(), 2u);
    oPushBlock* kept = blocks[0];
    const int fallerId = blocks[1]->id;
    double lastTop = 0;
    int frames = 0;
    for (; frames < 120 && game->byId(fallerId); ++frames) {
        lastTop = game->byId(fallerId)->bbox().top;
        step();
    }
    ASSERT_EQ(game->byId(fallerId), nullptr) << "the block over the gap never left";
    EXPECT_GT(lastTop + 16, room.height) << "it went only once its box was out of the room";
    EXPECT_LE(lastTop, room.height) << "and not a frame later";
    EXPECT_EQ(game->all<oPushBlock>(), std::vector<oPushBlock*>{kept});
    EXPECT_TRUE(OnGround(*kept));
    EXPECT_EQ(game->count(kindOf<Obj_ParticleBox>()), 0) << "it left whole, not broken";
}

TEST_F(PushBlockTest, TypeChoosesTheImage) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    room.objects.back().settings.push_back({"Type", 1LL});
    place("oPushBlock", 600, kFloor - 32);
    enter();
    step();
    auto blocks = game->all<oPushBlock>();
    EXPECT_EQ(game->assets.info(blocks[0]->sprite).name, "sPushBlockLarge");
    EXPECT_EQ(game->assets.info(blocks[1]->sprite).name, "sPushBlock");
}

// A large block placed on the floor has its own size from its first frame:
// it does not drop a pixel into the floor as a small block would fall before
// its image grows, and the player can push it.
TEST_F(PushBlockTest, ALargeBlockRestsOnTheFloorFromTheStartAndSlides) {
    floor();
    place("oPushBlock", 300, kFloor - 64);
    room.objects.back().settings.push_back({"Type", 1LL});
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    step();
    EXPECT_EQ(b->bbox().bottom, kFloor);
    EXPECT_EQ(b->v, 0);
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(30);
    EXPECT_EQ(b->bbox().bottom, kFloor);
    EXPECT_GT(b->x, 330) << "pushed along the floor";
}

// A block resting on the floor over a saw or in lava breaks in the first
// frame: a saw cuts it into ten splinters and breaks with it, lava burns it
// to 25 sparks and stays. Every piece starts on the block's bottom edge and
// flies up within 45 degrees of straight up.
TEST_F(PushBlockTest, SawsAndLavaBreakBlocksIntoAFanOfPieces) {
    struct Hazard {
        const char* kind;
        double x, y;  // placed so that it overlaps the block's lower part
        bool sparks;  // oParticle sparks (lava) rather than splinters (saw)
        bool stays;
    } hazards[] = {
        {"Obj_Sierra", 516, kFloor - 12, false, false},  // a saw is placed by its centre
        {"Obj_LavaUP", 500, kFloor - 24, true, true},
        {"Obj_Lava", 500, kFloor - 20, true, true},
    };
    for (const Hazard& hz : hazards)
        for (double type : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(hz.kind) + (type == 1 ? ", large block" : ", small block"));
            makeGame();
            room.objects.clear();
            floor();
            double size = type == 1 ? 64 : 32;
            place("oPushBlock", 500, kFloor - size);
            if (type == 1) room.objects.back().settings.push_back({"Type", 1LL});
            place(hz.kind, hz.x, hz.y);
            enter();
            step();
            EXPECT_EQ(game->count(kindOf<oPushBlock>()), 0);
            EXPECT_EQ(game->exists(kindNamed(hz.kind)), hz.stays);
            std::vector<Entity*> pieces =
                game->all(hz.sparks ? kindOf<oParticle>() : kindOf<Obj_ParticleBox>());
            EXPECT_EQ(pieces.size(), hz.sparks ? 25u : 10u);
            EXPECT_EQ(game->count(hz.sparks ? kindOf<Obj_ParticleBox>() : kindOf<oParticle>()), 0);
            for (Entity* e : pieces) {
                EXPECT_EQ(e->ystart, kFloor) << "on the bottom edge";
                EXPECT_GE(e->xstart, 500);
                EXPECT_LE(e->xstart, 500 + size);
                EXPECT_GE(e->direction(), 45);
                EXPECT_LE(e->direction(), 135);
            }
        }
}

// A block the player pushes into a saw takes the saw with it, and the way
// on is clear.
TEST_F(PushBlockTest, ABlockPushedIntoASawClearsTheWay) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("Obj_Sierra", 420, kFloor - 16);
    enter();
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    int frames = 0;
    while (game->exists(kindOf<oPushBlock>())) {
        step();
        ASSERT_LT(++frames, 120) << "the block never reached the saw";
    }
    EXPECT_FALSE(game->exists(kindOf<Obj_Sierra>()));
    EXPECT_EQ(game->count(kindOf<Obj_ParticleBox>()), 10);
    step(60);
    ASSERT_NE(player(), nullptr) << "ran on past where the saw was";
    EXPECT_GT(player()->x, 480);
    EXPECT_EQ(globals(*game).Deaths, 0);
}

// The block a player rides down into lava burns away under it; the player
// falls on into the lava and burns.
TEST_F(PushBlockTest, ARiderFallsIntoTheLavaThatBurnsItsBlock) {
    floor();
    place("Obj_LavaUP", 400, kFloor - 32, 160, 32);
    place("oPushBlock", 450, 100);
    enter();
    game->create<oPlayer>(466, 100 - 16);
    int frames = 0;
    while (game->exists(kindOf<oPushBlock>())) {
        step();
        ASSERT_LT(++frames, 120) << "the block never reached the lava";
    }
    step(30);
    EXPECT_EQ(player(), nullptr);
    auto deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, "BurnSound");
}

// A block that touches a saw and lava in one frame breaks once: one set of
// pieces, not one per hazard.
TEST_F(PushBlockTest, ABlockOnASawInLavaBreaksOnce) {
    floor();
    place("oPushBlock", 500, kFloor - 32);
    place("Obj_Sierra", 516, kFloor - 12);
    place("Obj_LavaUP", 500, kFloor - 24);
    enter();
    step();
    EXPECT_EQ(game->count(kindOf<oPushBlock>()), 0);
    int splinters = game->count(kindOf<Obj_ParticleBox>()), sparks = game->count(kindOf<oParticle>());
    EXPECT_TRUE((splinters == 10 && sparks == 0) || (splinters == 0 && sparks == 25))
        << splinters << " splinters and " << sparks << " sparks";
}

}  // namespace
}  // namespace bh
