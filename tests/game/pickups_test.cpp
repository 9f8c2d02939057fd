// Coins, chests and teleporters in tiny rooms with the real player: money
// written through to the save file, sparks, coins kept through deaths and
// back on a new visit, and teleports to the farthest partner with the rest
// that keeps the player from being sent straight back.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/base/trail.h"
#include "game/core/death.h"
#include "game/fx/Obj_CoinParticle.h"
#include "game/mechanics/Obj_Chest.h"
#include "game/mechanics/Obj_Coin.h"
#include "game/mechanics/Obj_TeleporterW0.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

// Drives the real player into coins, chests and teleporters and checks what follows in the
// game-wide variables, the save file, the sounds played and the entities left alive. A test first
// places its pieces in the shared room, then calls enter(), and after that only step() moves the
// game on. Touches are staged by writing the player's x or by creating the player right on a
// teleporter, so one step is enough to trigger them. TeleporterTest builds on the money fixture
// but swaps its floored room for an open one.
constexpr double kFloorTop = 448;
// This is 448 - 16 = 432. The pickups to be taken are placed at this height too, so changing only
// the player's x makes the two overlap.
constexpr double kStandY = kFloorTop - 16;  // the player's feet are 16 below its y
constexpr double kSpawnX = 64;

class PickupTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room = controllerRoom("Room_Pickups", 1600, 480);
        floorOfBlocks(room, kFloorTop);
        // The death test counts on this marker to bring the player back.
        place("Obj_Respawn", kSpawnX, kStandY);
    }
    // Money of earlier runs, in the file and (as the start-up loads them) in
    // the game-wide variables.
    void haveSaved(double money, double totalCoins) {
        // File and variables get the same amounts, so a pickup adds to one known base in both:
        // from 40 and 100, a coin must leave 41 and 101 in each.
        SaveAccess save(saves);
        save.write("Config", "Money", money);
        save.write("Config", "TotalCoins", totalCoins);
        save.close();
        globals(*game).Money = money;
        globals(*game).TotalCoins = totalCoins;
    }
    // The default of -1 is an amount no test expects, so a missing key fails instead of passing as
    // zero money.
    double saved(const char* key) { return SaveAccess(saves).readReal("Config", key, -1); }
    // A failed ASSERT returns from this helper only, and the calling test runs on. The y stays as
    // it is, so the player must already be at the target's height.
    void movePlayerTo(double x) {
        ASSERT_NE(player(), nullptr);
        player()->x = x;
    }
};

// ---------------------------------------------------------------- money

struct MoneyCase {
    // Also used as the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* kind;
    const char* sound;
    double value;
};

// GoogleTest finds this by argument lookup and prints the kind in failure messages instead of the
// struct's raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.kind; }

class MoneyTest : public PickupTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyTest, TouchGivesItsMoneyAtOnceWithThirtySparks) {
    const MoneyCase& c = GetParam();
    place(c.kind, 400, kStandY);
    enter();
    haveSaved(40, 100);
    step();
    Entity* pickup = game->first(kindNamed(c.kind));
    ASSERT_NE(pickup, nullptr);
    // The touch removes the pickup, after which the pointer must not be used, so its position is
    // copied while it still exists.
    double pickupX = pickup->x, pickupY = pickup->y;

    movePlayerTo(pickupX);
    step();

    EXPECT_FALSE(game->exists(kindNamed(c.kind)));
    EXPECT_EQ(globals(*game).Money, 40 + c.value);
    EXPECT_EQ(globals(*game).TotalCoins, 100 + c.value);
    EXPECT_EQ(saved("Money"), 40 + c.value) << "written in the same frame";
    EXPECT_EQ(saved("TotalCoins"), 100 + c.value);
    EXPECT_EQ(timesPlayed(c.sound), 1);
    std::vector<Entity*> sparks = game->all(kindOf<Obj_CoinParticle>());
    ASSERT_EQ(sparks.size(), 30u);
    for (Entity* s : sparks) {
        // Created at the pickup, then moved by at most 2 pixels this frame.
        EXPECT_LE(std::abs(s->xstart - pickupX), 8);
        EXPECT_EQ(s->ystart, pickupY);
        EXPECT_GE(s->speed(), 1);
        EXPECT_LE(s->speed(), 2);
    }

