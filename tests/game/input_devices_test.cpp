// Game pad and on-screen keys become the keyboard keys the players read,
// driven through the level controller frame by frame.
#include "game/core/gamepad.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenario.h"

namespace bh {
namespace {

// Counts the key edges that a player would see.
struct tKeyEdgeCounter : Entity {
    // A key with no edge yet reads as 0, because operator[] adds a missing entry with that value.
    std::map<int, int> presses, releases;
    void onCreate() override { listenKeys(); }
    void onKeyPressed(int code) override { ++presses[code]; }
    void onKeyReleased(int code) override { ++releases[code]; }
};
BH_ROOT_KIND(tKeyEdgeCounter, "", 0, false);

class InputDevicesTest : public ScenarioTest {
protected:
    // Builds a new game on each call, so a test that loops over cases starts each one with a new
    // counter at zero. It has to run before counter is used, and a counter pointer from an earlier
    // call must not be kept.
    void startLevel(OsKind os = OsKind::Desktop) {
        makeGame(os);
        enter(controllerRoom("Room_C1_Lvl1", 2000, 1000));
        // A fatal assertion inside enter() only leaves enter() itself, so without this check the
        // counter would be created in a level that failed to start.
        if (HasFatalFailure()) return;
        counter = game->create<tKeyEdgeCounter>(0, 0);
    }
    void pad(PadButton b, bool down) { game->input.padButton(0, b, down); }
    bool held(int code) { return game->input.held(code); }

    tKeyEdgeCounter* counter = nullptr;

