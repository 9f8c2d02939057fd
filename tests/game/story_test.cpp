// The story before the first level: the three story players and what sets
// them apart from the level player, the leaning scene's zoom and fall, the
// railing and its pieces, the skip button and the fades, a death in the
// scene, and the whole story from the level select into Room_C1_Lvl1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/base/oBlockTransparent.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/oCamera.h"
#include "game/story/Obj_ObservadorHistoria.h"
#include "game/story/Obj_PlayerIntroStory.h"
#include "game/story/Obj_PlayerIntroStory2.h"
#include "game/story/Obj_PlayerIntroStory3.h"
#include "game/story/Obj_StorySkip0.h"
#include "game/ui/Obj_SplashEffectIn.h"
#include "game/ui/Obj_SplashEffectOut.h"
#include "menu_scenario.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloorTop = 448;
constexpr double kStandY = kFloorTop - 16;
constexpr const char* kScene = "Room_Story1_Chapter1TheVoidPart2";
constexpr const char* kNarrated = "Room_Story1_Chapter1TheVoidPart1";

class StoryTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room = openRoom("Room_StoryTest", kScreenWidth, 480);
    }
    void floorAcross() { place("oBlock", 0, kFloorTop, room.width, 32); }
    PlayerBody* only(KindId k) {
        std::vector<Entity*> found = game->all(k);
        return found.size() == 1 ? dynamic_cast<PlayerBody*>(found[0]) : nullptr;
    }
    PlayerBody* storyPlayer() {
        for (KindId k : {kindOf<Obj_PlayerIntroStory>(), kindOf<Obj_PlayerIntroStory2>(),
                         kindOf<Obj_PlayerIntroStory3>()})
            if (PlayerBody* p = only(k)) return p;
        return nullptr;
    }
    void hold(int key) { game->input.keyDown(key); }
    // The game's own room order, for the shipped rooms to lead on.
    void useRoomOrder() {
        std::string error;
        ASSERT_TRUE(game->loadRoomOrder(game->options().dataDir + "/rooms/order.txt", error)) << error;
    }
    void clickAt(double x, double y) {
        game->input.mouseRoom(x, y);
        game->input.mouseButton(MouseButton::Left, true);
        step();
        game->input.mouseButton(MouseButton::Left, false);
        step();
    }
};

// ---------------------------------------------------------------- the story players

struct StoryPlayerCase {
    const char* kind;
    bool steered;  // holds D to run; the runner runs by itself
    double topSpeed;
    const char* trigger;  // the trigger it reacts to...
    const char* becomes;  // ...and what it becomes there
    const char* ignored;  // the other trigger, which it passes
};
const StoryPlayerCase kStoryPlayers[] = {
    {"Obj_PlayerIntroStory", true, 5.5, "Obj_StoryTrigger1", "Obj_PlayerIntroStory2", "Obj_StoryTrigger2"},
    {"Obj_PlayerIntroStory2", false, 4, "Obj_StoryTrigger2", "Obj_PlayerIntroStory3", "Obj_StoryTrigger1"},
};

TEST_F(StoryTest, EachStoryPlayerRunsAtItsOwnTopSpeedAndBecomesTheNextAtItsTrigger) {
    for (const StoryPlayerCase& c : kStoryPlayers) {
        SCOPED_TRACE(c.kind);
        makeGame();
        room = openRoom("Room_StoryTest", 2000, 480);
        floorAcross();
        room.objects.push_back(placed(c.ignored, 500, 0));
        room.objects.back().height = kFloorTop;
        room.objects.push_back(placed(c.trigger, 1200, 0));
        room.objects.back().height = kFloorTop;
        room.objects.push_back(placed(c.kind, 100, kStandY));
        enter();
        if (c.steered) hold(key::D);
        double fastest = 0, xPassedIgnored = -1;
        PlayerBody* p = only(kindNamed(c.kind));
        ASSERT_NE(p, nullptr);
        double lastX = p->x;
        for (int i = 0; i < 600 && (p = only(kindNamed(c.kind))); ++i) {
            fastest = std::max(fastest, std::fabs(p->h));
            if (oCamera* camera = game->first<oCamera>()) {
                ASSERT_LE(std::fabs(camera->x - p->x), 40 + c.topSpeed) << "the camera follows it";
            }
            lastX = p->x;
            if (p->x > 520) xPassedIgnored = p->x;
            step();
        }
        EXPECT_DOUBLE_EQ(fastest, c.topSpeed);
        EXPECT_GT(xPassedIgnored, 520) << "the other trigger does nothing to it";
        EXPECT_EQ(game->count(kindNamed(c.kind)), 0);
        PlayerBody* next = only(kindNamed(c.becomes));
        ASSERT_NE(next, nullptr) << "becomes " << c.becomes;
        EXPECT_NEAR(next->x, lastX, c.topSpeed + 1) << "where it stood";
        EXPECT_EQ(next->y, kStandY);
        EXPECT_EQ(game->count(kindOf<oPlayer>()), 0);
    }
}

