#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "backend/sdl/sdl_keymap.h"
#include "backend/sdl/sdl_transform.h"
#include "sdl_test_support.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

using test::kTallWindowH;
using test::kTallWindowW;

struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int code;
};

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, GivesTheEngineCode) {
    EXPECT_EQ(engineKeyCode(GetParam().sym, GetParam().scancode), GetParam().code);
}

// The last case expects 0 for Caps Lock: that is the answer for a key the engine has no code for.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
        KeyCase{SDLK_a, SDL_SCANCODE_A, 'A'}, KeyCase{SDLK_z, SDL_SCANCODE_Z, 'Z'},
        KeyCase{SDLK_d, SDL_SCANCODE_D, key::D}, KeyCase{SDLK_r, SDL_SCANCODE_R, key::R},
        // Layout decides letters: the key labelled Q on an AZERTY keyboard is Q.
        KeyCase{SDLK_q, SDL_SCANCODE_A, 'Q'},
        // A key without a Latin letter falls back on its position.
        KeyCase{0x0444, SDL_SCANCODE_A, 'A'}, KeyCase{SDLK_0, SDL_SCANCODE_0, '0'},
        KeyCase{SDLK_9, SDL_SCANCODE_9, '9'}, KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, key::Space},
        KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, key::Escape},
        KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, key::Backspace},
        KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, key::Enter},
        KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, key::Enter},
        KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, key::Left}, KeyCase{SDLK_UP, SDL_SCANCODE_UP, key::Up},
        KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, key::Right}, KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, key::Down},
        KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, key::Shift},
        KeyCase{SDLK_LCTRL, SDL_SCANCODE_LCTRL, key::Ctrl},
        KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, key::Delete},
        KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, key::Home}, KeyCase{SDLK_END, SDL_SCANCODE_END, key::End},
        KeyCase{SDLK_F12, SDL_SCANCODE_F12, key::F12}, KeyCase{SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "Right Shift"
        // loses its space. The index keeps names unique, and a key whose name has no such
        // character left, like the Cyrillic one, becomes "Other_5".
        const char* name = SDL_GetKeyName(info.param.sym);
        std::string id;
        // isalnum is undefined for negative values, and key names can hold UTF-8 bytes, hence the
        // cast.
        for (const char* c = name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) id += *c;
        return (id.empty() ? std::string("Other") : id) + "_" + std::to_string(info.index);
    });

TEST(PadMapTest, FaceButtonOneIsTheBottomButton) {
    EXPECT_EQ(padButtonOf(SDL_CONTROLLER_BUTTON_A), PadButton::A);
    EXPECT_EQ(padButtonOf(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton::DpLeft);
    EXPECT_EQ(padButtonOf(SDL_CONTROLLER_BUTTON_START), PadButton::Start);
    // The result is an optional: a button without an engine counterpart gives nullopt, so callers
    // must test it before use.
    EXPECT_EQ(padButtonOf(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);
}

struct BoxCase {
    double windowW, windowH;
    Letterbox expected;
};

class LetterboxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxTest, FitsTheScreenWithBars) {
    // The smaller of the two scales wins and the rest is split into equal bars: 2000 wide leaves
    // (2000 - 1280) / 2 = 360 on each side.
    const Letterbox b = Letterbox::fit(kScreenWidth, kScreenHeight, GetParam().windowW, GetParam().windowH);
    EXPECT_DOUBLE_EQ(b.x, GetParam().expected.x);
    EXPECT_DOUBLE_EQ(b.y, GetParam().expected.y);
    EXPECT_DOUBLE_EQ(b.w, GetParam().expected.w);
    EXPECT_DOUBLE_EQ(b.h, GetParam().expected.h);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(BoxCase{kScreenWidth, kScreenHeight, {0, 0, kScreenWidth, kScreenHeight}},
                      BoxCase{1920, 1080, {0, 0, 1920, 1080}},
                      BoxCase{kTallWindowW, kTallWindowH, {0, 152, kScreenWidth, kScreenHeight}},
                      BoxCase{2000, kScreenHeight, {360, 0, kScreenWidth, kScreenHeight}}),
    [](const auto& info) {
        // The casts matter, as to_string on a double would put a decimal point into the test name.
        return std::to_string(int(info.param.windowW)) + "x" + std::to_string(int(info.param.windowH));
    });

TEST(LetterboxTest, WindowPointsBecomeScreenPixels) {
    const Letterbox b =
        Letterbox::fit(kScreenWidth, kScreenHeight, kTallWindowW, kTallWindowH);  // bars 152 high
    // The bar comes off first: 512 - 152 = 360, half of the screen's height.
    const Point centre = b.toScreen(kTallWindowW / 2, kTallWindowH / 2, kScreenWidth, kScreenHeight);
    EXPECT_DOUBLE_EQ(centre.x, kScreenWidth / 2);
    EXPECT_DOUBLE_EQ(centre.y, kScreenHeight / 2);
    // Points on a bar are not clamped: 10 - 152 gives -142.
    EXPECT_LT(b.toScreen(10, 10, kScreenWidth, kScreenHeight).y, 0) << "the top bar is above the screen";
}

}  // namespace
}  // namespace bh
