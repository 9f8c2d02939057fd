// The software renderer takes shortcuts with big see-through pictures (the
// level's parallax layers): rows without ink are skipped, solid rows are
// copied, only the rest is blended. The picture must stay the one a plain
// copy of the whole picture gives, pixel for pixel: every test here draws
// the same frames both ways at once and compares them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/runner.h"
#include "game/core/death.h"
#include "game/core/oPlayer.h"
#include "tests/game/play_scripts.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

// Hands every drawing call to two renderers, or to none on frames that are
// not looked at (both still see the same calls).
class TeeDraw : public DrawBackend {
public:
    TeeDraw(SdlDraw& a, SdlDraw& b) : a(a), b(b) {}
    bool drawing = true;

    void beginFrame(Color c) override {
        each([&](SdlDraw& d) { d.beginFrame(c); });
    }
    void setSpace(const DrawSpace& s) override {
        each([&](SdlDraw& d) { d.setSpace(s); });
    }
    void endFrame() override {
        each([&](SdlDraw& d) { d.endFrame(); });
    }
    void sprite(const SpriteInfo& img, int frame, double x, double y, double xs, double ys, double angle,
                Color blend, double alpha) override {
        each([&](SdlDraw& d) { d.sprite(img, frame, x, y, xs, ys, angle, blend, alpha); });
    }
    void backgrounds(const std::vector<LayerCopy>& layers) override {
        each([&](SdlDraw& d) { d.backgrounds(layers); });
    }
    void spritePart(const SpriteInfo& img, int frame, int l, int t, int w, int h, double x, double y,
                    double xs, double ys, Color blend, double alpha) override {
        each([&](SdlDraw& d) { d.spritePart(img, frame, l, t, w, h, x, y, xs, ys, blend, alpha); });
    }
    void text(const FontInfo* font, const std::string& s, double x, double y, HAlign h, VAlign v, Color c,
              double alpha, double xs, double ys, double angle) override {
        each([&](SdlDraw& d) { d.text(font, s, x, y, h, v, c, alpha, xs, ys, angle); });
    }
    void line(double x1, double y1, double x2, double y2, double w, Color c, double alpha) override {
        each([&](SdlDraw& d) { d.line(x1, y1, x2, y2, w, c, alpha); });
    }
    void rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) override {
        each([&](SdlDraw& d) { d.rect(x1, y1, x2, y2, c, alpha, outline); });
    }
    void circle(double x, double y, double r, Color c, double alpha, bool outline) override {
        each([&](SdlDraw& d) { d.circle(x, y, r, c, alpha, outline); });
    }
    void circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) override {
        each([&](SdlDraw& d) { d.circleGradient(x, y, r, centre, rim, alpha); });
    }
    void triangles(const std::vector<Vertex>& v) override {
        each([&](SdlDraw& d) { d.triangles(v); });
    }
    void setBlend(Blend m) override {
        each([&](SdlDraw& d) { d.setBlend(m); });
    }
    // Targets are made and freed on every frame, looked at or not.
    int createTarget(int w, int h) override {
        const int id = a.createTarget(w, h);
        EXPECT_EQ(b.createTarget(w, h), id);
        return id;
    }
    bool targetExists(int t) const override { return a.targetExists(t); }
    void freeTarget(int t) override { a.freeTarget(t), b.freeTarget(t); }
    void setTarget(int t) override {
        each([&](SdlDraw& d) { d.setTarget(t); });
    }
    void clearTarget(Color c, double alpha) override {
        each([&](SdlDraw& d) { d.clearTarget(c, alpha); });
    }
    void drawTarget(int t, double x, double y, double xs, double ys, Color blend, double alpha) override {
        each([&](SdlDraw& d) { d.drawTarget(t, x, y, xs, ys, blend, alpha); });
    }
    void drawTargetPart(int t, int l, int tp, int w, int h, double x, double y, Color blend,
                        double alpha) override {
        each([&](SdlDraw& d) { d.drawTargetPart(t, l, tp, w, h, x, y, blend, alpha); });
    }
    // Only the shortcut renderer decodes (and scales) ahead: the plain one
    // decodes each picture when first drawn.
    void prepareImages(const std::vector<const SpriteInfo*>& images, const DrawSpace& view, bool needed) override {
        a.prepareImages(images, view, needed);
    }
    bool screenshot(const std::string&) override { return false; }
    double textWidth(const FontInfo* font, const std::string& s) override { return a.textWidth(font, s); }

