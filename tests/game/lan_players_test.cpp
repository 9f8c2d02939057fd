// The LAN players on the host, over 127.0.0.1: the placeholders of a game
// room becoming the host's own character, puppets or nothing; the own
// character's countdown, walls and zones; its state report; its death, the
// same for every cause; the commentator.
#include <gtest/gtest.h>

#include <set>

#include "game/base/Obj_Ralentizador.h"
#include "game/base/oBlock.h"
#include "game/base/oBlockTransparent.h"
#include "game/lan/Obj_MultiplayerLAN_Player1_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Player1_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Player2_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Player3_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Player4_Client.h"
#include "game/lan/Obj_Multiplayer_Comentarista_Dead.h"
#include "game/lan/lan_players.h"
#include "tests/game/lan_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

using namespace lan_test;
using Own = Obj_MultiplayerLAN_Player1_Server;
using F = PlaceholderFate;

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// What each of placeholders 1..4 became in the running room.
std::array<F, 4> fatesIn(Game& g) {
    std::array<F, 4> out{};
    for (int k = 1; k <= 4; ++k) {
        if (g.exists(lan::ownKindOf(k))) out[k - 1] = F::Own;
        else if (g.exists(lan::puppetKindOf(k))) out[k - 1] = F::Puppet;
        else out[k - 1] = F::Removed;
    }
    return out;
}

std::string fates(const std::array<F, 4>& f) {
    std::string s;
    for (F x : f) s += std::string(fateName(x)) + " ";
    return s;
}

// ---------------------------------------------------------------- placeholders

struct HostPlaceholderCase {
    const char* name;
    int joiners;           // connected before the game
    int leaves;            // the slot whose joiner leaves before the game; 0: none
    std::array<F, 4> fate;  // placeholders 1..4
    std::vector<std::string> survivors;
};

struct LanHostPlaceholders : ::testing::TestWithParam<HostPlaceholderCase>, HostWorld {};

