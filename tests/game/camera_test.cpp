// The camera: its dead zone around the player, the view placement at a
// player's creation, the shake (upright and turned) with the pad's
// vibration, and the camera-turn zone.
#include "game/core/oCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/core/Obj_CameraTurn.h"
#include "game/core/oPlayer.h"
#include "scenario.h"

namespace bh {
namespace {

// A player that stands where the test puts it: the camera only looks at
// where the player is, not at how it got there. Like every player, it has
// the camera follow it at the end of its end update.
struct tCameraTestPlayer : oPlayer {
    void onCreate() override {}
    void onBeginUpdate() override {}
    void onTimer(int) override {}
    void onUpdate() override {}
    void onEndUpdate() override {
        if (oCamera* camera = game().first<oCamera>()) camera->follow(*this);
    }
    void onCollision(Entity&) override {}
    void onDraw(Draw&) override {}
};
BH_KIND(tCameraTestPlayer, oPlayer, "sPlayerIdle_Tobo", 0, false);

class CameraTest : public ScenarioTest {
protected:
    void startIn(int width, int height, OsKind os = OsKind::Desktop) {
        game.reset();  // the game before ends before its vibrations are forgotten
        system.lastVibration.clear();
        makeGame(os);
        enter(openRoom("Room_CameraTest", width, height));
    }
    // A player appears, as it does at the respawn marker.
    tCameraTestPlayer& spawnPlayer(double x, double y) {
        auto* p = game->create<tCameraTestPlayer>(x, y);
        placeCameraForPlayer(*p);
        return *p;
    }
    oCamera& camera() { return *game->first<oCamera>(); }
};

TEST_F(CameraTest, MovesOnlyWhenThePlayerLeavesTheBoxAndOnlyAsFarAsNeeded) {
    startIn(4000, 2000);
    tCameraTestPlayer& player = spawnPlayer(1000, 1000);
    // Spr_Camera is 96 x 96: the box reaches 40 pixels each way.
    struct Move {
        double playerX, playerY, cameraX, cameraY;
    } moves[] = {
        {1030, 1000, 1000, 1000}, {1040, 1000, 1000, 1000}, {1100, 1000, 1060, 1000},
        {1080, 1000, 1060, 1000}, {1000, 1000, 1040, 1000}, {1040, 950, 1040, 990},
        {1040, 1100, 1040, 1060}, {700, 1300, 740, 1260},
    };
    for (const Move& m : moves) {
        player.x = m.playerX;
        player.y = m.playerY;
        game->step();
        EXPECT_EQ(camera().x, m.cameraX) << "player at " << m.playerX << ", " << m.playerY;
        EXPECT_EQ(camera().y, m.cameraY) << "player at " << m.playerX << ", " << m.playerY;
    }
    player.destroy();  // dead: the camera waits where it is
    game->step();
    EXPECT_EQ(camera().x, 740);
    EXPECT_EQ(camera().y, 1260);
}

// A real player running right, before and after a restart: the camera's box
// (40 pixels each way) always holds the player's position of the same
// frame, also when the respawned player is younger than the camera.
TEST_F(CameraTest, FollowsThePlayerOfTheSameFrameInEveryLife) {
    makeGame();
    RoomData r = openRoom("Room_CameraTest", 6000, 1000);
    floorOfBlocks(r, 608);
    r.objects.push_back(placed("Obj_Respawn", 100, 592));
    enter(r);
    game->input.keyDown(key::D);
    auto runAndCheck = [&](int frames, const char* life) {
        for (int f = 0; f < frames; ++f) {
            game->step();
            oPlayer* p = game->first<oPlayer>();
            if (!p) continue;
            EXPECT_LE(std::abs(camera().x - p->x), 40) << life << " life, frame " << game->frameNumber();
        }
    };
    runAndCheck(60, "first");
    game->input.keyDown(key::R);
    game->step();
    game->input.keyUp(key::R);
    runAndCheck(100, "second");
    ASSERT_NE(game->first<oPlayer>(), nullptr);
    EXPECT_GT(game->first<oPlayer>()->id, camera().id) << "the respawned player is younger than the camera";
}

TEST_F(CameraTest, PlayerCreationPutsTheViewOnThePlayerInsideTheRoom) {
    struct Case {
        int roomW, roomH;
        double playerX, playerY, viewX, viewY;
    } cases[] = {
        {4000, 2000, 100, 100, 0, 0},
        {4000, 2000, 2000, 1000, 1360, 624},  // y: half the port and 16 more above
        {4000, 2000, 3950, 1990, 2720, 1280},
        {800, 600, 700, 500, 0, 0},  // a room smaller than the port
    };
    for (const Case& c : cases) {
        startIn(c.roomW, c.roomH);
        game->room().view.portW = kScreenWidth;
        game->room().view.portH = kScreenHeight;
        spawnPlayer(c.playerX, c.playerY);
        EXPECT_EQ(game->room().view.x, c.viewX) << c.playerX << ", " << c.playerY;
        EXPECT_EQ(game->room().view.y, c.viewY) << c.playerX << ", " << c.playerY;
    }
}

TEST_F(CameraTest, EveryRespawnReusesTheOneCamera) {
    startIn(4000, 2000);
    spawnPlayer(500, 500).destroy();
    game->suspend(&camera());  // the pause menu suspends everything
    spawnPlayer(2500, 900);
    EXPECT_EQ(game->all(kindOf<oCamera>(), true).size(), 1u);
    EXPECT_EQ(game->room().view.x, 2500 - 640);
}

TEST_F(CameraTest, ShakeWobblesAroundTheRestingAngleAndVibratesThePad) {
    struct Case {
        OsKind os;
        bool turned;
        double rest;
        bool vibrates;
    } cases[] = {
        {OsKind::Desktop, false, 0, true},
        {OsKind::Desktop, true, 180, true},
        {OsKind::Android, true, 180, false},
    };
    for (const Case& c : cases) {
        startIn(4000, 2000, c.os);
        game->input.padConnected(0, true);
        spawnPlayer(1000, 1000);
        camera().Turned = c.turned;
        game->step();
        EXPECT_EQ(game->room().view.angle, c.rest);

        shakeCamera(*game);
        std::set<double> angles;
        for (int frame = 1; frame <= 7; ++frame) {
            game->step();
            double a = game->room().view.angle;
            angles.insert(a);
            EXPECT_GE(a, c.rest - 1) << "frame " << frame;
            EXPECT_LE(a, c.rest + 1) << "frame " << frame;
            if (c.vibrates) {
                EXPECT_EQ(system.lastVibration[0], 0.5) << "frame " << frame;
            }
        }
        EXPECT_GT(angles.size(), 1u) << "the picture wobbles";
        game->step();  // the eighth frame ends the shake
        EXPECT_EQ(camera().screenShake, 0);
        EXPECT_EQ(game->room().view.angle, c.rest);
        if (c.vibrates) {
            EXPECT_EQ(system.lastVibration[0], 0);
        } else {
            EXPECT_TRUE(system.lastVibration.empty());
        }
    }
}

TEST_F(CameraTest, TurnZoneLeavesThePictureUpsideDown) {
    startIn(4000, 2000);
    game->create<Obj_CameraTurn>(1000, 1000);  // 32 x 32 from its corner
    tCameraTestPlayer& player = spawnPlayer(900, 1016);
    game->step();
    EXPECT_EQ(game->room().view.angle, 0);

    player.x = 1016;
    game->step();
    EXPECT_EQ(camera().Turned, 1);
    EXPECT_EQ(game->room().view.angle, 180);

    player.x = 1300;
    for (int i = 0; i < 30; ++i) game->step();
    EXPECT_EQ(game->room().view.angle, 180);
}

TEST_F(CameraTest, TurnZoneWithoutACameraDoesNothing) {
    startIn(4000, 2000);
    game->create<Obj_CameraTurn>(1000, 1000);
    game->create<tCameraTestPlayer>(1016, 1016);  // no camera made
    game->step();
    EXPECT_FALSE(game->exists(kindOf<oCamera>()));
    EXPECT_EQ(game->room().view.angle, 0);
}

}  // namespace
}  // namespace bh