private:
    template <class F> void each(F&& f) {
        if (!drawing) return;
        f(a);
        f(b);
    }
    SdlDraw& a;
    SdlDraw& b;
};

// How many pixels differ, and where the first one is.
::testing::AssertionResult samePicture(SdlDraw& shortcut, SdlDraw& plain) {
    FramePixels x, y;
    if (!shortcut.readFrame(x) || !plain.readFrame(y)) return ::testing::AssertionFailure() << "cannot read";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < x.rgba.size(); i += 4)
        if (x.rgba[i] != y.rgba[i] || x.rgba[i + 1] != y.rgba[i + 1] || x.rgba[i + 2] != y.rgba[i + 2])
            if (differing++ == 0) first = i / 4;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % x.width
                                         << ", " << first / x.width << ")";
}

// Pixels of `turned` that no pixel of `expected` within `reach` pixels
// matches (each colour channel within `shade`).
size_t pixelsWithoutMatch(const FramePixels& turned, const FramePixels& expected, int reach, int shade) {
    size_t unmatched = 0;
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x) {
            const Color c = turned.at(x, y);
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int ex = x + dx, ey = y + dy;
                    if (ex < 0 || ey < 0 || ex >= expected.width || ey >= expected.height) continue;
                    const Color e = expected.at(ex, ey);
                    found = std::abs(c.r - e.r) <= shade && std::abs(c.g - e.g) <= shade &&
                            std::abs(c.b - e.b) <= shade;
                }
            unmatched += !found;
        }
    return unmatched;
}

class LevelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        shortcut = makeOffscreenDraw(kScreenWidth, kScreenHeight, error);
        plain = makeOffscreenDraw(kScreenWidth, kScreenHeight, error);
        ASSERT_TRUE(shortcut && plain) << error;
        plain->setPlainCopies(true);
    }
    void TearDown() override { world.end(); }
    void startIn(const char* room) {
        world.useBackends(tee.get());
        ASSERT_TRUE(world.start(headlessRun(saveDir.path(), room), gameHooks()));
    }

    std::unique_ptr<SdlDraw> shortcut, plain;
    std::unique_ptr<TeeDraw> tee = nullptr;
    TempFolder saveDir{"brinkhop-picture"};
    TestWorld world;  // after the drawing it uses and the folder it saves in: ends before them
    std::unique_ptr<Game>& game = world.game;
};

