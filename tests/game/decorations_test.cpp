// Level decorations with the real player walking through them: dandelions
// lose their seeds once, flowers sway once per pass, the controls sign is
// for desktops only, rocks and grass hold still.
#include <gtest/gtest.h>

#include <set>

#include "game/core/oPlayer.h"
#include "game/fx/Obj_Decoration_C1_DienteLeon.h"
#include "game/fx/Obj_Decoration_C1_Flower.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloorTop = 208;
constexpr double kStandY = kFloorTop - 16;  // the player's feet are 16 below its y
// 208 - 1 = 207, one pixel above the floor's top edge.
constexpr double kOnFloor = kFloorTop - 1;  // decorations stand with their origin here
constexpr double kPlantX = 320;

// There is no game until a test makes one, because the kind of system is chosen when the game is
// made. Tests that need their own room call makeGame themselves.
class DecorationsTest : public ScenarioTest {
protected:
    // A floor 640 pixels long with one decoration standing in its middle.
    void enterMeadow(const char* decoration, OsKind os = OsKind::Desktop) {
        // Starts a new game on every call, so entity pointers must be fetched again after it.
        makeGame(os);
        RoomData r = openRoom("Room_Meadow", 640, 240);
        floorOfBlocks(r, kFloorTop);
        r.objects.push_back(placed(decoration, kPlantX, kOnFloor));
        enter(std::move(r));
    }
    oPlayer* spawnPlayer(double x) {
        return static_cast<oPlayer*>(game->createByName("oPlayer", x, kStandY));
    }
    // Holds a direction key until the player has passed `x`, then lets go.
    // `everyFrame` runs after each frame.
    template <class F> void walkPast(double x, int key, F everyFrame) {
        oPlayer* p = game->first<oPlayer>();
        ASSERT_NE(p, nullptr);
        const double dir = key == key::D ? 1 : -1;
        game->input.keyDown(key);
        // The limit of 300 frames turns a blocked player into a failed test instead of an endless
        // loop.
        for (int i = 0; i < 300 && (p->x - x) * dir <= 0; ++i) {
            game->step();
            everyFrame();
        }
        // The game first sees the release in the caller's next step, so the player may still move
        // a little after this returns.
        game->input.keyUp(key);
        ASSERT_GT((p->x - x) * dir, 0) << "the player never got past x " << x;
    }
    // A separate overload, because the type F could not be deduced from a default argument.
    void walkPast(double x, int key) {
        walkPast(x, key, [] {});
    }
};

TEST_F(DecorationsTest, DandelionTouchedTwiceReleasesSeedsOnce) {
    enterMeadow("Obj_Decoration_C1_DienteLeon");
    auto* dandelion = game->first<Obj_Decoration_C1_DienteLeon>();
    ASSERT_NE(dandelion, nullptr);
    EXPECT_EQ(dandelion->frame, 0);
    spawnPlayer(100);

    const KindId seed = kindNamed("Obj_Particle_DienteLeon");
    std::set<int> seeds;
    auto countSeeds = [&] {
        for (Entity* e : game->all(seed)) {
            // insert() reports true the first time an id is seen, so a seed is checked once and
            // stays counted after it has vanished. The set therefore holds every seed seen so far,
            // not those now in the air.
            if (seeds.insert(e->id).second) {
                EXPECT_DOUBLE_EQ(e->xstart, kPlantX);
                // 207 - 17 = 190, the height of the seed head above the stalk's origin.
                EXPECT_DOUBLE_EQ(e->ystart, kOnFloor - 17);
            }
        }
    };
    walkPast(kPlantX + 40, key::D, countSeeds);
    EXPECT_EQ(seeds.size(), 15u);
    EXPECT_FALSE(dandelion->HasLeaves);
    EXPECT_EQ(dandelion->frame, 1) << "the bare stalk";

    // The old seeds must be gone before the walk back, so that the second pass starts with an
    // empty sky.
    for (int i = 0; i < 60; ++i) game->step();
    EXPECT_EQ(game->count(seed), 0) << "the seeds have blown away";
    walkPast(kPlantX - 40, key::A, countSeeds);
    // Ten more frames catch seeds released late, after the player has already passed.
    for (int i = 0; i < 10; ++i) game->step(), countSeeds();
    EXPECT_EQ(seeds.size(), 15u) << "a bare dandelion has no more seeds";
    EXPECT_EQ(dandelion->frame, 1);
}

// Watches one flower frame by frame: how many sways start and which image
// frames each shows.
struct SwayLog {
    int sways = 0;
    // One set per sway, in order, holding the whole frame numbers seen during it.
    std::vector<std::set<int>> framesShown;
    bool wasAnimating = false;
    // A sway starts where Animating turns from false to true between two looks, so this must be
    // called after every step or a short rest goes unseen. The new set is added at that moment,
    // which means back() always has one to refer to. The cast drops fractions: frame 2.35 counts
    // as 2.
    void look(const Obj_Decoration_C1_Flower& f) {
        if (f.Animating && !wasAnimating) {
            ++sways;
            framesShown.emplace_back();
        }
        if (f.Animating) framesShown.back().insert((int)f.frame);
        wasAnimating = f.Animating;
    }
};