TEST_P(LanHostPlaceholders, FollowWhoIsThere) {
    const auto& c = GetParam();
    make();
    makeHost();
    std::vector<TestPeer*> joined;
    for (int i = 0; i < c.joiners; ++i) joined.push_back(&join());
    if (c.leaves) leave(*joined[static_cast<size_t>(c.leaves - 2)]);
    host->startGame("Coloryze");
    world.step(2);
    EXPECT_EQ(fates(fatesIn(*world)), fates(c.fate));
    // The welcome card fills the survivors from what is there.
    world.step(60);
    EXPECT_EQ(host->PlayersLeft, c.survivors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanHostPlaceholders,
    ::testing::Values(
        HostPlaceholderCase{"TwoPlayers", 1, 0, {F::Own, F::Puppet, F::Removed, F::Removed}, {"Player1", "Player2"}},
        HostPlaceholderCase{"ThreePlayers", 2, 0, {F::Own, F::Puppet, F::Puppet, F::Removed},
                            {"Player1", "Player2", "Player3"}},
        HostPlaceholderCase{"FourPlayers", 3, 0, {F::Own, F::Puppet, F::Puppet, F::Puppet},
                            {"Player1", "Player2", "Player3", "Player4"}},
        // Player 2 left: three were connected, two are; player 3 still plays.
        HostPlaceholderCase{"PlayerTwoGoneThreeStays", 2, 2, {F::Own, F::Removed, F::Puppet, F::Removed},
                            {"Player1", "Player3"}},
        HostPlaceholderCase{"PlayerThreeGoneFourStays", 3, 3, {F::Own, F::Puppet, F::Removed, F::Puppet},
                            {"Player1", "Player2", "Player4"}}),
    caseName<HostPlaceholderCase>);

// A joiner's placeholders by its number and the last roster (host, 2, 3, 4).
TEST(LanJoinerPlaceholders, FollowTheNumberAndTheRoster) {
    struct Case {
        int number;
        std::array<const char*, 4> roster;
        std::array<F, 4> fate;
    };
    const Case cases[] = {
        {2, {"Tobo", "Rask", "Glimp", ""}, {F::Puppet, F::Own, F::Puppet, F::Removed}},
        {3, {"Tobo", "Rask", "Glimp", ""}, {F::Puppet, F::Puppet, F::Own, F::Removed}},
        {2, {"Tobo", "Rask", "Glimp", "Tobo"}, {F::Puppet, F::Own, F::Puppet, F::Puppet}},
        {3, {"Tobo", "Rask", "Glimp", "Tobo"}, {F::Puppet, F::Puppet, F::Own, F::Puppet}},
        {4, {"Tobo", "Rask", "Glimp", "Tobo"}, {F::Puppet, F::Puppet, F::Puppet, F::Own}},
        // Player 2 left between games: 3 and 4 stay, 2 goes.
        {4, {"Tobo", "", "Glimp", "Tobo"}, {F::Puppet, F::Removed, F::Puppet, F::Own}},
        // No number yet: every named player is a puppet.
        {0, {"Tobo", "Rask", "", ""}, {F::Puppet, F::Puppet, F::Removed, F::Removed}},
    };
    for (const Case& c : cases) {
        std::array<F, 4> got{};
        for (int k = 1; k <= 4; ++k) got[k - 1] = lan::joinerFate(k, c.number, c.roster[k - 1]);
        EXPECT_EQ(fates(got), fates(c.fate)) << "joiner " << c.number << " with " << c.roster[3];
    }
}

// ---------------------------------------------------------------- the own character

struct LanOwnCharacter : ::testing::Test, HostWorld {
    TestPeer* peer = nullptr;
    Own* me = nullptr;

    // The host and one joiner in a game room without its welcome card: the
    // test says when the game starts.
    void SetUp() override {
        make(false);
        makeHost();
        peer = &join();
        host->startGame("Coloryze");
        world.step();
        me = world->first<Own>();
        ASSERT_NE(me, nullptr);
    }
    // The game runs, with the host and its joiner as the survivors.
    void start() {
        host->PlayersLeft = {"Player1", "Player2"};
        host->GameStart = true;
    }
    void hold(int key, int frames) {
        world->input.simulatePress(key);
        world.step(frames);
        world->input.simulateRelease(key);
    }
};

struct CountdownCase {
    const char* name;
    bool started;
    int key;
    bool moves;  // x changes; for Space: it leaves the ground
};

struct LanCountdown : LanOwnCharacter, ::testing::WithParamInterface<CountdownCase> {};

TEST_P(LanCountdown, MovementAndJumpsWaitForTheStart) {
    const auto& c = GetParam();
    // Before the start a character placed in the air still falls and lands.
    me->y = kStandY - 60;
    world.step(40);
    EXPECT_TRUE(me->onGround) << "gravity runs during the countdown";
    EXPECT_EQ(me->state, PlayerBody::IDLE);
    if (c.started) start();
    const double x0 = me->x, y0 = me->y;
    hold(c.key, 10);
    if (c.key == key::Space) EXPECT_EQ(me->y < y0 - 4, c.moves);
    else EXPECT_EQ(me->x != x0, c.moves);
    EXPECT_TRUE(me->alive());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanCountdown,
                         ::testing::Values(CountdownCase{"RightBeforeTheStart", false, key::D, false},
                                           CountdownCase{"LeftBeforeTheStart", false, key::A, false},
                                           CountdownCase{"JumpBeforeTheStart", false, key::Space, false},
                                           CountdownCase{"RightOnceStarted", true, key::D, true},
                                           CountdownCase{"JumpOnceStarted", true, key::Space, true}),
                         caseName<CountdownCase>);

TEST_F(LanOwnCharacter, BrakesDuringTheCountdown) {
    start();
    hold(key::D, 8);
    ASSERT_GT(me->h, 0);
    host->GameStart = false;
    world.step(10);
    EXPECT_EQ(me->h, 0) << "the slow-down runs without input";
    EXPECT_EQ(me->state, PlayerBody::IDLE);
}

TEST_F(LanOwnCharacter, ClingsToBlocksOnlyIgnoresZonesAndHasNoRestartKey) {
    start();
    world.step(5);
    const Box b = me->bbox();
    // A plain block to the left, a solid that is no block to the right.
    world->create<oBlock>(b.left - 32, me->y - 16);
    world->create<oBlockTransparent>(b.right, me->y - 16);
    world->create<Obj_Ralentizador>(me->x - 16, me->y - 16);
    world.step();
    EXPECT_TRUE(me->cLeft);
    EXPECT_FALSE(me->cRight) << "walls are blocks";
    EXPECT_EQ(me->m, 1) << "zones have no effect";
    world->input.simulatePress('R');
    world.step();
    world->input.simulateRelease('R');
    world.step();
    EXPECT_TRUE(me->alive());
    EXPECT_EQ(world->count(kindOf<Own>()), 1);
}

TEST_F(LanOwnCharacter, ReportsItsStateToEveryJoinerAfterEachUpdate) {
    start();
    world->input.simulatePress(key::A);
    stepUntil([&] { return me->state == PlayerBody::RUN && me->frame >= 1; }, 60);
    const size_t had = peer->withId(lan::kHostState).size();
    stepFrames(3);
    stepUntil([&] { return peer->withId(lan::kHostState).size() >= had + 3; }, 50);
    const auto all = peer->withId(lan::kHostState);
    ASSERT_GE(all.size(), had + 3);
    const auto& last = all.back();
    ByteReader r(last.data() + 1, last.size() - 1);
    lan::PlayerStateFields f;
    ASSERT_TRUE(lan::readPlayerState(r, f));
    EXPECT_NEAR(f.x, me->x, 20);
    EXPECT_EQ(f.y, lan::toS16(me->y));
    EXPECT_EQ(f.sprite, "sPlayerRun_Tobo");
    EXPECT_EQ(f.xscale, -1) << "facing left";
    EXPECT_EQ(f.yscale, 1);
    EXPECT_GE(f.frame, 0);
}

TEST_F(LanOwnCharacter, DrawsTheMarkerAboveItself) {
    world.draw.recording = true;
    world.step();
    bool marker = false;
    for (const auto& s : world.draw.sprites())
        marker = marker || (s.image == "Spr_You" && s.x == me->x && s.y == me->y - 24);
    EXPECT_TRUE(marker);
}

// ---------------------------------------------------------------- deaths

enum class Cause { Spikes, Solid, Fall };
struct DeathCase {
    const char* name;
    Cause cause;
};

struct LanHostDeath : LanOwnCharacter, ::testing::WithParamInterface<DeathCase> {};

TEST_P(LanHostDeath, EveryCauseIsTheSameLanDeath) {
    start();
    host->PlayersLeft.push_back("Player3");  // the game goes on without it
    world.step(3);
    const double px = me->x, py = me->y;
    switch (GetParam().cause) {
        case Cause::Spikes: world->createByName("Obj_Pinchos", me->x - 16, me->y - 16); break;
        case Cause::Solid: world->create<oBlock>(me->x - 16, me->y - 16); break;
        case Cause::Fall:
            for (auto* b : world->all<oBlock>()) b->destroy();
            break;
    }
    ASSERT_TRUE(stepUntil([&] { return !world->exists(kindOf<Own>()); }, 120));
    world.step();
    EXPECT_EQ(world->count(kindNamed("oBlood")), lan::kBloodDrops);
    EXPECT_EQ(world.audio.timesPlayed("S_SpikeDeath"), 1);
    int lines = 0;
    for (const char* s : {"S_Comentarista_Dead_0", "S_Comentarista_Dead_1", "S_Comentarista_Dead_2"})
        lines += world.audio.timesPlayed(s);
    EXPECT_EQ(lines, 1) << "the commentator speaks once, on the machine whose character died";
    if (GetParam().cause != Cause::Fall) {
        for (Entity* b : world->all(kindNamed("oBlood"))) {
            EXPECT_NEAR(b->xstart, px, lan::kBloodSpread + 6);
            EXPECT_NEAR(b->ystart, py, lan::kBloodSpread + 6);
        }
    }
    EXPECT_EQ(host->PlayersLeft, (std::vector<std::string>{"Player2", "Player3"}));
    stepUntil([&] { return !peer->withId(lan::kPlayerDied).empty(); }, 50);
    ASSERT_EQ(peer->withId(lan::kPlayerDied).size(), 1u);
    EXPECT_EQ(peer->withId(lan::kPlayerDied)[0], bytes({lan::kPlayerDied, 1}));
    EXPECT_FALSE(world->exists(kindOf<Obj_Multiplayer_Comentarista_Dead>())) << "it ends two frames later";
}

INSTANTIATE_TEST_SUITE_P(Cases, LanHostDeath,
                         ::testing::Values(DeathCase{"Spikes", Cause::Spikes}, DeathCase{"PushedIntoASolid", Cause::Solid},
                                           DeathCase{"FallenOutOfTheRoom", Cause::Fall}),
                         caseName<DeathCase>);

TEST_F(LanOwnCharacter, ADeadCharacterStaysOutUntilTheNextGame) {
    start();
    host->PlayersLeft.push_back("Player3");
    KillPlayer(*me, Death::Crush);
    world.step(120);
    EXPECT_FALSE(world->exists(kindOf<Own>()));
    EXPECT_EQ(world.audio.timesPlayed("S_SpikeDeath"), 1);
    // The host's death can end the game: the last joiner standing wins.
    peer->send(bytes({lan::kDeathReport}));
    ASSERT_TRUE(stepUntil([&] { return world->room().name == lan::kScoresRoom; }, 100));
    EXPECT_EQ(host->points[3], 1);
}

TEST(LanCommentator, SaysOneOfThreeLinesAndEndsTwoFramesLater) {
    TestWorld world(headlessOptions(3));
    std::string error;
    ASSERT_TRUE(world.enter(openRoom("Room_Test", 320, 240), error)) << error;
    std::set<std::string> said;
    for (int i = 0; i < 40; ++i) {
        auto* c = world->create<Obj_Multiplayer_Comentarista_Dead>(0, 0);
        said.insert(c->line);
        world.step();
        EXPECT_TRUE(c->alive());
        world.step();
        EXPECT_FALSE(world->exists(kindOf<Obj_Multiplayer_Comentarista_Dead>()));
    }
    EXPECT_EQ(said, (std::set<std::string>{"S_Comentarista_Dead_0", "S_Comentarista_Dead_1", "S_Comentarista_Dead_2"}));
}

}  // namespace
}  // namespace bh
