// The title screen's character parade: who is made from the save file's
// ownership marks, how a walk and a rest go, the turn at a start-screen
// block, the scarf's standing flutter, and the title room keeping everyone
// on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/story/Obj_BlockStart.h"
#include "game/story/Obj_PlayerIntro_Create.h"
#include "game/story/Obj_PlayerIntro_Tobo.h"
#include "game/story/parade_character.h"
#include "scenario.h"

namespace bh {
namespace {

class ParadeTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    // Every parade character, in the order they were made.
    std::vector<ParadeCharacter*> parade() {
        std::vector<ParadeCharacter*> out;
        for (const char* k : {"Obj_PlayerIntro_Tobo", "Obj_PlayerIntro_Rask", "Obj_PlayerIntro_Glimp",
                              "Obj_PlayerIntro_Cubernaut", "Obj_PlayerIntro_Ferrow", "Obj_PlayerIntro_Vindle",
                              "Obj_PlayerIntro_Lumvik"})
            for (Entity* e : game->all(kindNamed(k))) out.push_back(static_cast<ParadeCharacter*>(e));
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id < b->id; });
        return out;
    }
    // A Tobo about to start a walk of `distance` pixels toward `dir`.
    ParadeCharacter* walker(double x, int dir, double distance) {
        auto* p = game->create<Obj_PlayerIntro_Tobo>(x, 0);
        p->x = x;
        p->dir = dir;
        p->distance = distance;
        p->state = "Walking";
        p->hsp = 0;
        p->Travelled = 0;
        p->setTimer(0, -1);
        return p;
    }
};

struct Owned {
    const char* name;
    std::vector<const char*> bought;  // keys of Characters set to 1
    std::vector<const char*> made;    // parade kinds, in the order made
};
const Owned kOwned[] = {
    {"NothingBoughtOnlyTobo", {}, {"Obj_PlayerIntro_Tobo"}},
    {"Rask", {"Rask"}, {"Obj_PlayerIntro_Tobo", "Obj_PlayerIntro_Rask"}},
    {"InCharacterOrderWhateverTheSaveOrder",
     {"Lumvik", "Glimp"},
     {"Obj_PlayerIntro_Tobo", "Obj_PlayerIntro_Glimp", "Obj_PlayerIntro_Lumvik"}},
    {"Everyone",
     {"Rask", "Glimp", "Cubernaut", "Ferrow", "Vindle", "Lumvik"},
     {"Obj_PlayerIntro_Tobo", "Obj_PlayerIntro_Rask", "Obj_PlayerIntro_Glimp", "Obj_PlayerIntro_Cubernaut",
      "Obj_PlayerIntro_Ferrow", "Obj_PlayerIntro_Vindle", "Obj_PlayerIntro_Lumvik"}},
};

class ParadeOwnedTest : public ParadeTest, public ::testing::WithParamInterface<Owned> {};

TEST_P(ParadeOwnedTest, TheCreatorMakesTheOwnedCharactersThreeFramesIn) {
    {
        SaveAccess save(saves);
        for (const char* key : GetParam().bought) save.write("Characters", key, 1);
        save.write("Characters", "Cubernaut", GetParam().bought.size() == 6 ? 1 : 2);  // only 1 owns
    }
    RoomData r = openRoom("Room_Parade", kScreenWidth, kScreenHeight);
    r.objects.push_back(placed("Obj_PlayerIntro_Create", 0, 0));
    enter(r);
    step(2);
    EXPECT_TRUE(parade().empty());
    step();
    std::vector<std::string> made;
    for (ParadeCharacter* p : parade()) {
        made.push_back(p->kindName());
        EXPECT_EQ(p->y, kParadeLine);
        EXPECT_GE(p->x, kParadeLeftmost);
        EXPECT_LE(p->x, kParadeRightmost);
        EXPECT_EQ(p->x, std::floor(p->x));
        EXPECT_TRUE(p->dir == 1 || p->dir == -1);
        EXPECT_TRUE(p->imageXscale == 1 || p->imageXscale == -1);
        EXPECT_GE(p->depth, -21);
        EXPECT_LE(p->depth, 5);
        EXPECT_GE(p->distance, 100);
        EXPECT_LE(p->distance, 300);
        EXPECT_TRUE(p->state == "Idle" || p->state == "Walking");
    }
    EXPECT_EQ(made, std::vector<std::string>(GetParam().made.begin(), GetParam().made.end()));
    step(10);
    EXPECT_EQ(parade().size(), GetParam().made.size()) << "made once";
}