TEST_F(DecorationsTest, FlowerSwaysOncePerPassEitherWay) {
    enterMeadow("Obj_Decoration_C1_Flower");
    auto* flower = game->first<Obj_Decoration_C1_Flower>();
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->animSpeed, 0);
    const int frames = flower->frameCount();
    // With one or two frames the check that the sway shows them all would prove little.
    ASSERT_GT(frames, 2);
    spawnPlayer(100);

    // One log covers both passes, so the expected count goes from 1 to 2 and an extra sway in
    // either pass is caught.
    SwayLog log;
    auto watch = [&] { log.look(*flower); };
    const struct {
        const char* pass;
        double pastX;
        int key;
    } passes[] = {{"walking right", kPlantX + 60, key::D}, {"walking left", kPlantX - 60, key::A}};
    for (size_t i = 0; i < std::size(passes); ++i) {
        SCOPED_TRACE(passes[i].pass);
        walkPast(passes[i].pastX, passes[i].key, watch);
        // The flower may still be swaying when the player is past it; 60 frames let the sway
        // finish before its resting state is checked.
        for (int f = 0; f < 60; ++f) game->step(), watch();
        ASSERT_EQ(log.sways, (int)i + 1);
        EXPECT_EQ((int)log.framesShown.back().size(), frames) << "the sway runs through every frame";
        EXPECT_FALSE(flower->Animating);
        EXPECT_EQ(flower->frame, 0);
        EXPECT_EQ(flower->animSpeed, 0);
    }
}

TEST_F(DecorationsTest, PlayerStandingInAFlowerSwaysItOnce) {
    enterMeadow("Obj_Decoration_C1_Flower");
    auto* flower = game->first<Obj_Decoration_C1_Flower>();
    ASSERT_NE(flower, nullptr);
    oPlayer* p = spawnPlayer(100);
    SwayLog log;
    // Lets go at x 300, 20 left of the flower's origin, so that the player stops while touching
    // it.
    walkPast(kPlantX - 20, key::D, [&] { log.look(*flower); });
    for (int f = 0; f < 150; ++f) game->step(), log.look(*flower);
    // Without this the test could pass with the player standing beside the flower, where one sway
    // is no surprise.
    ASSERT_TRUE(p->placeMeeting(p->x, p->y, kindOf<Obj_Decoration_C1_Flower>())) << "stopped inside it";
    EXPECT_EQ(log.sways, 1);
}

TEST_F(DecorationsTest, FlowerTakesOneOfFourColours) {
    std::set<std::string> colours;
    makeGame();
    RoomData r;
    r.name = "Room_Garden";
    r.width = r.height = 320;
    // If the four colours are equally likely, 40 flowers miss one of them about 4 times in 100000
    // runs (4 * 0.75^40).
    for (int i = 0; i < 40; ++i) r.objects.push_back(placed("Obj_Decoration_C1_Flower", 8.0 * i, 100));
    std::string error;
    game->addRoom(std::move(r));
    ASSERT_TRUE(game->start("Room_Garden", error)) << error;
    for (auto* f : game->all<Obj_Decoration_C1_Flower>()) {
        colours.insert(f->col);
        // The colour name and the picture are separate values, and this holds them together.
        EXPECT_EQ(game->assets.info(f->sprite).name, "Spr_Decoration_C1_Flower_" + f->col);
    }
    EXPECT_EQ(colours, (std::set<std::string>{"LightPink", "Pink", "Yellow", "Red"}));
}

TEST_F(DecorationsTest, ControlsSignIsForDesktopsOnly) {
    const struct {
        OsKind os;
        int signs;
    } cases[] = {{OsKind::Desktop, 1}, {OsKind::Android, 0}};
    for (const auto& c : cases) {
        // Builds a new game for each system in turn.
        enterMeadow("Obj_Sign_Controls", c.os);
        // One frame gives a sign that removes itself the chance to do so before the count.
        game->step();
        EXPECT_EQ(game->count(kindNamed("Obj_Sign_Controls")), c.signs)
            << (c.os == OsKind::Android ? "Android" : "desktop");
    }
}

// Rocks and grass show one of their frames, picked at random, and keep it.
TEST_F(DecorationsTest, StillDecorationsHoldARandomFrame) {
    const struct {
        const char* kind;
        // Every depth the kind may take; the set must match exactly, so both of the rock's depths
        // have to turn up.
        std::set<double> depths;
    } cases[] = {{"Obj_Decoration_C1_SmallRock", {0}},
                 {"Obj_Decoration_C1_Grass", {0}},
                 {"Obj_Decoration_C1_Rock", {-70, 80}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        makeGame();
        RoomData r;
        r.name = "Room_Field";
        r.width = r.height = 640;
        for (int i = 0; i < 60; ++i) r.objects.push_back(placed(c.kind, 10.0 * i, 300));
        std::string error;
        game->addRoom(std::move(r));
        ASSERT_TRUE(game->start("Room_Field", error)) << error;
        std::vector<Entity*> all = game->all(kindNamed(c.kind));
        // Taken before the 30 frames, in the same order as `all`, so that index i compares a
        // decoration with its own earlier frame.
        std::vector<double> before;
        std::set<double> frames, depths;
        for (Entity* e : all) before.push_back(e->frame);
        for (int f = 0; f < 30; ++f) game->step();
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->frame, before[i]);
            frames.insert(all[i]->frame);
            depths.insert(all[i]->depth);
        }
        EXPECT_EQ((int)frames.size(), all[0]->frameCount()) << "every frame turns up";
        EXPECT_EQ(depths, c.depths);
    }
}

}  // namespace
}  // namespace bh