    // The player still stands on the spot for these 30 frames, so a second payment would show
    // here.
    step(30);
    EXPECT_EQ(globals(*game).Money, 40 + c.value) << "taken once";
    EXPECT_FALSE(game->exists(kindOf<Obj_CoinParticle>())) << "sparks fade out";
}

// On the base of 40 and 100, the coin must end at 41 and 101, the chest at 50 and 110.
INSTANTIATE_TEST_SUITE_P(Pickups, MoneyTest,
                         ::testing::Values(MoneyCase{"Obj_Coin", "S_Coin", 1},
                                           MoneyCase{"Obj_Chest", "S_Chest", 10}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(PickupTest, CoinsSpinOutOfStep) {
    // The coins hang at y = 200, far above the player standing at 432, so none is taken.
    for (int i = 0; i < 12; ++i) place("Obj_Coin", 300 + 40 * i, 200);
    enter();
    std::set<double> firstFrames;
    for (Obj_Coin* coin : game->all<Obj_Coin>()) {
        EXPECT_EQ(coin->animSpeed, 0.3);
        // Read straight after enter(), before a step could advance the animation by a fraction of
        // a frame.
        EXPECT_EQ(coin->frame, std::floor(coin->frame));
        EXPECT_GE(coin->frame, 0);
        EXPECT_LE(coin->frame, 3);
        firstFrames.insert(coin->frame);
    }
    // Two different values among the twelve coins are enough; which ones they are is left open.
    EXPECT_GT(firstFrames.size(), 1u);
}

TEST_F(PickupTest, CoinTakenJustBeforeADeathKeepsItsMoneyAfterQuitting) {
    place("Obj_Coin", 400, kStandY);
    enter();
    haveSaved(5, 5);
    step();
    movePlayerTo(400);
    step();
    ASSERT_FALSE(game->exists(kindOf<Obj_Coin>()));
    // The death comes right after the frame that took the coin, so the money has to survive
    // without any later chance to save it.
    RestartDeath(*player());
    step(40);
    ASSERT_NE(player(), nullptr) << "back at the marker";
    EXPECT_FALSE(game->exists(kindOf<Obj_Coin>())) << "a death brings no coin back";
    EXPECT_EQ(globals(*game).Money, 6);

    // From here on player() and globals(*game) are out of reach. saved() still works because it
    // reads through saves, not through the game.
    game.reset();  // quit
    EXPECT_EQ(saved("Money"), 6);
    EXPECT_EQ(saved("TotalCoins"), 6);
}

TEST_F(PickupTest, CoinsComeBackWhenTheLevelIsEnteredAgain) {
    place("Obj_Coin", 400, kStandY);
    enter();
    haveSaved(0, 0);
    step();
    movePlayerTo(400);
    step();
    ASSERT_FALSE(game->exists(kindOf<Obj_Coin>()));

    // Unlike a death, a room restart counts as a new visit: the coin is back, and taking it again
    // brings the money from 0 over 1 to 2.
    game->restartRoom();
    step();
    ASSERT_TRUE(game->exists(kindOf<Obj_Coin>()));
    movePlayerTo(400);
    step();
    EXPECT_EQ(globals(*game).Money, 2) << "and pay again";
    EXPECT_EQ(saved("TotalCoins"), 2);
}

// ---------------------------------------------------------------- teleporters

// Teleporters stand on little ledges of their own, so a player sent to one
// stands there still and is not sent on by walking into another.
class TeleporterTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        // Replaces the room, and with it the floor laid by the base SetUp. The base must run first
        // because it makes the game.
        room = openRoom("Room_Teleporters", 2000, 1200);
    }
    void placeTeleporter(double x, double y) {
        // The ledge's top lies 16 below the teleporter's y, just where the player's feet are, so
        // an arriving player neither falls nor is pushed up.
        place("oBlock", x - 16, y + 16);
        place("Obj_TeleporterW0", x, y);
    }
    std::vector<Obj_TeleporterW0*> teleporters() {
        std::vector<Obj_TeleporterW0*> out;
        // The true includes suspended teleporters. Without it the sleeping partner would be
        // missing and index 1 would run past the end.
        for (Entity* e : game->all(kindOf<Obj_TeleporterW0>(), true))
            out.push_back(static_cast<Obj_TeleporterW0*>(e));
        return out;
    }
    // The index of the teleporter the player stands on, or -1.
    int playerOn() {
        std::vector<Obj_TeleporterW0*> all = teleporters();
        // Exact comparison works because an arrival puts the player on the teleporter's own
        // coordinates and the ledge holds it there. No player at all also gives -1.
        for (size_t i = 0; i < all.size(); ++i)
            if (player() && player()->x == all[i]->x && player()->y == all[i]->y) return (int)i;
        return -1;
    }
    void playerAt(const Entity& t) { game->create<oPlayer>(t.x, t.y); }
};