// A level's sky, its three see-through layers scrolling at their own speeds
// (to fractional pixels), tiles, sprites and the HUD, along a run with jumps
// that moves the view both ways: the test level at the screen's size and the
// boss arena, whose half-size view is drawn at twice the size.
class LevelAlongARun : public LevelPictureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelAlongARun, LooksTheSameBothWays) {
    tee = std::make_unique<TeeDraw>(*shortcut, *plain);
    startIn(GetParam());
    ScriptFeeder feeder(runAndJumpScript(1200));
    constexpr int kLookEvery = 40;
    for (int f = 0; f < 1200; ++f) {
        tee->drawing = f % kLookEvery == kLookEvery - 1;
        feeder.feed(game->frameNumber(), game->input);
        game->step();
        if (tee->drawing) {
            ASSERT_TRUE(samePicture(*shortcut, *plain)) << "frame " << f;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, LevelAlongARun, ::testing::Values("Room_Test_Level", "Room_C1_Lvl10"));

// A room's images are ready when it is entered, before its first frame, and
// the next room's are decoded while it is played: entering the boss arena
// from level 9 finds its layers decoded and scaled for its half-size view.
TEST_F(LevelPictureTest, RoomImagesAreDecodedOnEntryAndTheNextRoomsAhead) {
    const std::string layer = std::string(BRINKHOP_DATA_DIR) + "/assets/images/Spr_BG_C1_0.png";
    world.useBackends(shortcut.get());
    ASSERT_TRUE(world.start(headlessRun(saveDir.path(), "Room_C1_Lvl9"), gameHooks()));
    EXPECT_TRUE(shortcut->hasPicture(layer)) << "before the first frame";
    EXPECT_EQ(shortcut->scaledCopiesOf(layer), 0u) << "level 9 is drawn at its own size";
    constexpr int kPatience = 600;  // frames: the workers share the machine
    int f = 0;
    for (; f < kPatience && shortcut->scaledCopiesOf(layer) == 0; ++f) game->step();
    EXPECT_EQ(shortcut->scaledCopiesOf(layer), 1u) << "after " << f << " frames";
}

// The fades between rooms stretch a small picture of one colour over the
// screen at falling or rising opacity: blended as a rectangle of that colour,
// every step of the fade lands on the same pixels as the stretched picture.
TEST_F(LevelPictureTest, AFadeLooksAsItsStretchedPicture) {
    SpriteInfo layer;
    layer.name = "Spr_BG_C1_2";
    layer.png = std::string(BRINKHOP_DATA_DIR) + "/assets/images/Spr_BG_C1_2.png";
    layer.width = 640;
    layer.height = 720;
    SpriteInfo fade;
    fade.name = "Spr_SplashEffect";
    fade.png = std::string(BRINKHOP_DATA_DIR) + "/assets/images/Spr_SplashEffect.png";
    fade.width = 32;
    fade.height = 18;
    constexpr double kStretch = 40;  // to the screen's size, as the fades draw it
    const double steps[][3] = {{0.02, 0, 0}, {0.31, 0, 0}, {0.5, 0.7, 0.2}, {0.98, 0, 0}, {0.64, 100.5, 50.25}};
    for (const auto& step : steps)
        for (SdlDraw* d : {shortcut.get(), plain.get()}) {
            d->beginFrame({30, 60, 90});
            d->setSpace(DrawSpace{});
            d->sprite(layer, 0, -0.5, 0, 1, 1, 0, kWhite, 1);
            d->sprite(fade, 0, step[1], step[2], kStretch, kStretch, 0, kWhite, step[0]);
            d->endFrame();
            if (d == plain.get()) {
                EXPECT_TRUE(samePicture(*shortcut, *plain)) << "at opacity " << step[0];
            }
        }
}

// A death shakes the view by up to a degree for 8 frames. The finished
// picture is turned once instead of every picture on its own: on a shaking
// frame it matches the picture turned piece by piece to within a pixel or
// two where the two turns round differently, and the first frame after the
// shake is the upright picture, byte for byte.
TEST_F(LevelPictureTest, AShakeTurnsTheWholePictureOnce) {
    shortcut->setPlainCopies(false);
    plain->setPlainCopies(false);
    plain->setTurnEachPicture(true);
    tee = std::make_unique<TeeDraw>(*shortcut, *plain);
    startIn("Room_Test_Level");
    ScriptFeeder feeder(runAndJumpScript(200));
    tee->drawing = false;
    for (int f = 0; f < 60; ++f) {
        feeder.feed(game->frameNumber(), game->input);
        game->step();
    }
    oPlayer* player = game->first<oPlayer>();
    ASSERT_NE(player, nullptr);
    CrushDeath(*player);
    int shaking = 0, upright = 0;
    tee->drawing = true;
    for (int f = 0; f < 12 && upright == 0; ++f) {
        game->step();
        const double angle = game->room().view.angle;
        FramePixels whole, pieces;
        ASSERT_TRUE(shortcut->readFrame(whole) && plain->readFrame(pieces));
        if (angle != 0) {
            ++shaking;
            // Almost every pixel has its twin close by; the few that do not
            // lie on the edges of small pictures.
            const size_t unmatched = pixelsWithoutMatch(whole, pieces, 2, 8);
            EXPECT_LT(unmatched, whole.rgba.size() / 4 / 500) << "frame " << f << " turned " << angle;
            continue;
        }
        ++upright;
        EXPECT_TRUE(whole.rgba == pieces.rgba) << "frame " << f;
    }
    EXPECT_GT(shaking, 0);
    EXPECT_EQ(upright, 1);
}

// One layer of a level drawn alone at whole, fractional and negative
// positions, where a shortcut's rows could land a pixel off, through a view
// of the screen's size and through smaller views drawn at a scale.
struct LayerCase {
    const char* image;
    int width, height;  // the image's own size
    double viewW, viewH;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.image << " through a " << c.viewW << " x " << c.viewH << " view";
}

class LayerAnywhere : public LevelPictureTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerAnywhere, LandsOnTheSamePixels) {
    const LayerCase& c = GetParam();
    SpriteInfo layer;
    layer.name = c.image;
    layer.png = std::string(BRINKHOP_DATA_DIR) + "/assets/images/" + c.image + ".png";
    layer.width = c.width;
    layer.height = c.height;
    const double places[][2] = {{0, 0},         {-0.5, -0.5},    {-10.25, 3.75},   {100.5, -200.3},
                                {-639.9, 0.99}, {1000.7, 500.5}, {-3.999, -719.5}, {0.4, -0.4}};
    // Drawn alone, and as the background layers of a room over the sky,
    // where its solid rows hide the sky's.
    SpriteInfo sky;
    sky.name = "Spr_BG_C1_0";
    sky.png = std::string(BRINKHOP_DATA_DIR) + "/assets/images/Spr_BG_C1_0.png";
    sky.width = kScreenWidth;
    sky.height = kScreenHeight;
    for (const bool asLayers : {false, true})
        for (const auto& at : places)
            for (SdlDraw* d : {shortcut.get(), plain.get()}) {
                d->beginFrame({30, 60, 90});
                DrawSpace space;
                space.viewX = 7.3;  // a view off the whole pixel, as the camera leaves it
                space.viewY = -2.6;
                space.viewW = c.viewW;
                space.viewH = c.viewH;
                d->setSpace(space);
                if (asLayers) {
                    d->backgrounds({{&sky, space.viewX, at[1] / 2},
                                    {&layer, at[0], at[1]},
                                    {&layer, at[0] + c.width, at[1]},
                                    {&layer, at[0] + 2 * c.width, at[1]}});
                } else {
                    d->sprite(layer, 0, at[0], at[1], 1, 1, 0, kWhite, 1);
                    d->sprite(layer, 0, at[0] + c.width, at[1], 1, 1, 0, kWhite, 1);
                }
                d->endFrame();
                if (d == plain.get()) {
                    EXPECT_TRUE(samePicture(*shortcut, *plain))
                        << (asLayers ? "as layers " : "") << "at " << at[0] << ", " << at[1];
                }
            }
}
INSTANTIATE_TEST_SUITE_P(Views, LayerAnywhere,
                         ::testing::Values(LayerCase{"Spr_BG_C1_1", 640, 720, 1280, 720},
                                           LayerCase{"Spr_BG_C1_1", 640, 720, 640, 360},
                                           LayerCase{"Spr_BG_C1_0", 1280, 720, 640, 360},
                                           LayerCase{"Spr_BG_C1_2", 640, 720, 960, 540},
                                           LayerCase{"Spr_BG_C1_3", 640, 720, 1000, 610}));

}  // namespace
}  // namespace bh