INSTANTIATE_TEST_SUITE_P(Owned, ParadeOwnedTest, ::testing::ValuesIn(kOwned),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParadeTest, TheShortestWalkTakesTwentySixFramesThenARest) {
    enter(openRoom("Room_Parade", kScreenWidth, kScreenHeight));
    ParadeCharacter* p = walker(400, 1, 100);
    std::vector<double> xs = {p->x};
    int frames = 0;
    while (p->state == "Walking" && frames < 100) {
        step();
        ++frames;
        xs.push_back(p->x);
    }
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(xs[1], 400) << "the first frame of a walk moves nothing";
    for (size_t i = 2; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 4) << "frame " << i;
    EXPECT_EQ(p->x, 500);
    EXPECT_EQ(p->hsp, 0);
    EXPECT_EQ(p->sprite, game->assets.sprite("sPlayerIdle_Tobo"));
    EXPECT_NEAR(p->animSpeed, 0.12, 1e-12);
    // It rests 90 to 300 frames, then walks again.
    int rest = p->timer(0);
    EXPECT_GE(rest, 89);
    EXPECT_LE(rest, 300);
    EXPECT_FALSE(p->CanAlarm);
    step(rest + 1);
    EXPECT_EQ(p->state, "Walking");
    EXPECT_EQ(p->Travelled, 0);
    EXPECT_TRUE(p->CanAlarm);
}

TEST_F(ParadeTest, AWalkThatMeetsABlockTurnsAgainstItAndFinishesItsDistance) {
    RoomData r = openRoom("Room_Parade", kScreenWidth, kScreenHeight);
    r.objects.push_back(placed("Obj_BlockStart", 500, kParadeLine - 32));
    enter(r);
    Entity* block = game->first<Obj_BlockStart>();
    ASSERT_NE(block, nullptr);
    ParadeCharacter* p = walker(450, 1, 200);
    bool touchedIt = false;
    double rightmost = p->x;
    int frames = 0;
    while (p->state == "Walking" && frames < 200) {
        step();
        ++frames;
        ASSERT_FALSE(p->placeMeeting(p->x, p->y, kindOf<Obj_BlockStart>())) << "never inside it";
        if (p->placeMeeting(p->x + 1, p->y, kindOf<Obj_BlockStart>())) touchedIt = true;
        rightmost = std::max(rightmost, (double)p->x);
    }
    EXPECT_TRUE(touchedIt) << "it walks right up to the block";
    EXPECT_EQ(p->bboxAt(rightmost, p->y).right, block->bbox().left);
    EXPECT_EQ(p->dir, -1);
    EXPECT_EQ(p->imageXscale, -1);
    EXPECT_EQ(p->Travelled, 200) << "the approach's pixels are not counted";
    EXPECT_LT(p->x, 450);
}

// Standing, the scarf blows 5 pixels right a frame and scatters 2 pixels
// across when facing right, 6 when facing left.
TEST_F(ParadeTest, AStandingScarfScattersByItsDirection) {
    enter(openRoom("Room_Parade", kScreenWidth, kScreenHeight));
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        double widest = 0;
        for (int sample = 0; sample < 200; ++sample) {
            auto* p = game->create<Obj_PlayerIntro_Tobo>(0, 0);
            p->state = "Idle";
            p->dir = dir;
            p->hsp = 0;
            p->trail = TrailCreate(4, 100, 200);
            step();
            for (size_t i = 1; i < p->trail.points.size(); ++i) {
                EXPECT_EQ(p->trail.points[i].second, 200) << "no scatter up or down";
                double off = p->trail.points[i].first - (100 + 5);
                widest = std::max(widest, std::fabs(off));
            }
            p->destroy();
        }
        double half = dir == 1 ? 1 : 3;
        EXPECT_LE(widest, half);
        EXPECT_GT(widest, half * 0.8);
    }
}

// The title's parade never leaves the walking line between its two blocks.
TEST_F(ParadeTest, OnTheTitleEveryoneStaysBetweenTheBlocks) {
    {
        SaveAccess save(saves);
        for (const char* key : {"Rask", "Glimp", "Cubernaut", "Ferrow", "Vindle", "Lumvik"})
            save.write("Characters", key, 1);
    }
    enter("Room_Inicio");
    std::vector<Entity*> blocks = game->all(kindOf<Obj_BlockStart>());
    ASSERT_EQ(blocks.size(), 2u);
    std::sort(blocks.begin(), blocks.end(), [](Entity* a, Entity* b) { return a->x < b->x; });
    EXPECT_FALSE(blocks[0]->visible);
    const double left = blocks[0]->bbox().right, right = blocks[1]->bbox().left;
    step(3);
    ASSERT_EQ(parade().size(), 7u);
    double walked = 0;
    std::vector<double> was;
    for (ParadeCharacter* p : parade()) was.push_back(p->x);
    for (int f = 0; f < 3000; ++f) {
        step();
        std::vector<ParadeCharacter*> now = parade();
        for (size_t i = 0; i < now.size(); ++i) {
            walked += std::fabs(now[i]->x - was[i]);
            was[i] = now[i]->x;
        }
        for (ParadeCharacter* p : now) {
            ASSERT_GE(p->bbox().left, left) << p->kindName() << " frame " << f;
            ASSERT_LE(p->bbox().right, right) << p->kindName() << " frame " << f;
            ASSERT_GE(p->bbox().left, 0);
            ASSERT_LE(p->bbox().right, kScreenWidth);
        }
    }
    EXPECT_GT(walked, 7 * 1000) << "they walk about";
}

}  // namespace
}  // namespace bh
