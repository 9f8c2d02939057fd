// ICY, the third boss: its tuning by lives, the charge and the side change,
// the throw by spikes and the phases after it, the shower of ice shards,
// landing on it against being crushed by it, the reset on every death, the
// display and the end of the fight.
#include "game/enemies/Obj_Boss2.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input_script.h"
#include "game/base/save_file.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/enemies/Obj_Boss2_Controller.h"
#include "game/enemies/Obj_Boss2_Hielo.h"
#include "game/progress/Obj_LevelPick.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloorTop = 272;
constexpr double kStandY = kFloorTop - 16;  // the player's and the boss's y on the floor
constexpr int kRoomWidth = 1280, kRoomHeight = 384;

class Boss2Test : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    // A floor across a wide room, the boss at `bossX`, the player at
    // `playerX` and spikes wherever asked (their left edges).
    void startFight(double bossX, double playerX, std::vector<double> spikes = {}) {
        RoomData r = controllerRoom("Room_C3_Lvl10", kRoomWidth, kRoomHeight);
        floorOfBlocks(r, kFloorTop);
        r.objects.push_back(placed("Obj_Respawn", playerX, kStandY));
        for (double sx : spikes) r.objects.push_back(placed("Obj_Pinchos", sx, kFloorTop - 32));
        r.objects.push_back(placed("Obj_Boss2", bossX, kStandY));
        enter(r);
        step();
    }
    Obj_Boss2* boss() { return game->first<Obj_Boss2>(); }
    int shards() { return game->count(kindOf<Obj_Boss2_Hielo>()); }
    void clearShards() {
        for (Entity* s : game->all(kindOf<Obj_Boss2_Hielo>())) s->destroy();
    }
    // The boss lying on its back on the floor at x = 400, away from home,
    // with nobody near it.
    Obj_Boss2* lyingBoss(int lives = Obj_Boss2::kStartLives) {
        startFight(640, 1200);
        Obj_Boss2* b = boss();
        b->Lives = lives;
        b->x = 400;
        b->onCollision(*b);  // as spikes do: thrown
        clearShards();
        b->hsp = 0;
        b->vsp = 0;
        b->onTimer(Obj_Boss2::kThrownTimer);  // on its back
        return b;
    }
    // The player placed `above` pixels higher than the lying boss's y, right
    // over it and not moving.
    void playerAbove(const Obj_Boss2& b, double above) {
        player()->x = b.x;
        player()->y = b.y - above;
        player()->v = 0;
        player()->h = 0;
    }
};

// --------------------------------------------------------------- the charge

struct LivesCase {
    int lives;
    double maxSpeed, fric;
};

class Boss2Tuning : public Boss2Test, public ::testing::WithParamInterface<LivesCase> {};

// However far its speed builds up, the charge never goes above 7.
TEST_P(Boss2Tuning, MaxSpeedAndFricFollowTheLivesAndTheChargeTopsAtSeven) {
    const LivesCase& c = GetParam();
    startFight(1200, 48);
    boss()->Lives = c.lives;
    double built = boss()->LSpeed;
    step();
    EXPECT_DOUBLE_EQ(boss()->MaxSpeed, c.maxSpeed);
    EXPECT_DOUBLE_EQ(boss()->Fric, c.fric);
    EXPECT_DOUBLE_EQ(boss()->LSpeed - built, c.fric) << "one frame of acceleration";
    double topSpeed = 0;
    for (int f = 0; f < 60; ++f) {
        double before = boss()->x;
        step();
        topSpeed = std::max(topSpeed, before - boss()->x);
        EXPECT_LE(boss()->movespeed, Obj_Boss2::kTopSpeed);
    }
    EXPECT_NEAR(topSpeed, Obj_Boss2::kTopSpeed, 1e-9);
    EXPECT_GE(boss()->LSpeed, c.maxSpeed - 1e-9) << "the built-up speed goes on to MaxSpeed";
    EXPECT_LT(boss()->LSpeed, c.maxSpeed + c.fric);
}

INSTANTIATE_TEST_SUITE_P(Lives, Boss2Tuning,
                         ::testing::Values(LivesCase{6, 7, 0.2}, LivesCase{5, 8, 0.4}, LivesCase{4, 8.5, 0.6},
                                           LivesCase{3, 9, 0.8}, LivesCase{2, 9.5, 1},
                                           LivesCase{1, 9.8, 1.2}),
                         [](const auto& info) { return "lives_" + std::to_string(info.param.lives); });

