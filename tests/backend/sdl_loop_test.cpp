/*
 * Drives the platform's event handling from end to end: a test puts events into SDL's own queue,
 * pumpEvents drains them into game->input, and the test reads the input state back. Nothing
 * changes in the game between a push and the next pump, so the order of pushes and pumps is part
 * of each input test. The fixture owns both the off-screen platform and the world that holds the
 * game, and the world uses the platform's backends. The controller tests add a virtual device on
 * top of that, whose state also arrives through pumpEvents.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "sdl_test_support.h"
#include "tests/support/test_world.h"

namespace bh::test {
namespace {

// An off-screen platform and a game fed by it, with no display at all.
class LoopTest : public ::testing::Test {
protected:
    // The platform comes first because the world is handed pointers to its drawing, sound and
    // system parts before it makes the game.
    void SetUp() override {
        std::string error;
        platform = SdlPlatform::openOffscreen(64, 48, error);
        ASSERT_TRUE(platform) << error;
        GameOptions options;
        options.dataDir = fixture("");
        options.headless = true;
        world.useBackends(&platform->draw(), &platform->audio(), &platform->system());
        DiagCapture quiet;  // a data folder without assets says so
        world.make(options);
    }
    // The reverse of SetUp: the game ends while the backends it was given still exist.
    void TearDown() override {
        world.end();
        platform.reset();
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. The
    // assertion leaves this helper, not the calling test.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Sharing its name with the key namespace is harmless: in key::Space the lookup before the
    // colons ignores functions.
    static SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        e.key.repeat = Uint8(repeat);
        return e;
    }
    // SDL_Event is a union, so the member that is filled in has to match the type. Anything but
    // motion is taken as a left button event.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
        return e;
    }

    std::unique_ptr<SdlPlatform> platform;
    TestWorld world;
    // Bound to the world's pointer itself, so it shows the game that SetUp makes later. It must
    // stay declared after world.
    std::unique_ptr<Game>& game = world.game;
};

TEST_F(LoopTest, ClosingTheWindowEndsTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit is queued beforehand, as the test cannot push anything once run has control.
    EXPECT_EQ(platform->run(*game), 0);
    EXPECT_FALSE(game->running());
}

TEST_F(LoopTest, KeysHeldAndReleasedWithoutRepeats) {
    push(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    push(key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE));
    push(key(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE));
    push(key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 1));  // a late repeat
    // One pump takes in all four events. Space went down and up within it, so it counts as
    // released and not held, and the repeat must not press it again.
    platform->pumpEvents(*game);
    EXPECT_TRUE(game->input.held('A'));
    EXPECT_TRUE(game->input.pressed('A'));
    EXPECT_FALSE(game->input.held(key::Space));
    EXPECT_TRUE(game->input.released(key::Space));
}

TEST_F(LoopTest, TypedTextReachesTheGame) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text is UTF-8: one letter of one byte and one of two, which must arrive unchanged.
    std::strcpy(e.text.text, "h\xc3\xa9");
    push(e);
    platform->pumpEvents(*game);
    EXPECT_EQ(game->input.typedText(), "h\xc3\xa9");
}

TEST_F(LoopTest, MouseIsReportedInOverlayUnits) {
    // The 64 x 48 screen shows the 1280 x 720 overlay: pixel (16, 12) is (320, 180).
    push(mouse(SDL_MOUSEMOTION, 16, 12));
    push(mouse(SDL_MOUSEBUTTONDOWN, 16, 12));
    platform->pumpEvents(*game);
    // Each axis has its own scale: 1280 / 64 = 20 across and 720 / 48 = 15 down, so 16 becomes 320
    // and 12 becomes 180.
    EXPECT_DOUBLE_EQ(game->input.mouseScreenX(), 320);
    EXPECT_DOUBLE_EQ(game->input.mouseScreenY(), 180);
    EXPECT_TRUE(game->input.mouseHeld(MouseButton::Left));
    push(mouse(SDL_MOUSEBUTTONUP, 16, 12));
    platform->pumpEvents(*game);
    EXPECT_FALSE(game->input.mouseHeld(MouseButton::Left));
}

TEST_F(LoopTest, FingersHoldTheLeftButtonWhereTheyTouch) {
    push(finger(SDL_FINGERDOWN, 0.5f, 0.25f, 1));
    push(finger(SDL_FINGERDOWN, 0.75f, 0.5f, 2));
    push(finger(SDL_FINGERUP, 0.5f, 0.25f, 1));
    platform->pumpEvents(*game);
    EXPECT_TRUE(game->input.mouseHeld(MouseButton::Left)) << "one finger is still down";
    // The position is that of the finger just lifted, not of the one still down: 0.5 * 1280 = 640
    // and 0.25 * 720 = 180.
    EXPECT_DOUBLE_EQ(game->input.mouseScreenX(), 640);
    EXPECT_DOUBLE_EQ(game->input.mouseScreenY(), 180);
    push(finger(SDL_FINGERUP, 0.75f, 0.5f, 2));
    platform->pumpEvents(*game);
    EXPECT_FALSE(game->input.mouseHeld(MouseButton::Left));
    // The last lift moves the pointer too: 0.75 * 1280 = 960.
    EXPECT_DOUBLE_EQ(game->input.mouseScreenX(), 960);
}

TEST_F(LoopTest, LostRenderTargetsAreNoticed) {
    const int target = platform->draw().createTarget(4, 4);
    SDL_Event e{};
    // SDL sends this when the contents of render targets are lost. The old id must then stop
    // existing, so that its holder can tell it has to draw the target again.
    e.type = SDL_RENDER_TARGETS_RESET;
    push(e);
    platform->pumpEvents(*game);
    EXPECT_FALSE(platform->draw().targetExists(target));
}

TEST(OffscreenSoundTest, SilentUnlessAskedFor) {
    std::string error;
    {
        DiagCapture capture;
        auto silent = SdlPlatform::openOffscreen(8, 8, error);
        ASSERT_TRUE(silent) << error;
        EXPECT_FALSE(silent->audio().hasDevice());
        // The message reads the first line only when the check fails, and then there is one.
        EXPECT_TRUE(capture.lines().empty())
            << "silent on purpose, nothing to say: " << capture.lines()[0].text;
    }

    // Set before the platform opens, because SDL reads the driver name when its audio starts.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto loud = SdlPlatform::openOffscreen(8, 8, error, true);
    ASSERT_TRUE(loud) << error;
    EXPECT_TRUE(loud->audio().hasDevice());
}

TEST_F(LoopTest, OffscreenSystemNeverWaitsForAPerson) {
    SystemBackend& system = platform->system();
    // The default comes straight back as the answer, since nobody is there to type.
    EXPECT_EQ(system.textPrompt("Name?", "Tobo"), "Tobo");
    {
        DiagCapture capture;
        system.messageBox("Internet connection lost");
        EXPECT_TRUE(capture.saw("Internet connection lost"));
    }
    system.setClipboard("copied");
    EXPECT_EQ(system.clipboard(), "copied");
    system.vibrate(0, 1, 1);  // no pad: nothing happens
    system.setFullScreen(true);
}

// A pad made by SDL itself (a virtual game controller), plugged in and out.
class PadTest : public LoopTest {
protected:
    // A skip here still runs TearDown, so the members keep their empty values until there is
    // something to release.
    void SetUp() override {
        LoopTest::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no game controller support: " << SDL_GetError();
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                     SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) GTEST_SKIP() << "no virtual pads: " << SDL_GetError();
        virtualPad = SDL_JoystickOpen(device);
        ASSERT_TRUE(virtualPad) << SDL_GetError();
        // The local variable hides the member of the same name, hence this->.
        this->device = device;
    }
    // The joystick is closed before its device is detached, and both happen before the platform
    // goes away.
    void TearDown() override {
        if (virtualPad) SDL_JoystickClose(virtualPad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        LoopTest::TearDown();
    }
    SDL_Joystick* virtualPad = nullptr;
    int device = -1;
};

TEST_F(PadTest, FirstPadIsPadZeroWithItsButtons) {
    platform->pumpEvents(*game);
    ASSERT_TRUE(game->input.padIsConnected(0));
    EXPECT_FALSE(game->input.padIsConnected(1));

    // SDL applies the state of a virtual pad at its next joystick update, so the change shows only
    // after the pump below.
    SDL_JoystickSetVirtualButton(virtualPad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(virtualPad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    platform->pumpEvents(*game);
    EXPECT_TRUE(game->input.padHeld(0, PadButton::A)) << "face button 1";
    EXPECT_TRUE(game->input.padHeld(0, PadButton::DpRight));

    SDL_JoystickSetVirtualButton(virtualPad, SDL_CONTROLLER_BUTTON_A, 0);
    // The lowest value of the axis is the stick pushed fully left, which must read as the left
    // direction button.
    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    platform->pumpEvents(*game);
    EXPECT_FALSE(game->input.padHeld(0, PadButton::A));
    EXPECT_TRUE(game->input.padHeld(0, PadButton::DpLeft)) << "the stick steers too";

    SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    platform->pumpEvents(*game);
    EXPECT_FALSE(game->input.padHeld(0, PadButton::DpLeft));

    platform->system().vibrate(0, 0.5, 1);  // a pad without motors takes it quietly
    platform->system().vibrate(3, 1, 1);    // no such pad

    SDL_JoystickClose(virtualPad);
    // Cleared, as is device below, so that TearDown does not close or detach a second time.
    virtualPad = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    platform->pumpEvents(*game);
    EXPECT_FALSE(game->input.padIsConnected(0)) << "unplugged";
}

}  // namespace
}  // namespace bh::test