    // The player's trace over a short run with one jump, pressed at frame 60
    // and let go at frame 66, on the keyboard or on pad 0.
    std::string jumpTrace(bool onPad) {
        makeGame();
        RoomData r = controllerRoom("Room_C1_Lvl1", 2000, 1000);
        floorOfBlocks(r, 608);
        r.objects.push_back(placed("Obj_Respawn", 100, 592));
        enter(r);
        if (onPad) game->input.padConnected(0, true);
        std::ostringstream trace;
        // The stream is passed by address and lives only in this function, so the frames to be
        // traced must be stepped before it returns.
        game->setTrace({&trace, {"oPlayer"}, false});
        auto jumpKey = [&](bool down) {
            if (onPad) pad(PadButton::A, down);
            else if (down) game->input.keyDown(key::Space);
            else game->input.keyUp(key::Space);
        };
        // Input is given before the step of its frame, so jump is down for the six steps 60 to 65,
        // and 54 more steps follow the release.
        for (int f = 0; f < 120; ++f) {
            if (f == 60) jumpKey(true);
            if (f == 66) jumpKey(false);
            step();
        }
        // The player's part of every frame (the music started only once).
        std::string entities;
        // The trace has one JSON object per line. Keeping only "entities" lets the two runs be
        // compared as plain strings even if other fields differ.
        std::istringstream lines(trace.str());
        for (std::string line; std::getline(lines, line);)
            entities += nlohmann::json::parse(line)["entities"].dump() + "\n";
        return entities;
    }
};

TEST_F(InputDevicesTest, APadJumpIsTheSameJumpAsOnTheKeyboard) {
    std::string keyboard = jumpTrace(false);
    std::string pad = jumpTrace(true);
    // Two runs without any jump would be equal too, so this proves that there is a jump to
    // compare. The text has no space after the colon because dump() writes compact JSON.
    ASSERT_NE(keyboard.find("\"state\":12"), std::string::npos) << "the player jumped";
    EXPECT_EQ(pad, keyboard);
}

TEST_F(InputDevicesTest, EachPadJumpIsOneSpacePress) {
    startLevel();
    game->input.padConnected(0, true);
    for (int jump = 1; jump <= 3; ++jump) {
        pad(PadButton::A, true);
        step(20);  // held for a while
        pad(PadButton::A, false);
        step(5);
        // The counter is not reset between rounds, so the totals equal the round number: a button
        // held for 20 frames must not add a press of its own.
        EXPECT_EQ(counter->presses[key::Space], jump);
        EXPECT_EQ(counter->releases[key::Space], jump);
        EXPECT_FALSE(held(key::Space));
    }
}

TEST_F(InputDevicesTest, TapBetweenTwoFramesStillJumpsAndLetsGo) {
    startLevel();
    game->input.padConnected(0, true);
    // Both edges arrive before a frame runs, so the button is already up at the next step. Looking
    // only at its current state would miss the jump.
    pad(PadButton::A, true);
    pad(PadButton::A, false);
    step(3);
    EXPECT_EQ(counter->presses[key::Space], 1);
    EXPECT_EQ(counter->releases[key::Space], 1);
    EXPECT_FALSE(held(key::Space));
}

TEST_F(InputDevicesTest, PadDirectionHoldsItsKeyUntilReleased) {
    struct Case {
        PadButton button;
        int key;
    } cases[] = {{PadButton::DpLeft, key::A}, {PadButton::DpRight, key::D}};
    for (const Case& c : cases) {
        startLevel();
        game->input.padConnected(0, true);
        pad(c.button, true);
        for (int frame = 0; frame < 30; ++frame) {
            game->step();
            ASSERT_TRUE(held(c.key)) << "frame " << frame;
        }
        EXPECT_EQ(counter->presses[c.key], 1);
        pad(c.button, false);
        game->step();
        // The held state is checked one step after the release but the counted edge after two,
        // which lets the edge reach the counter a frame later.
        EXPECT_FALSE(held(c.key)) << "released in the same frame";
        game->step();
        EXPECT_EQ(counter->releases[c.key], 1);
    }
}

TEST_F(InputDevicesTest, NewPlayerFindsAPadDirectionReleased) {
    startLevel();
    game->input.padConnected(0, true);
    pad(PadButton::DpRight, true);
    step(10);
    ASSERT_TRUE(held(key::D));

    Scr_GamePad_Initalize(*game);  // what a player's creation does
    EXPECT_FALSE(held(key::D));
    game->step();
    EXPECT_TRUE(held(key::D)) << "held again from the next simulated press";
    game->step();
    // The first press came from the pad button and the second from the step after the reset,
    // though the button itself never moved.
    EXPECT_EQ(counter->presses[key::D], 2);
}

TEST_F(InputDevicesTest, PadPluggedInAndOutDuringPlay) {
    startLevel();
    step(10);
    game->input.padConnected(0, true);
    pad(PadButton::DpLeft, true);
    game->step();
    EXPECT_TRUE(held(key::A));

    // No button release is sent, so the disconnection alone has to let the key go. The five
    // further frames check that it is not pressed again.
    game->input.padConnected(0, false);  // pulled out with the direction held
    game->step();
    EXPECT_FALSE(held(key::A));
    step(5);
    EXPECT_FALSE(held(key::A));

    game->input.padConnected(0, true);
    pad(PadButton::DpRight, true);
    game->step();
    EXPECT_TRUE(held(key::D));
}

TEST_F(InputDevicesTest, PullingThePadOutLeavesKeyboardKeysAlone) {
    startLevel();
    game->input.padConnected(0, true);
    // This is the same key that the pad's left direction holds, so unplugging may release only
    // what the pad itself pressed.
    game->input.keyDown(key::A);  // steering with the keyboard
    step(3);
    game->input.padConnected(0, false);
    step(3);
    EXPECT_TRUE(held(key::A));
}

TEST_F(InputDevicesTest, AndroidIgnoresThePad) {
    startLevel(OsKind::Android);
    game->input.padConnected(0, true);
    pad(PadButton::DpLeft, true);
    pad(PadButton::A, true);
    step(5);
    EXPECT_FALSE(held(key::A));
    EXPECT_FALSE(held(key::Space));
}

TEST_F(InputDevicesTest, OnScreenKeysAreRegisteredOnceOnAndroidOnly) {
    struct Case {
        OsKind os;
        size_t keys;
    } cases[] = {{OsKind::Android, 3}, {OsKind::Desktop, 0}};
    for (const Case& c : cases) {
        startLevel(c.os);
        // A long run, so that keys registered anew in later frames would show in the count.
        step(200);
        EXPECT_EQ(game->input.virtualKeyCount(), c.keys);
        const Globals& g = globals(*game);
        // The set merges equal handles: three different ones on Android give 3, while on desktop
        // all three fields share one value, which gives 1 and must not name an existing key.
        std::set<int> handles{g.LeftKey, g.RightKey, g.JumpKey};
        EXPECT_EQ(handles.size(), c.keys ? 3u : 1u);
        for (int h : handles) EXPECT_EQ(game->input.virtualKeyExists(h), c.keys > 0);
    }
}

TEST_F(InputDevicesTest, TouchInsideAnOnScreenKeyHoldsItsKey) {
    // The two points for A lie 130 by 135 pixels apart and those for Space 135 by 140, so a key
    // that covers too small an area fails.
    struct Case {
        double x, y;
        int key;
    } cases[] = {
        {60, 565, key::A},       {190, 700, key::A},      {260, 630, key::D},
        {1130, 560, key::Space}, {1265, 700, key::Space},
    };
    for (const Case& c : cases) {
        startLevel(OsKind::Android);
        step(2);
        // The position is set before the button goes down, so the touch begins at the tested point
        // and not where the pointer was before.
        game->input.mouseScreen(c.x, c.y);
        game->input.mouseButton(MouseButton::Left, true);
        step(10);
        EXPECT_TRUE(held(c.key)) << c.x << ", " << c.y;
        EXPECT_EQ(counter->presses[c.key], 1) << c.x << ", " << c.y;
        game->input.mouseButton(MouseButton::Left, false);
        game->step();
        EXPECT_FALSE(held(c.key)) << c.x << ", " << c.y;
    }
}

TEST_F(InputDevicesTest, TouchOutsideTheKeysHoldsNothing) {
    startLevel(OsKind::Android);
    step(2);
    // This point lies between the tested points of D (x 260) and Space (x 1130), and its y of 300
    // is well short of their 560 and more.
    game->input.mouseScreen(640, 300);
    game->input.mouseButton(MouseButton::Left, true);
    step(3);
    for (int code : {key::A, key::D, key::Space}) EXPECT_FALSE(held(code)) << code;
}

}  // namespace
}  // namespace bh