TEST_F(StoryTest, TheWalkerIsHeldAtFifteenOnTheLeftAndTheRunnerNeverJumps) {
    floorAcross();
    place("Obj_PlayerIntroStory", 40, kStandY);
    enter();
    hold(key::A);
    double leftmost = 1e9;
    for (int i = 0; i < 60; ++i) {
        step();
        leftmost = std::min(leftmost, (double)storyPlayer()->x);
    }
    // The bound holds x at 15 before each frame's move, as the level player
    // reads its keys before it moves; a frame's step past it is all it gets.
    EXPECT_LT(leftmost, 15);
    EXPECT_GE(leftmost, 15 - 5.5 - 1);

    makeGame();
    room = openRoom("Room_StoryTest", 2000, 480);
    floorAcross();
    place("Obj_PlayerIntroStory2", 100, kStandY);
    enter();
    hold(key::Space);
    for (int i = 0; i < 120; ++i) {
        step();
        ASSERT_EQ(storyPlayer()->y, kStandY) << "frame " << i;
        ASSERT_TRUE(storyPlayer()->onGround);
    }
    EXPECT_EQ(globals(*game).JumpsPerformed, 0);
}

// The story rooms have no level controller; the walker reads pad 0 itself,
// as the keys it stands for, and only once a frame even beside a controller.
TEST_F(StoryTest, TheWalkerRunsAndJumpsOnThePadToo) {
    for (bool withController : {false, true}) {
        SCOPED_TRACE(withController ? "beside a controller" : "alone");
        makeGame();
        room = openRoom("Room_StoryTest", 2000, 480);
        floorAcross();
        if (withController) place("Obj_Controller", 0, 0);
        place("Obj_PlayerIntroStory", 100, kStandY);
        enter();
        game->input.padConnected(0, true);
        game->input.padButton(0, PadButton::DpRight, true);
        step(30);
        PlayerBody* p = storyPlayer();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->h, 5.5);
        game->input.padButton(0, PadButton::A, true);
        step();
        game->input.padButton(0, PadButton::A, false);
        EXPECT_EQ(p->v, -7 + 0.0) << "one jump, at the level's jump height";
        EXPECT_LT(p->y, kStandY);
    }
}

// The story players cling only to ordinary blocks; the level player to every solid.
TEST_F(StoryTest, StoryPlayersTouchOrdinaryBlocksOnlyAsWalls) {
    for (const char* kind : {"oPlayer", "Obj_PlayerIntroStory", "Obj_PlayerIntroStory2"}) {
        for (const char* wall : {"oBlock", "oBlockTransparent"}) {
            SCOPED_TRACE(std::string(kind) + " against " + wall);
            makeGame();
            room = openRoom("Room_StoryTest", kScreenWidth, 480);
            floorAcross();
            place(wall, 300, kFloorTop - 64, 32, 64);
            place(kind, 300 - 7, kStandY);
            enter();
            step(2);
            auto* p = dynamic_cast<PlayerBody*>(game->first(kindNamed(kind)));
            ASSERT_NE(p, nullptr);
            bool clings = std::string(kind) == "oPlayer" || std::string(wall) == "oBlock";
            EXPECT_EQ(p->cRight, clings);
        }
    }
}

// Falling out of the room kills a story player 25 pixels below its bottom
// edge (the level player falls 50), as the level's fall death.
TEST_F(StoryTest, AStoryPlayerDiesFallingTwentyFivePixelsBelowTheRoom) {
    for (const char* kind : {"Obj_PlayerIntroStory", "Obj_PlayerIntroStory2"}) {
        SCOPED_TRACE(kind);
        makeGame();
        room = openRoom("Room_StoryTest", kScreenWidth, 480);
        place(kind, 300, 300);
        enter();
        double deepest = 0;
        for (int i = 0; i < 200 && game->exists(kindNamed(kind)); ++i) {
            deepest = game->first(kindNamed(kind))->y;
            step();
        }
        ASSERT_FALSE(game->exists(kindNamed(kind)));
        EXPECT_LE(deepest, 480 + 25);
        EXPECT_GT(deepest + 9, 480 + 25) << "it died on the frame it passed the line";
        auto deaths = game->all<Obj_PlayerDie>();
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_EQ(deaths[0]->Type, "FallSound");
    }
}

