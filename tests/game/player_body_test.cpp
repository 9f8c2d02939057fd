// The one player body and its profiles: what each profile's contacts do,
// a second player kind made of the body with other rules, hazards aiming at
// the right player when two share a room, and a room's own level identity.
#include "game/base/PlayerBody.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/maths.h"
#include "game/base/level_identity.h"
#include "game/core/Obj_Controller.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_Laser.h"
#include "game/progress/level_completion.h"
#include "small_room_scenario.h"

namespace bh {

// A player kind of the body alone, with rules unlike the level player's:
// walls are blocks only, no zones, no suspension, only spikes and solids
// kill it, no restart key, and its input waits for a start signal.
struct GatedRunnerRules {
    static inline bool started = false;
    static inline int deaths = 0;
};

class TestGatedRunner : public PlayerBody {
public:
    TestGatedRunner() : PlayerBody(profile()) {}
    static const PlayerProfile& profile() {
        static const PlayerProfile rules = [] {
            PlayerProfile p;
            p.walls = WallContact::Blocks;
            p.zones = false;
            p.suspension = Suspension::Off;
            p.contacts = {{Touchable::Solid, Contact::CrushDeath}, {Touchable::Spikes, Contact::CrushDeath}};
            p.inputOpen = [](const PlayerBody&) { return GatedRunnerRules::started; };
            p.countsJumps = false;
            p.chooseImages = Scr_PlayerInitalizeSprites;
            p.die = [](PlayerBody& b, Death) {
                ++GatedRunnerRules::deaths;
                b.destroy();
            };
            return p;
        }();
        return rules;
    }
};
BH_KIND(TestGatedRunner, PlayerBody, "sPlayerIdle_Tobo", 0, false);

namespace {

// ---------------------------------------------------------------- contacts as data

struct ContactCase {
    const char* name;
    const char* kind;
    Contact level;   // what it does to the level player
    Contact runner;  // and to the gated runner
};

class ProfileContacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ProfileContacts, EachProfileSaysWhatAKindDoes) {
    const ContactCase& c = GetParam();
    KindId k = Kinds::registry().find(c.kind);
    ASSERT_NE(k, kNoKind) << c.kind;
    EXPECT_EQ(levelPlayerProfile().contactWith(k), c.level);
    EXPECT_EQ(TestGatedRunner::profile().contactWith(k), c.runner);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileContacts,
    ::testing::Values(
        ContactCase{"ABlockIsASolid", "oBlock", Contact::CrushDeath, Contact::CrushDeath},
        ContactCase{"AGlassBlockIsASolid", "oBlockTransparent", Contact::CrushDeath, Contact::CrushDeath},
        ContactCase{"APushBlockIsASolid", "oPushBlock", Contact::CrushDeath, Contact::CrushDeath},
        ContactCase{"Spikes", "Obj_Pinchos", Contact::CrushDeath, Contact::CrushDeath},
        ContactCase{"Saw", "Obj_Sierra", Contact::CrushDeath, Contact::Nothing},
        ContactCase{"EmergingSpikes", "Obj_PinchosSalir", Contact::CrushDeath, Contact::Nothing},
        ContactCase{"TurretBullet", "Obj_BulletTurret", Contact::CrushDeath, Contact::Nothing},
        ContactCase{"Lava", "Obj_Lava", Contact::BurnDeath, Contact::Nothing},
        ContactCase{"RisingLava", "Obj_LavaUP", Contact::BurnDeath, Contact::Nothing},
        ContactCase{"Flame", "Obj_Flame", Contact::BurnDeath, Contact::Nothing},
        ContactCase{"LaserTip", "Obj_LightLaserSource", Contact::BurnDeath, Contact::Nothing},
        ContactCase{"BossLaser", "Obj_Boss0_Laser", Contact::BurnDeath, Contact::Nothing},
        ContactCase{"Teleporter", "Obj_TeleporterW0", Contact::BreakScarf, Contact::Nothing},
        ContactCase{"ACoinIsNoContact", "Obj_Coin", Contact::Nothing, Contact::Nothing},
        ContactCase{"AWalkerKillsFromItsOwnCode", "Obj_Enemy0", Contact::Nothing, Contact::Nothing}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST(ProfileContacts, ThePlayerListensOnlyToWhatItsProfileNames) {
    auto names = [](const PlayerProfile& p) {
        std::vector<std::string> out;
        for (KindId k : p.listenedKinds()) out.push_back(Kinds::registry().info(k).name);
        return out;
    };
    EXPECT_EQ(names(TestGatedRunner::profile()), (std::vector<std::string>{"oParSolid", "Obj_Pinchos"}));
    std::vector<std::string> level = names(levelPlayerProfile());
    EXPECT_EQ(
        level.size(),
        11u);  // solids, spikes, saws, emerging spikes, bullets, two lavas, flames, two lasers, teleporters
    EXPECT_EQ(level.front(), "oParSolid");
    EXPECT_EQ(level.back(), "Obj_TeleporterW0");
}

// ---------------------------------------------------------------- another player kind

class BodyScenario : public SmallRoomTest {
protected:
    void SetUp() override {
        SmallRoomTest::SetUp();
        GatedRunnerRules::started = false;
        GatedRunnerRules::deaths = 0;
        openSmallRoom("Room_Body");
        floor();
    }
    TestGatedRunner* runner() { return game->first<TestGatedRunner>(); }
    // Whether the entity made with this id still lives (a removed one is gone
    // from memory, so its pointer may not be asked).
    bool lives(int id) { return game->byId(id) != nullptr; }
    void holdRight(int frames) {
        game->input.keyDown(key::D);
        step(frames);
        game->input.keyUp(key::D);
    }
};

TEST_F(BodyScenario, TheGateHoldsInputUntilTheStartYetTheRunnerStillFallsAndLands) {
    enter();
    auto* r = game->create<TestGatedRunner>(200, kStand - 100);
    holdRight(40);
    EXPECT_EQ(r->x, 200) << "no steering before the start";
    EXPECT_TRUE(r->onGround) << "gravity is not gated";
    EXPECT_EQ(r->state, PlayerBody::IDLE);
    GatedRunnerRules::started = true;
    holdRight(20);
    EXPECT_GT(r->x, 250);
    EXPECT_EQ(r->h, 5.5);
    EXPECT_EQ(globals(*game).JumpsPerformed, 0);
}

TEST_F(BodyScenario, TheRunnerClingsToBlocksOnlyAndFeelsNoZones) {
    place("oBlockTransparent", 300, kFloor - 200, 32, 200);  // a solid that is no block
    place("oBlock", 100, kFloor - 200, 32, 200);
    place("Obj_Oil", 150, kFloor - 32, 64, 32);
    enter();
    GatedRunnerRules::started = true;
    auto* r = game->create<TestGatedRunner>(293, kStand);  // against the glass
    auto* p = game->create<oPlayer>(293, kStand);
    step(1);
    EXPECT_TRUE(p->cRight) << "the level player clings to every solid";
    EXPECT_FALSE(r->cRight) << "the runner only to blocks";
    r->x = 180;  // in the oil
    p->x = 180;
    step(1);
    EXPECT_EQ(p->groundFric, 0.05);
    EXPECT_EQ(r->groundFric, 2);
    r->x = 139;  // against the block
    step(1);
    EXPECT_TRUE(r->cLeft);
}

TEST_F(BodyScenario, TheRunnerHasNoRestartKeyAndDiesByItsOwnProfile) {
    place("Obj_Pinchos", 400, kFloor - 32);
    enter();
    GatedRunnerRules::started = true;
    auto* r = game->create<TestGatedRunner>(200, kStand);
    game->input.keyDown(key::R);
    step(1);
    game->input.keyUp(key::R);
    step(1);
    EXPECT_TRUE(lives(r->id));
    r->x = 410;
    const int id = r->id;
    step(2);
    EXPECT_FALSE(lives(id));
    EXPECT_EQ(GatedRunnerRules::deaths, 1);
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 0) << "no level death entity for this kind";
}

// ---------------------------------------------------------------- which player

// The turret hangs in the air: the runner stands on a ledge up to its left,
// 100 pixels away; the level player on the floor below to its right, 250
// away but within range. The turret turns up toward the nearer and its beam
// takes the runner, while the farther player lives.
TEST_F(BodyScenario, ATurretAimsAtTheNearerOfTwoPlayers) {
    place("Obj_Laser", 320, 200);
    place("oBlock", 236, 136, 32, 16);
    enter();
    const int player = game->create<oPlayer>(420, kStand)->id;
    const int runner = game->create<TestGatedRunner>(260, 120)->id;
    step(1);
    EXPECT_GT(game->first<Obj_Laser>()->direction(), 0) << "turning up, toward the runner";
    for (int f = 0; f < 120 && lives(runner); ++f) step(1);
    EXPECT_FALSE(lives(runner));
    EXPECT_TRUE(lives(player));
    EXPECT_NEAR(game->first<Obj_Laser>()->direction(), pointDirection(320, 200, 260, 120), 10);
}

TEST_F(BodyScenario, AHazardKillsThePlayerItTouchesNotTheOther) {
    place("Obj_Enemy1", 240, kStand);  // the patroller kills whoever it touches
    enter();
    const int player = game->create<oPlayer>(560, kStand)->id;
    const int runner = game->create<TestGatedRunner>(240, kStand)->id;
    step(2);
    EXPECT_FALSE(lives(runner));
    EXPECT_EQ(GatedRunnerRules::deaths, 1);
    EXPECT_TRUE(lives(player));
    EXPECT_EQ(death(), "");
}

// ---------------------------------------------------------------- level identity

class LevelIdentityTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    // Finishes the level `r` through its door after `frames` frames.
    void finish(RoomData r, int frames) {
        floorOfBlocks(r, 448);
        r.objects.push_back(placed("Obj_Door", 400, 400));
        r.objects.push_back(placed("Obj_Respawn", 64, 432));
        std::string name = r.name;
        game->addRoom(openRoom("Room_Next", 640, 480));
        game->setRoomOrder({name, "Room_Next"});
        enter(std::move(r));
        step(frames);
        player()->x = 416;
        player()->y = 432;
        step(2);
    }
    std::string medal(const std::string& key) {
        return SaveAccess(saves).readString("Medals", key, "(none)");
    }
};

TEST_F(LevelIdentityTest, ARoomsOwnGoldTimeWinsOverTheTable) {
    RoomData r = controllerRoom("Room_C1_Lvl1", 800, 480);  // 9 s in the table
    r.properties.push_back({"gold_time", 30.0});
    finish(std::move(r), 20 * 60);
    EXPECT_EQ(medal("C1_Lvl1"), "Gold");
}

TEST_F(LevelIdentityTest, WithoutOneTheTableDecides) {
    finish(controllerRoom("Room_C1_Lvl1", 800, 480), 20 * 60);
    EXPECT_EQ(medal("C1_Lvl1"), "(none)");
}

TEST_F(LevelIdentityTest, TheControllerTakesChapterAndLevelFromTheRoomBeforeItsName) {
    RoomData r = controllerRoom("Room_MyLevel", 800, 480);
    r.properties.push_back({"chapter", 3LL});
    r.properties.push_back({"level", 7LL});
    enter(std::move(r));
    step(1);
    auto* c = game->first<Obj_Controller>();
    EXPECT_EQ(c->TheChap, "3");
    EXPECT_EQ(c->TheLvl, "7");
}

struct BadIdentity {
    const char* name;
    Setting property;
};

class BadLevelIdentity : public ::testing::TestWithParam<BadIdentity> {};

TEST_P(BadLevelIdentity, IsLeftOutWithADiagnostic) {
    DiagCapture diags;
    Room room;
    room.name = "Room_Odd";
    room.properties.push_back(GetParam().property);
    LevelIdentity id = levelIdentityOf(room, true);
    EXPECT_FALSE(id.chapter || id.level || id.goldTime);
    EXPECT_TRUE(diags.saw("Room_Odd")) << diags.log();
}

INSTANTIATE_TEST_SUITE_P(Table, BadLevelIdentity,
                         ::testing::Values(BadIdentity{"ChapterZero", {"chapter", 0LL}},
                                           BadIdentity{"ChapterNine", {"chapter", 9LL}},
                                           BadIdentity{"LevelHalf", {"level", 2.5}},
                                           BadIdentity{"LevelAsText", {"level", std::string("3")}},
                                           BadIdentity{"GoldNegative", {"gold_time", -1.0}},
                                           BadIdentity{"GoldHuge", {"gold_time", 1e308}},
                                           BadIdentity{"GoldZero", {"gold_time", 0LL}}),
                         [](const ::testing::TestParamInfo<BadIdentity>& info) {
                             return std::string(info.param.name);
                         });

// A room file from elsewhere named like a campaign level plays, but neither
// records under the campaign's key nor replaces the game's room of that name.
TEST_F(LevelIdentityTest, ARoomFromAPathNamedLikeACampaignLevelRecordsNothing) {
    TempFolder folder("brinkhop-foreign-room");
    std::string path = (std::filesystem::path(folder.path()) / "Room_C1_Lvl10.json").string();
    {
        std::ifstream src(game->options().dataDir + "/rooms/Room_C1_Lvl1.json", std::ios::binary);
        std::ofstream(path, std::ios::binary) << src.rdbuf();
    }
    DiagCapture diags;
    enter(path);
    EXPECT_TRUE(game->room().fromOutside);
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(RecordLevelCompletion(*game));
    EXPECT_EQ(SaveAccess(saves).readReal("Completed", "C1_Lvl10", -1), -1);
    EXPECT_TRUE(diags.saw("not one of the game's rooms")) << diags.log();
    std::string error;
    ASSERT_TRUE(game->findRoom("Room_C1_Lvl10", error)) << error;
    enter("Room_C1_Lvl10");
    EXPECT_FALSE(game->room().fromOutside) << "the game's own room is still the one found by name";
}

}  // namespace
}  // namespace bh