// The player jumps over to the other side: the boss turns to face it at
// once, but slides on the old way, braking, until the old speed is gone,
// and only then charges back.
TEST_F(Boss2Test, OnASideChangeTheOldSpeedIsBrakedBeforeTheNewCharge) {
    startFight(800, 48);
    step(30);
    Obj_Boss2* b = boss();
    ASSERT_GT(b->LSpeed, 5);
    player()->x = 1200;
    int braking = 0;
    double lastX = b->x;
    while (b->FinDir < 0 && braking < 100) {
        double speedBefore = b->LSpeed;
        step();
        ++braking;
        EXPECT_EQ(b->dir, 1);
        EXPECT_EQ(b->imageXscale, 1) << "facing the player";
        if (b->FinDir < 0) {
            EXPECT_NEAR(b->LSpeed, speedBefore - b->Fric, 1e-9);
            EXPECT_LT(b->x, lastX) << "still sliding left";
            EXPECT_EQ(b->RSpeed, 0);
        }
        lastX = b->x;
    }
    EXPECT_EQ(b->FinDir, 1);
    EXPECT_LE(b->LSpeed, 0);
    EXPECT_NEAR(b->RSpeed, b->Fric, 1e-9) << "the new charge starts in the frame the old speed is gone";
    EXPECT_GT(braking, 20);
}

// ----------------------------------------------------------- thrown and lying

// Frames spent in each state from the first frame on spikes.
std::vector<std::pair<std::string, int>> timeline(const std::vector<std::string>& states) {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& s : states) {
        if (out.empty() || out.back().first != s) out.push_back({s, 0});
        ++out.back().second;
    }
    return out;
}

struct PhaseCase {
    const char* name;
    bool landOnIt;      // the player lands on it once it lies
    bool backOnSpikes;  // it is put back on the spikes while thrown
    std::vector<std::pair<std::string, int>> expected;
};

class Boss2Phases : public Boss2Test, public ::testing::WithParamInterface<PhaseCase> {};

// The boss charges right into spikes; the player waits beyond the shards'
// reach and beyond where the boss lands.
TEST_P(Boss2Phases, FollowTheirTimeline) {
    const PhaseCase& c = GetParam();
    startFight(640, 1200, {760});
    Obj_Boss2* b = boss();
    while (b->State == "Attack" && game->frameNumber() < 200) step();
    ASSERT_EQ(b->State, "Damaged");
    EXPECT_EQ(b->CanSetDmg, 0);
    EXPECT_EQ(b->hsp, Obj_Boss2::kThrowSpeed);
    EXPECT_EQ(b->vsp, Obj_Boss2::kThrowLift);
    EXPECT_EQ(b->movespeed + b->LSpeed + b->RSpeed, 0);
    EXPECT_EQ(shards(), Obj_Boss2::kShards);
    std::vector<std::string> states = {b->State};
    std::set<int> shardIds;
    for (int f = 1; f < 400 && states.size() < 200; ++f) {
        if (c.backOnSpikes && b->State == "Damaged" && f < 20) {
            b->x = 760;
            b->y = kStandY;
        }
        if (c.landOnIt && b->State == "Vulnerable" && b->timer(Obj_Boss2::kLyingTimer) == 60)
            playerAbove(*b, 24);
        step();
        states.push_back(b->State);
        for (Entity* s : game->all(kindOf<Obj_Boss2_Hielo>())) shardIds.insert(s->id);
        if (b->State == "Attack") break;
    }
    EXPECT_EQ(timeline(states), c.expected);
    EXPECT_EQ(b->imageAngle, 0) << "upright again";
    EXPECT_EQ(b->CanSetDmg, 1);
    EXPECT_EQ(shardIds.size(), static_cast<size_t>(Obj_Boss2::kShards)) << "one shower";
}