TEST_F(StoryTest, AStoryPlayerWearsTobosBlueScarfWhateverCharacterIsPicked) {
    {
        SaveAccess save(saves);
        save.write("Characters", "Picked", 2);
    }
    floorAcross();
    place("Obj_PlayerIntroStory", 300, kStandY);
    enter();
    PlayerBody* p = storyPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->HasScarf);
    EXPECT_EQ(p->ScarfCol.r, 0);
    EXPECT_EQ(p->ScarfCol.g, 0);
    EXPECT_EQ(p->ScarfCol.b, 255);
    EXPECT_EQ(p->IdleSPR, game->assets.sprite("sPlayerIdle_Tobo"));
    EXPECT_EQ(p->RunSPR, game->assets.sprite("sPlayerRun_Tobo"));
    EXPECT_EQ(p->IdleImageSpeed, 0.1);
    EXPECT_TRUE(game->exists(kindOf<oCamera>())) << "the first story player makes the camera";
}

// ---------------------------------------------------------------- leaning, zoom and fall

TEST_F(StoryTest, TheLeaningSceneZoomsInBreaksTheRailingOnceAndFalls) {
    game->addRoom(openRoom("Room_AfterStory", kScreenWidth, kScreenHeight));
    game->setRoomOrder({"Room_StoryTest", "Room_AfterStory"});
    room = openRoom("Room_StoryTest", kScreenWidth, kScreenHeight);
    place("Obj_ObservadorHistoria", 1030, 499);
    place("Obj_PlayerIntroStory3", 1025, 480);
    enter();
    auto* lean = game->first<Obj_PlayerIntroStory3>();
    ASSERT_NE(lean, nullptr);
    const View& view = game->room().view;

    int zoomFrames = 0;
    while (lean->zooming && zoomFrames < 1000) {
        step();
        ++zoomFrames;
    }
    EXPECT_EQ(zoomFrames, 234);
    EXPECT_NEAR(view.w, 381.44, 1e-6);
    EXPECT_NEAR(view.h, 214.56, 1e-6);
    EXPECT_NEAR(view.x + view.w / 2, lean->x, 1e-6) << "the view closes in on the character";
    EXPECT_NEAR(view.y + view.h / 2, lean->y - 16, 1e-6);
    EXPECT_LE(view.x + view.w, game->room().width);

    const KindId pieces[] = {kindNamed("Obj_TrozoBarandillaStory"), kindNamed("Obj_Trozo1Story"),
                             kindNamed("Obj_Trozo2Story")};
    std::set<int> seen;
    auto countNew = [&] {
        for (KindId k : pieces)
            for (Entity* e : game->all(k)) seen.insert(e->id);
    };
    int broke = -1, fell = -1, fallFrames = 0;
    SpriteId fallImage = game->assets.sprite("sPlayerFall_Tobo");
    for (int f = 1; f <= 200 && game->exists(kindOf<Obj_PlayerIntroStory3>()); ++f) {
        step();
        countNew();
        if (broke < 0 && !game->exists(kindOf<Obj_ObservadorHistoria>())) broke = f;
        if (fell < 0 && lean->sprite == fallImage) fell = f;
        if (fell > 0) {
            ++fallFrames;
            ASSERT_EQ(lean->vspeed(), 7) << "straight down, no gravity";
            ASSERT_EQ(lean->x, 1025);
        }
        if (game->exists(kindOf<Obj_SplashEffectOut>())) break;
    }
    EXPECT_EQ(broke, 71) << "70 frames after the zoom, in the frame after the signal";
    EXPECT_EQ(seen.size(), 3u) << "one piece of each kind, once, though the signal stays raised";
    EXPECT_EQ(fell - broke, 31);
    EXPECT_EQ(lean->drawAngle, -10.0 * fallFrames) << "10 degrees a frame";
    EXPECT_GT(lean->y, kScreenHeight + 40 - 7);
    ASSERT_EQ(game->count(kindOf<Obj_SplashEffectOut>()), 1);
    for (int i = 0; i < 80 && game->room().name == "Room_StoryTest"; ++i) {
        step();
        ASSERT_LE(game->count(kindOf<Obj_SplashEffectOut>()), 1);
    }
    EXPECT_EQ(game->room().name, "Room_AfterStory");
    EXPECT_EQ(game->room().view.w, kScreenWidth) << "the next room has its own full view";
}

