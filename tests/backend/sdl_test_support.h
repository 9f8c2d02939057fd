// Small helpers of the desktop backend tests: an off-screen drawing of a few
// pixels, read back after each frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/sdl/sdl_platform.h"

namespace bh::test {

// A window taller than the screen's shape, as on a 5:4 monitor: the screen
// fills its width, with bars of 152 pixels above and below.
constexpr int kTallWindowW = 1280, kTallWindowH = 1024;

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous) setenv(name, previous->c_str(), 1);
        else unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

inline std::string fixture(const std::string& name) {
    return std::string(TEST_FIXTURES) + "/backend/" + name;
}

inline ::testing::AssertionResult colorNear(Color got, Color want, int tolerance = 1) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "), want ("
               << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

// Room pixels are screen pixels: a view of the whole small screen.
inline DrawSpace pixelSpace(int w, int h) {
    DrawSpace s;
    s.viewW = s.overlayW = w;
    s.viewH = s.overlayH = h;
    return s;
}

class OffscreenFixture : public ::testing::Test {
protected:
    static constexpr int W = 64, H = 48;
    static constexpr Color kGrey{50, 50, 50};

    void SetUp() override {
        std::string error;
        draw = makeOffscreenDraw(W, H, error);
        ASSERT_TRUE(draw) << error;
    }
    // One whole frame on a clear colour, in screen pixels; then read back.
    void frame(const std::function<void()>& drawing, Color clear = kGrey) {
        draw->beginFrame(clear);
        draw->setSpace(pixelSpace(W, H));
        drawing();
        draw->endFrame();
        ASSERT_TRUE(draw->readFrame(pixels));
    }
    Color at(int x, int y) const { return pixels.at(x, y); }
    bool inkInRow(int y, Color background = kGrey) const {
        for (int x = 0; x < W; ++x)
            if (!(at(x, y) == background)) return true;
        return false;
    }
    // Runs of rows holding ink, such as the lines of a text.
    int inkBands(Color background = kGrey) const {
        int bands = 0;
        bool inside = false;
        for (int y = 0; y < H; ++y) {
            const bool ink = inkInRow(y, background);
            if (ink && !inside) ++bands;
            inside = ink;
        }
        return bands;
    }

    std::unique_ptr<SdlDraw> draw;
    FramePixels pixels;
};

}  // namespace bh::test