struct FarthestCase {
    const char* name;
    std::vector<std::pair<double, double>> at;
    // Indices into at, which the tests take to be the order of placing as well.
    int from, to;
};

class FarthestTest : public TeleporterTest, public ::testing::WithParamInterface<FarthestCase> {};

TEST_P(FarthestTest, SendsThePlayerToTheFarthestTeleporter) {
    const FarthestCase& c = GetParam();
    for (auto [x, y] : c.at) placeTeleporter(x, y);
    enter();
    playerAt(*teleporters()[(size_t)c.from]);
    step();
    EXPECT_EQ(playerOn(), c.to);
    for (Obj_TeleporterW0* t : teleporters()) EXPECT_EQ(t->canTP, 0) << "every teleporter rests";
}

// Three teleporters: from the first the second is farthest (900 against
// 854), from the second the third (1000 against 900), from the third the
// second (1000 against 854).
const std::vector<std::pair<double, double>> kThree = {{100, 100}, {1000, 100}, {400, 900}};

// With two teleporters the only partner is also the nearest. The cases with three tell the
// difference, since the nearest one is never the expected one: from the first it would be the
// third, from the others the first.
INSTANTIATE_TEST_SUITE_P(Rooms, FarthestTest,
                         ::testing::Values(FarthestCase{"two_there", {{100, 100}, {1500, 600}}, 0, 1},
                                           FarthestCase{"two_back", {{100, 100}, {1500, 600}}, 1, 0},
                                           FarthestCase{"three_from_first", kThree, 0, 1},
                                           FarthestCase{"three_from_second", kThree, 1, 2},
                                           FarthestCase{"three_from_third", kThree, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeleporterTest, ArrivalStaysForSeventeenFramesThenBothWorkAgain) {
    placeTeleporter(100, 100);
    placeTeleporter(1500, 100);
    enter();
    playerAt(*teleporters()[0]);
    step();
    ASSERT_EQ(playerOn(), 1);
    // The jump is step 1 and this loop takes steps 2 to 17, checking before each that both still
    // rest. After step 17 canTP is 1 again, and step 18 sends the player back.
    for (int frame = 1; frame < 17; ++frame) {
        for (Obj_TeleporterW0* t : teleporters()) ASSERT_EQ(t->canTP, 0) << "frame " << frame;
        step();
        ASSERT_EQ(playerOn(), 1) << "not sent back at frame " << frame;
    }
    for (Obj_TeleporterW0* t : teleporters()) {
        EXPECT_EQ(t->canTP, 1);
        EXPECT_EQ(t->timer(0), -1);
    }
    step();
    EXPECT_EQ(playerOn(), 0) << "standing on it sends the player on again";
}

TEST_F(TeleporterTest, AnAsleepPartnerIsFoundAndWoken) {
    placeTeleporter(100, 100);
    placeTeleporter(1500, 100);
    enter();
    game->suspend(teleporters()[1]);
    playerAt(*teleporters()[0]);
    step();
    EXPECT_EQ(playerOn(), 1);
    EXPECT_FALSE(teleporters()[1]->suspended());
}

// The ground around a partner far outside the view sleeps until the view
// gets there; the player who arrives must find it awake.
TEST_F(TeleporterTest, APartnerFarAwayIsSafeGround) {
    room = openRoom("Room_LongTeleport", 6000, kScreenHeight);
    // A view much narrower than the 6000 pixel room leaves the far teleporter and its floor
    // outside, which is the situation under test.
    room.viewWidth = kScreenWidth;
    room.viewHeight = kScreenHeight;
    room.viewFollow = "oCamera";
    floorOfBlocks(room, 640);
    place("Obj_TeleporterW0", 200, 640 - 16);
    place("Obj_TeleporterW0", 5600, 640 - 16);
    enter();
    game->create<oPlayer>(100, 640 - 16);
    game->input.keyDown(key::D);  // runs onto the teleporter
    // Running covers at most about 6 pixels a frame, so 60 frames from x = 100 cannot reach 5000
    // on foot. Passing it means a teleport, and the frame limit ends the loop if none happens.
    for (int frame = 0; frame < 60 && player() && player()->x < 5000; ++frame) step();
    ASSERT_NE(player(), nullptr);
    ASSERT_GE(player()->x, 5600) << "sent across";
    step(10);
    ASSERT_NE(player(), nullptr) << "killed on arrival";
    EXPECT_GT(player()->x, 5600) << "and runs on";
    // Feet still on the floor's top show that the ground at the far end carried the player.
    EXPECT_EQ(player()->bbox().bottom, 640);
}

TEST_F(TeleporterTest, ALoneTeleporterMovesNobody) {
    placeTeleporter(300, 300);
    enter();
    playerAt(*teleporters()[0]);
    step(30);
    EXPECT_EQ(playerOn(), 0);
    // Without a partner no rest starts either, so canTP is still 1 after 30 frames on the spot.
    EXPECT_EQ(teleporters()[0]->canTP, 1);
}

TEST_F(TeleporterTest, TheScarfIsCutAcrossTheJump) {
    placeTeleporter(100, 100);
    placeTeleporter(1500, 100);
    enter();
    playerAt(*teleporters()[0]);
    // Without a scarf the search for a break below would say nothing about the jump.
    ASSERT_TRUE(player()->HasScarf) << "Tobo wears one";
    step(2);
    ASSERT_EQ(playerOn(), 1);
    bool cut = false;
    for (const auto& point : player()->trail.points) cut = cut || isTrailBreak(point);
    EXPECT_TRUE(cut);
}

// ---------------------------------------------------------------- art and sounds

TEST_F(PickupTest, PickupsHaveTheirPicturesAndShortSounds) {
    struct Picture {
        const char* name;
        int minFrames;
    } pictures[] = {{"Spr_Coin", 4}, {"Spr_Chest", 1}, {"Spr_TeleporterW0", 2}, {"Spr_Door", 2}};
    for (const Picture& p : pictures) {
        SpriteId id = game->assets.findSprite(p.name);
        ASSERT_NE(id, kNoSprite) << p.name;
        // A valid id is not enough, the entry must not be marked as a placeholder either.
        EXPECT_FALSE(game->assets.info(id).placeholder) << p.name;
        EXPECT_GE(game->assets.info(id).frames, p.minFrames) << p.name;
    }
    for (const char* name : {"S_Coin", "S_Chest", "S_Door"}) {
        const SoundInfo* s = game->assets.sound(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->music) << name;
        EXPECT_GT(s->seconds, 0) << name;
        EXPECT_LE(s->seconds, 1) << name << " is short";
    }
}

}  // namespace
}  // namespace bh