TEST_F(StoryTest, RailingPiecesFadeFortyFiveToFiftyFramesAfterTheBreakAndGoEightLater) {
    enter(openRoom("Room_Tall", 4000, 40000));
    for (const char* kind : {"Obj_TrozoBarandillaStory", "Obj_Trozo1Story", "Obj_Trozo2Story"}) {
        for (int sample = 0; sample < 10; ++sample) {
            SCOPED_TRACE(kind);
            Entity* piece = game->createByName(kind, 2000, 100);
            ASSERT_NE(piece, nullptr);
            const int id = piece->id;
            int fadeStarts = -1, frame = 0;
            while (Entity* alive = game->byId(id)) {
                if (fadeStarts < 0 && alive->imageAlpha < 1) fadeStarts = frame;
                ASSERT_LT(frame, 200);
                step();
                ++frame;
            }
            EXPECT_GE(fadeStarts, 45);
            EXPECT_LE(fadeStarts, 50);
            EXPECT_EQ(frame - fadeStarts, 7) << "8 steps of 0.1, the first seen at fadeStarts";
        }
    }
}

TEST_F(StoryTest, ARailingPieceLeavingTheRoomIsGone) {
    enter(openRoom("Room_Small", 640, 200));
    Entity* piece = game->createByName("Obj_TrozoBarandillaStory", 320, 150);
    ASSERT_NE(piece, nullptr);
    const int id = piece->id;
    step(20);
    EXPECT_EQ(game->byId(id), nullptr) << "gone long before it would fade";
}

// ---------------------------------------------------------------- skipping

struct SkipCase {
    const char* name;
    std::vector<int> clicks;  // frames of the room at which the button is clicked
    bool dust;                // the room also has the dust emitter
    int fadeOutsAt400;        // fade-outs alive once 400 frames have passed (or the room has changed: -1)
    bool leaves;              // the room goes on to the next
    int leavesBy;             // ...by this frame
};
const SkipCase kSkips[] = {
    {"DuringTheFadeInNothing", {10}, false, 0, false, 0},
    {"AfterItOneFadeOutIntoTheNextRoom", {80}, false, -1, true, 140},
    {"ASecondClickDuringTheFadeOutMakesNoSecond", {80, 100}, false, -1, true, 140},
    {"TheDustEmitterLeavesARunningFadeOutAlone", {380}, true, 1, true, 440},
    {"TheDustEmitterAloneEndsTheRoom", {}, true, 1, true, 460},
};