INSTANTIATE_TEST_SUITE_P(Timelines, Boss2Phases,
                         // The lying timer is armed in the timer pass, which counts its first
                         // frame at once: 120 frames of it end in the 119th frame after the one
                         // it was armed in.
                         ::testing::Values(PhaseCase{"ThrownThenLyingThenCharging",
                                                     false,
                                                     false,
                                                     {{"Damaged", 42}, {"Vulnerable", 119}, {"Attack", 1}}},
                                           // Lying for 60 frames, landed on in the next and
                                           // standing up 10 frames after that one.
                                           PhaseCase{
                                               "LandedOnItStandsUpTenFramesLater",
                                               true,
                                               false,
                                               {{"Damaged", 42}, {"Vulnerable", 61 + 9}, {"Attack", 1}}},
                                           // Spikes touched again while thrown: still thrown once.
                                           PhaseCase{"SpikesAgainWhileThrownDoNotThrowAgain",
                                                     false,
                                                     true,
                                                     {{"Damaged", 42}, {"Vulnerable", 119}, {"Attack", 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boss2Test, SpikesTouchedAgainWhileThrownNeitherThrowNorDropShards) {
    startFight(640, 1200);
    Obj_Boss2* b = boss();
    b->onCollision(*b);
    ASSERT_EQ(shards(), Obj_Boss2::kShards);
    step(5);
    double vsp = b->vsp, hsp = b->hsp;
    int timer = b->timer(Obj_Boss2::kThrownTimer);
    b->State = "Vulnerable";
    b->onCollision(*b);
    EXPECT_EQ(b->State, "Damaged");
    EXPECT_EQ(shards(), Obj_Boss2::kShards);
    EXPECT_EQ(b->vsp, vsp);
    EXPECT_EQ(b->hsp, hsp);
    EXPECT_EQ(b->timer(Obj_Boss2::kThrownTimer), timer);
}

// Whole positions over the arena, above the top of the room, throw after
// throw.
TEST_F(Boss2Test, AThrowDropsEighteenShardsAboveTheRoom) {
    startFight(640, 1200);
    Obj_Boss2* b = boss();
    int seen = 0;
    for (int throwNo = 0; throwNo < 6; ++throwNo) {
        b->CanSetDmg = 1;
        b->onCollision(*b);
        int fresh = 0;
        for (Entity* s : game->all(kindOf<Obj_Boss2_Hielo>())) {
            if (s->id <= seen) continue;
            ++fresh;
            seen = std::max(seen, s->id);
            EXPECT_EQ(s->x, std::floor(s->x));
            EXPECT_GE(s->x, 35);
            EXPECT_LE(s->x, 605);
            EXPECT_EQ(s->y, std::floor(s->y));
            EXPECT_GE(s->y, -100);
            EXPECT_LE(s->y, -40);
        }
        EXPECT_EQ(fresh, Obj_Boss2::kShards) << throwNo;
        step();
    }
}

// ------------------------------------------------------ landing against crush

struct ContactCase {
    const char* name;
    const char* state;
    double above;  // the player's y above the boss's
    bool landing;
};

class Boss2Contact : public Boss2Test, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(Boss2Contact, OnlyALandingFromMoreThanSixteenAboveOnItsBackHurtsIt) {
    const ContactCase& c = GetParam();
    Obj_Boss2* b = lyingBoss();
    b->State = c.state;
    step();
    playerAbove(*b, c.above);
    audio.played.clear();
    b->onUpdate();
    if (c.landing) {
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(b->Lives, Obj_Boss2::kStartLives - 1);
        EXPECT_DOUBLE_EQ(player()->v, -(player()->jumpHeight + 3));
        EXPECT_EQ(player()->state, oPlayer::JUMP);
        EXPECT_EQ(timesPlayed("S_SpikeDeath"), 1);
        EXPECT_EQ(game->count(kindNamed("oBlood")), 50);
        EXPECT_EQ(b->timer(Obj_Boss2::kLyingTimer), 10);
        EXPECT_EQ(b->x, 400) << "it stays where it lies";
    } else {
        EXPECT_EQ(player(), nullptr);
        ASSERT_NE(game->first<Obj_PlayerDie>(), nullptr);
        EXPECT_EQ(game->first<Obj_PlayerDie>()->Type, "CrushSound");
        EXPECT_EQ(b->Lives, Obj_Boss2::kStartLives);
        EXPECT_EQ(b->x, b->xstart) << "sent home";
        EXPECT_EQ(b->State, "Attack");
    }
}

INSTANTIATE_TEST_SUITE_P(HeightAndState, Boss2Contact,
                         ::testing::Values(ContactCase{"Lying17Above", "Vulnerable", 17, true},
                                           ContactCase{"Lying16Above", "Vulnerable", 16, false},
                                           ContactCase{"Lying15Above", "Vulnerable", 15, false},
                                           ContactCase{"LyingBeside", "Vulnerable", 0, false},
                                           ContactCase{"Charging24Above", "Attack", 24, false},
                                           ContactCase{"Thrown24Above", "Damaged", 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bounced player still overlaps the boss from above for some frames,
// and the boss lies on for ten: that costs one life, not one a frame, and
// kills nobody.
TEST_F(Boss2Test, OneLandingCostsOneLifeHoweverLongThePlayerStaysOverIt) {
    Obj_Boss2* b = lyingBoss();
    step();
    for (int f = 0; f < 8; ++f) {
        playerAbove(*b, 20);
        b->onUpdate();
        ASSERT_NE(player(), nullptr) << f;
    }
    EXPECT_EQ(b->Lives, Obj_Boss2::kStartLives - 1);
    EXPECT_EQ(b->timer(Obj_Boss2::kLyingTimer), 10);
    // In its next lying phase it can be landed on again.
    b->onTimer(Obj_Boss2::kLyingTimer);
    b->onCollision(*b);
    b->onTimer(Obj_Boss2::kThrownTimer);
    b->vsp = 0;
    clearShards();
    playerAbove(*b, 20);
    b->onUpdate();
    EXPECT_EQ(b->Lives, Obj_Boss2::kStartLives - 2);
}

// A room that puts the boss inside a wall: it stays there, turning each
// frame, and the fight goes on around it.
TEST_F(Boss2Test, ABossPlacedInsideAWallStaysPut) {
    RoomData r = controllerRoom("Room_C3_Lvl10", kRoomWidth, kRoomHeight);
    floorOfBlocks(r, kFloorTop);
    r.objects.push_back(placed("Obj_Respawn", 48, kStandY));
    PlacedObject wall = placed("oBlock", 600, 200);
    wall.width = 128;
    wall.height = 128;
    r.objects.push_back(wall);
    r.objects.push_back(placed("Obj_Boss2", 660, 250));
    enter(r);
    step(30);
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(boss()->x, 660);
    EXPECT_EQ(boss()->y, 250);
}

// ----------------------------------------------------------------- the reset

TEST_F(Boss2Test, AShardThatKillsSendsTheLyingBossHomeUpright) {
    Obj_Boss2* b = lyingBoss(4);
    step();
    ASSERT_EQ(b->imageAngle, 180);
    double px = player()->x, py = player()->y;
    Entity* shard = game->create<Obj_Boss2_Hielo>(px, py - 10);
    step();
    ASSERT_EQ(player(), nullptr);
    EXPECT_EQ(game->first<Obj_PlayerDie>()->Type, "CrushSound");
    EXPECT_EQ(b->x, b->xstart);
    EXPECT_EQ(b->y, b->ystart);
    EXPECT_EQ(b->State, "Attack");
    EXPECT_EQ(b->imageAngle, 0);
    EXPECT_EQ(b->timer(Obj_Boss2::kLyingTimer), -1);
    EXPECT_EQ(b->Lives, 4) << "lives are kept";
    EXPECT_TRUE(shard->alive()) << "the shard falls on";
}

// Eighteen shards fall together: three on the player at once make one death.
TEST_F(Boss2Test, SeveralShardsOnThePlayerInOneFrameKillItOnce) {
    startFight(1000, 200);
    for (double dx : {-4.0, 0.0, 4.0}) game->create<Obj_Boss2_Hielo>(player()->x + dx, player()->y);
    step();
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
    EXPECT_EQ(globals(*game).Deaths, 1);
}

TEST_F(Boss2Test, WithoutAPlayerTheBossIsHeldAtHome) {
    startFight(800, 48);
    step(20);
    Obj_Boss2* b = boss();
    b->onCollision(*b);
    step(3);
    ASSERT_NE(b->x, b->xstart);
    player()->destroy();
    for (int f = 0; f < 5; ++f) {
        step();
        EXPECT_EQ(b->x, b->xstart);
        EXPECT_EQ(b->y, b->ystart);
        EXPECT_EQ(b->State, "Attack");
        EXPECT_EQ(b->FinDir, -1);
        EXPECT_EQ(b->hsp, 0);
        EXPECT_EQ(b->vsp, 0);
        EXPECT_EQ(b->LSpeed + b->RSpeed + b->movespeed, 0);
        EXPECT_EQ(b->CanSetDmg, 1);
        EXPECT_EQ(b->timer(Obj_Boss2::kThrownTimer), -1);
        EXPECT_EQ(b->imageAngle, 0);
    }
}

// A death, then the respawn: the fight starts over from home with the
// lives left, and the boss charges the new player.
TEST_F(Boss2Test, AfterADeathTheFightStartsOverWithTheLivesLeft) {
    Obj_Boss2* b = lyingBoss(3);
    CrushDeath(*player());
    while (!player() && game->frameNumber() < 200) step();
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(b->Lives, 3);
    step(10);
    EXPECT_GT(b->movespeed, 0);
    EXPECT_EQ(b->FinDir, 1) << "toward the player at the respawn marker";
}

// ------------------------------------------------------ the display and the end

TEST_F(Boss2Test, TheDisplayDrawsAHeartPerLifeAndTheName) {
    startFight(1000, 48);
    boss()->Lives = 4;
    draw.recording = true;
    step();
    std::vector<double> hearts;
    for (const DrawCommand& s : draw.sprites())
        if (s.image == "Spr_Heart") {
            hearts.push_back(s.x);
            EXPECT_EQ(s.y, 295);
        }
    EXPECT_EQ(hearts, (std::vector<double>{kRoomWidth / 2 - 72, kRoomWidth / 2 - 44, kRoomWidth / 2 - 16,
                                           kRoomWidth / 2 + 12}));
    bool named = false;
    for (const DrawCommand& t : draw.texts())
        if (t.text == "ICY") {
            named = true;
            EXPECT_EQ(t.x, kRoomWidth / 2);
            EXPECT_EQ(t.y, 275);
            EXPECT_EQ(t.color, kBlack);
            EXPECT_EQ(t.halign, HAlign::Center);
            EXPECT_EQ(t.valign, VAlign::Middle);
        }
    EXPECT_TRUE(named);
}

TEST_F(Boss2Test, TheSixthLandingBringsTheDoorOnTheNextUpdate) {
    Obj_Boss2* b = lyingBoss(1);
    step();
    playerAbove(*b, 24);
    b->onUpdate();
    ASSERT_EQ(b->Lives, 0);
    EXPECT_EQ(game->first(kindNamed("Obj_Door")), nullptr);
    step();
    EXPECT_EQ(boss(), nullptr);
    Entity* door = game->first(kindNamed("Obj_Door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->x, 592);
    EXPECT_EQ(door->y, 224);
    step();
    EXPECT_EQ(game->first<Obj_Boss2_Controller>(), nullptr) << "the display goes with the boss";
}

// ---------------------------------------------------------- the whole fight

// The arena as the game has it, played by its replay from a run started
// there: six landings, the door, and records without a medal, since no win
// comes near the 1.5 s a medal would ask for. The level select then shows
// the fight's time with the no-medal picture.
TEST_F(Boss2Test, TheReplayWinsTheFightAndTheLevelSelectShowsNoMedal) {
    world.end();
    ASSERT_TRUE(world.start(headlessRun(saveDir.string(), "Room_C3_Lvl10"), gameHooks()));
    std::ifstream in(std::string(BRINKHOP_DATA_DIR) + "/rooms/replays/Room_C3_Lvl10.input");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(parseInputScript(text.str(), script, error)) << error;
    size_t next = 0;
    int landings = 0, lives = Obj_Boss2::kStartLives;
    bool doorSeen = false;
    for (long long f = 0; f < 180 * 60 && game->room().name == "Room_C3_Lvl10"; ++f) {
        while (next < script.size() && script[next].frame <= f)
            applyScriptEvent(script[next++], game->input, &system);
        step();
        if (Obj_Boss2* b = boss()) {
            if (b->Lives < lives) ++landings;
            lives = b->Lives;
        }
        if (game->room().name == "Room_C3_Lvl10" && game->first(kindNamed("Obj_Door"))) doorSeen = true;
    }
    EXPECT_EQ(landings, Obj_Boss2::kStartLives);
    EXPECT_TRUE(doorSeen);
    EXPECT_NE(game->room().name, "Room_C3_Lvl10") << "through the door";
    double best = 0;
    {
        SaveAccess save(saves);
        EXPECT_EQ(save.readReal("Completed", "C3_Lvl10", 0), 1);
        best = save.readReal("Best_Time", "C3_Lvl10", -1);
        EXPECT_GT(best, 1.5);
        EXPECT_GE(save.readReal("Best_Deaths", "C3_Lvl10", -1), 0);
        EXPECT_EQ(save.readString("Medals", "C3_Lvl10", ""), "No_Medal");
        save.write("Completed", "C3_Lvl9", 1);  // so that its button is open
    }

    draw.recording = true;
    game->gotoRoom("Room_Chapter4_LvlSelect");
    step(3);
    Obj_LevelPick* button = nullptr;
    for (Obj_LevelPick* b : game->all<Obj_LevelPick>())
        if (b->ThisLvl == "C3_Lvl10") button = b;
    ASSERT_NE(button, nullptr);
    const DrawCommand* medal = nullptr;
    bool timeShown = false;
    for (const DrawCommand& c : draw.commands) {
        if (c.kind == DrawCommand::Kind::Sprite && c.image == "Spr_Medalla" && c.x == button->x - 51 &&
            c.y == button->y - 75)
            medal = &c;
        if (c.kind == DrawCommand::Kind::Text && c.text == levelSelectTimeText(best)) timeShown = true;
    }
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->frame, medalFrame("No_Medal"));
    EXPECT_TRUE(timeShown);
}

}  // namespace
}  // namespace bh
