// A lit room as the software renderer draws it, against the same room
// unlit: unlit places keep the ambient share (0.75) of their colour, places
// next to a light their full colour, and the wall casts its shadow: behind
// it only the ambient share is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl/sdl_platform.h"
#include "game/fx/Obj_QOV_LightEngine_Light_Example.h"
#include "game/fx/Obj_QOV_LightEngine_lightmap.h"
#include "tests/support/game_world.h"

namespace bh {
namespace {

constexpr Color kGround{200, 160, 120};
// The example light, made white, with a brick wall to its right.
constexpr double kLightX = 400, kLightY = 360;
constexpr double kWallX = 460, kWallTop = 320, kWallW = 32, kWallH = 80;

class LightsPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sdl = makeOffscreenDraw(kScreenWidth, kScreenHeight, error);
        ASSERT_TRUE(sdl) << error;
        world.useBackends(sdl.get());
        configureWorld(world.make(headlessOptions()));
    }
    void TearDown() override { world.end(); }

    // The frame of the room, lit or not.
    FramePixels render(bool lit) {
        RoomData r = openRoom(lit ? "Room_Lit" : "Room_Unlit", kScreenWidth, kScreenHeight);
        r.objects.push_back(placed("Obj_QOV_LightEngine_Light_Example", kLightX, kLightY));
        PlacedObject wall = placed("Obj_QOV_LightEngine_Wall_Shadow_Example", kWallX, kWallTop);
        wall.width = kWallW;
        wall.height = kWallH;
        r.objects.push_back(wall);
        if (lit) r.objects.push_back(placed("Obj_QOV_LightEngine_lightmap", 0, 0));
        std::string error;
        EXPECT_TRUE(world.enter(r, error)) << error;
        world->room().clearColor = kGround;
        Scr_QOV_LightEngine_light_set_color(*world->first<Obj_QOV_LightEngine_Light_Example>(), kWhite);
        world.step(2);
        FramePixels f;
        EXPECT_TRUE(sdl->readFrame(f));
        if (const char* keep = std::getenv("BRINKHOP_KEEP_PICTURES"))
            sdl->screenshot(std::string(keep) + (lit ? "/lit.png" : "/unlit.png"));
        return f;
    }
    static Color at(const FramePixels& f, int x, int y) {
        const uint8_t* p = &f.rgba[(size_t(y) * f.width + x) * 4];
        return Color{p[0], p[1], p[2]};
    }

    std::unique_ptr<SdlDraw> sdl;
    TestWorld world;  // after the drawing it uses: ends before it
};

::testing::AssertionResult near(Color got, Color expected) {
    auto off = [](int a, int b) { return std::abs(a - b) > 1; };
    if (!off(got.r, expected.r) && !off(got.g, expected.g) && !off(got.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") where (" << int(expected.r)
           << ", " << int(expected.g) << ", " << int(expected.b) << ") belongs";
}

TEST_F(LightsPicture, LitPlacesKeepTheirColourShadowedAndDarkOnesTheAmbientShare) {
    const FramePixels unlit = render(false);
    const FramePixels lit = render(true);
    const Color ambientShare{150, 120, 90};  // 191 / 255 of the ground

    struct Spot {
        const char* what;
        int x, y;
        Color expected;
    };
    for (Spot s :
         {Spot{"far from the light", 1200, 680, ambientShare},
          Spot{"next to the light", int(kLightX) - 40, int(kLightY), kGround},
          Spot{"as far off, on the open side", int(kLightX) - 160, int(kLightY), kGround},
          Spot{"as far off, behind the wall", int(kLightX) + 160, int(kLightY), ambientShare},
          Spot{"behind the wall's corner", int(kWallX + kWallW) + 60, int(kWallTop) + 10, ambientShare}}) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(at(unlit, s.x, s.y), kGround) << "unlit, the ground is as it is";
        EXPECT_TRUE(near(at(lit, s.x, s.y), s.expected));
    }
}

// A gradient into a target (how every light is drawn) shades from its
// colour in the middle to black at the rim, and leaves what lies outside it.
TEST_F(LightsPicture, AGradientIntoATargetShadesToBlackAndKeepsWhatIsAround) {
    SdlDraw& d = *sdl;
    d.beginFrame(kBlack);
    const int t = d.createTarget(100, 100);
    ASSERT_GE(t, 0);
    d.setTarget(t);
    d.clearTarget(Color{100, 100, 100}, 1);
    d.circleGradient(50, 50, 40, Color{250, 0, 200}, kBlack, 1);
    d.setBlend(Blend::Additive);
    d.circleGradient(50, 50, 40, Color{0, 80, 0}, kBlack, 1);
    d.setBlend(Blend::Normal);
    d.setTarget(-1);
    d.setSpace(DrawSpace{});
    d.drawTarget(t, 0, 0, 1, 1, kWhite, 1);
    d.endFrame();
    FramePixels f;
    ASSERT_TRUE(d.readFrame(f));
    EXPECT_TRUE(near(at(f, 50, 50), Color{245, 78, 196}));  // pixel middles lie half a pixel off the centre
    EXPECT_TRUE(near(at(f, 70, 50), Color{121, 39, 97}));   // 20.5 of 40 from it
    EXPECT_TRUE(near(at(f, 95, 50), Color{100, 100, 100}));
    EXPECT_TRUE(near(at(f, 3, 3), Color{100, 100, 100}));
    d.freeTarget(t);
}

}  // namespace
}  // namespace bh
