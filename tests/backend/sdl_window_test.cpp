// The window path (screen canvas, letterboxed present, the drawn text
// prompt) on SDL's dummy video driver, so no display is needed.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "sdl_test_support.h"
#include "tests/support/test_world.h"

namespace bh::test {
namespace {

// Opens a real SDL window for each test. A game is made only by the tests that need one, as the
// prompt and the drawing work without it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        {
            DiagCapture quiet;  // "drawing in software" on the dummy driver
            platform = SdlPlatform::openWindow("Brinkhop", false, error);
        }
        // Where even the dummy window cannot be opened the tests are skipped, not failed.
        if (!platform) GTEST_SKIP() << "no dummy window: " << error;
        // Opening a window queues events of its own. Dropping them leaves each test with just the
        // events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        world.end();
        platform.reset();
    }
    // Call it at most once per test and after SetUp, as the world takes pointers into the open
    // platform.
    Game& makeGame() {
        GameOptions options;
        options.dataDir = fixture("");
        world.useBackends(&platform->draw(), &platform->audio(), &platform->system());
        DiagCapture quiet;  // a data folder without assets says so
        return world.make(options);
    }
    static void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
    // The text is copied into the fixed array inside the event, so it has to be short enough to
    // fit with its terminating zero.
    static void pushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strcpy(e.text.text, text);
        SDL_PushEvent(&e);
    }
    // Members are built before SetUp runs and destroyed in reverse order, so the dummy drivers are
    // in force before the window opens and until the platform is gone.
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"}, sound{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlPlatform> platform;
    TestWorld world;
};

TEST_F(WindowTest, FramesAreKeptOnTheScreenCanvas) {
    SdlDraw& draw = platform->draw();
    EXPECT_EQ(draw.screenWidth(), SdlPlatform::kScreenW);
    draw.beginFrame({10, 20, 30});
    draw.rect(0, 0, 100, 100, {255, 0, 0}, 1, false);  // the default space is the screen
    draw.endFrame();
    FramePixels frame;
    ASSERT_TRUE(draw.readFrame(frame));
    EXPECT_TRUE(colorNear(frame.at(50, 50), {255, 0, 0}, 0));
    // The middle of the screen lies outside the 100 pixel square and keeps the clear colour.
    EXPECT_TRUE(colorNear(frame.at(640, 360), {10, 20, 30}, 0));
}

TEST_F(WindowTest, PromptEditsTheDefaultAndEnterAccepts) {
    // One backspace for each letter of "Tobo". All keys are queued beforehand because textPrompt
    // returns only once it has been answered.
    for (int i = 0; i < 4; ++i) pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    pushText("Rask");
    pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(platform->system().textPrompt("Your name", "Tobo"), "Rask");
}

TEST_F(WindowTest, PromptCancelledByEscapeGivesTheDefault) {
    pushText("xyz");
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    // What was typed before Escape is thrown away, not added to the default.
    EXPECT_EQ(platform->system().textPrompt("Your name", "Tobo"), "Tobo");
}

TEST_F(WindowTest, GameSeesNoReleaseOfThePromptsKeysButOfKeysHeldBefore) {
    Game& g = makeGame();
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    platform->pumpEvents(g);
    ASSERT_TRUE(g.input.held('A'));

    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);  // let go while the prompt is up
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    // The prompt takes both queued events. The release of A must still reach the game, which saw
    // it pressed, or the key would stay held for good. Escape was pressed inside the prompt, so
    // its later release means nothing to the game.
    platform->system().textPrompt("Your name", "Tobo");
    pushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);  // the cancelling key comes up
    platform->pumpEvents(g);
    EXPECT_FALSE(g.input.held('A'));
    EXPECT_TRUE(g.input.released('A'));
    EXPECT_FALSE(g.input.released(key::Escape)) << "Escape closed the prompt, it does not pause";
}

// A window taller than the screen's shape: bars of 152 pixels above and below.
TEST_F(WindowTest, TallWindowShowsThePictureBetweenBars) {
    SDL_Window* window = platform->nativeWindow();
    SDL_SetWindowSize(window, kTallWindowW, kTallWindowH);
    Game& g = makeGame();
    // Lets the platform take in the events of the resize before anything is drawn.
    platform->pumpEvents(g);

    SdlDraw& draw = platform->draw();
    draw.beginFrame({200, 0, 0});
    draw.endFrame();
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    // With no target set, reads come from the window itself, bars included, and not from the
    // screen canvas.
    SDL_SetRenderTarget(renderer, nullptr);
    // Reads a single pixel. RGBA32 fixes the byte order as red, green, blue, alpha on every
    // machine, and the row length is 4 bytes.
    auto pixelAt = [&](int x, int y) {
        Uint8 rgba[4] = {};
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return Color{rgba[0], rgba[1], rgba[2]};
    };
    // The picture covers rows 152 to 871, so 100 and 1000 fall on the bars and 512 in its middle.
    EXPECT_TRUE(colorNear(pixelAt(640, 100), kBlack, 0)) << "top bar";
    EXPECT_TRUE(colorNear(pixelAt(640, 512), {200, 0, 0}, 0)) << "the picture";
    EXPECT_TRUE(colorNear(pixelAt(640, 1000), kBlack, 0)) << "bottom bar";

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 640, e.motion.y = 152 + 360;
    SDL_PushEvent(&e);
    platform->pumpEvents(g);
    EXPECT_DOUBLE_EQ(g.input.mouseScreenX(), 640);
    EXPECT_DOUBLE_EQ(g.input.mouseScreenY(), 360);
    // The scale is 1 here, so this point lands at 50 - 152 = -102.
    e.motion.y = 50;
    SDL_PushEvent(&e);
    platform->pumpEvents(g);
    EXPECT_LT(g.input.mouseScreenY(), 0) << "a point on the bar is off the screen";
}

// The state is read back after each switch, so a change that works in one direction only is
// caught.
TEST_F(WindowTest, FullScreenSwitchesBothWays) {
    SdlSystem& system = platform->system();
    system.setFullScreen(true);
    EXPECT_TRUE(system.fullScreen());
    system.setFullScreen(false);
    EXPECT_FALSE(system.fullScreen());
}

}  // namespace
}  // namespace bh::test