class StorySkipTest : public StoryTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(StorySkipTest, SkipButton) {
    const SkipCase& c = GetParam();
    game->addRoom(openRoom("Room_Next", kScreenWidth, kScreenHeight));
    game->setRoomOrder({"Room_StoryTest", "Room_Next"});
    room = openRoom("Room_StoryTest", kScreenWidth, kScreenHeight);
    place("Obj_StorySkip0", 1190, 650);
    if (c.dust) place("Obj_DustParticleEmitter", 300, 300);
    enter();
    int frame = 1;  // the room's first frame has run when the first step ends
    int left = -1;
    for (; frame <= 600 && left < 0; ++frame) {
        bool click = std::find(c.clicks.begin(), c.clicks.end(), frame) != c.clicks.end();
        if (click) {
            game->input.mouseRoom(1190, 650);
            game->input.mouseButton(MouseButton::Left, true);
        }
        step();
        if (click) game->input.mouseButton(MouseButton::Left, false);
        if (game->room().name != "Room_StoryTest") {
            left = frame;
            break;
        }
        ASSERT_LE(game->count(kindOf<Obj_SplashEffectOut>()), 1) << "frame " << frame;
        if (frame == 400 && c.fadeOutsAt400 >= 0) {
            EXPECT_EQ(game->count(kindOf<Obj_SplashEffectOut>()), c.fadeOutsAt400);
        }
    }
    if (c.leaves) {
        EXPECT_GT(left, 0);
        EXPECT_LE(left, c.leavesBy);
        EXPECT_EQ(game->room().name, "Room_Next");
    } else {
        EXPECT_EQ(left, -1);
        EXPECT_EQ(game->room().name, "Room_StoryTest");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StorySkipTest, ::testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryTest, TheStoryMusicStartsOnceAndRunsOnIntoTheSceneAndTheNarrationIsDrawn) {
    draw.recording = true;
    useRoomOrder();
    enter(kNarrated);
    EXPECT_TRUE(game->soundPlaying("BG_IntroHistoria"));
    step();
    auto* skip = game->first<Obj_StorySkip0>();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(std::count(skip->narration.begin(), skip->narration.end(), '#'), 2) << "three lines";
    bool drawn = false;
    for (const DrawCommand& t : draw.texts())
        if (t.text == skip->narration) {
            drawn = true;
            EXPECT_EQ(t.x, narrationX(kScreenWidth));
            EXPECT_EQ(t.y, narrationY(kScreenHeight));
            EXPECT_EQ(t.font, "Font_DefaultNew");
            EXPECT_EQ(t.color, kWhite);
            EXPECT_EQ(t.halign, HAlign::Center);
            EXPECT_EQ(t.valign, VAlign::Middle);
        }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(narrationX(1280), 1280 - (320 + 150));
    EXPECT_EQ(narrationY(720), 720 - (180 + 100));
    step(80);
    clickAt(1190, 650);
    for (int i = 0; i < 80 && game->room().name == kNarrated; ++i) step();
    ASSERT_EQ(game->room().name, kScene);
    step(5);
    EXPECT_EQ(timesPlayed("BG_IntroHistoria"), 1) << "never restarted";
    EXPECT_EQ(game->count(kindOf<Obj_SplashEffectIn>()), 1) << "the scene fades in once";
}

// ---------------------------------------------------------------- a death in the scene

TEST_F(StoryTest, ADeathInTheWalkIsCountedAndBringsBackTheStoryWalker) {
    useRoomOrder();
    enter(kScene);
    PlayerBody* walker = only(kindOf<Obj_PlayerIntroStory>());
    ASSERT_NE(walker, nullptr);
    const double startX = walker->x, startY = walker->y;
    hold(key::A);  // off the island's left end, into the void
    int frames = 0;
    while (game->exists(kindOf<Obj_PlayerIntroStory>()) && frames < 300) {
        step();
        ++frames;
    }
    ASSERT_LT(frames, 300);
    game->input.keyUp(key::A);
    step(2);
    EXPECT_EQ(timesPlayed("S_FallDeath"), 1);
    EXPECT_EQ(globals(*game).TotalDeaths, 1);
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "TotalDeaths", 0), 1);
    step(40);
    walker = only(kindOf<Obj_PlayerIntroStory>());
    ASSERT_NE(walker, nullptr) << "the story's walker is back";
    EXPECT_EQ(walker->x, startX);
    EXPECT_EQ(walker->y, startY);
    EXPECT_EQ(game->count(kindOf<oPlayer>()), 0) << "not the level player";
    EXPECT_EQ(game->count(kindOf<Obj_SplashEffectIn>()), 0) << "no second fade-in";
    EXPECT_EQ(globals(*game).CanTouch, 1);

    // It walks on through the story as the first one would have.
    hold(key::D);
    for (int i = 0; i < 1200 && game->room().name == kScene; ++i) step();
    EXPECT_EQ(game->room().name, "Room_C1_Lvl1");
}

// ---------------------------------------------------------------- the whole story

class StoryRoadTest : public MenuTest {};

TEST_F(StoryRoadTest, LevelOneOfChapterOneTellsTheStoryAndEndsInTheLevel) {
    std::string error;
    ASSERT_TRUE(game->loadRoomOrder(game->options().dataDir + "/rooms/order.txt", error)) << error;
    open("Room_Chapter1_LvlSelect");
    clickAt(192, 212);
    ASSERT_EQ(game->room().name, kNarrated);
    // Nothing pressed: the dust emitter ends the narrated room.
    int frames = 0;
    while (game->room().name == kNarrated && frames < 600) {
        step();
        ++frames;
    }
    EXPECT_GE(frames, 400);
    ASSERT_EQ(game->room().name, kScene);
    std::vector<std::string> kinds;
    game->input.keyDown(key::D);
    for (int i = 0; i < 1200 && game->room().name == kScene; ++i) {
        step();
        for (const char* k : {"Obj_PlayerIntroStory", "Obj_PlayerIntroStory2", "Obj_PlayerIntroStory3"})
            if (game->exists(kindNamed(k)) && (kinds.empty() || kinds.back() != k)) kinds.push_back(k);
        ASSERT_FALSE(game->exists(kindOf<Obj_PlayerDie>())) << "nobody dies on the way";
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Obj_PlayerIntroStory", "Obj_PlayerIntroStory2",
                                               "Obj_PlayerIntroStory3"}));
    EXPECT_EQ(game->room().name, "Room_C1_Lvl1");
}

}  // namespace
}  // namespace bh
