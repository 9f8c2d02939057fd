#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/runtime_image.h"
#include "sdl_test_support.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

namespace bh::test {
namespace {

constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};

// Describes a strip of two 8x8 frames: frame 0 is red on the left and blue on the right, frame 1
// is green where the tests sample it. Tests change single fields of the copy to describe other
// pictures.
SpriteInfo twoFrames() {
    SpriteInfo s;
    s.name = "sTwoFrames";
    s.png = fixture("two_frames.png");
    s.frames = 2;
    s.width = s.height = 8;
    return s;
}

// ---- blend modes

struct BlendCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold just letters,
    // digits and underscores, as gtest demands.
    const char* name;
    Blend mode;
    // under is the frame's background, over the rectangle's colour, expected the mix of the two.
    Color under, over, expected;
};

class BlendTest : public OffscreenFixture, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, MixesWithWhatIsUnderneath) {
    const BlendCase& c = GetParam();
    frame(
        [&] {
            draw->setBlend(c.mode);
            draw->rect(10, 10, 20, 20, c.over, 1, false);
        },
        c.under);
    // A tolerance of 2 leaves room for rounding in the mix; the untouched pixel below has to match
    // exactly.
    EXPECT_TRUE(colorNear(at(15, 15), c.expected, 2));
    EXPECT_TRUE(colorNear(at(5, 5), c.under, 0)) << "outside the rectangle";
}

// Multiply scales each channel by the other over 255: 200 * 128 / 255 is about 100, 100 * 255 /
// 255 stays 100, and 50 * 0 is 0. Additive stops at 255, so 200 + 100 gives 255 and does not wrap
// round.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    ::testing::Values(
        BlendCase{"Normal", Blend::Normal, {50, 50, 50}, {100, 50, 0}, {100, 50, 0}},
        BlendCase{"Additive", Blend::Additive, {50, 50, 50}, {100, 50, 0}, {150, 100, 50}},
        BlendCase{"AdditiveSaturates", Blend::Additive, {200, 200, 200}, {100, 100, 100}, {255, 255, 255}},
        BlendCase{"Multiply", Blend::Multiply, {200, 100, 50}, {128, 255, 0}, {100, 100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using DrawTest = OffscreenFixture;

// The first frame ends with additive blending still set. If that leaked into the second, the grey
// background would be added and the sample would be brighter than the rectangle's own colour.
TEST_F(DrawTest, EachFrameStartsInNormalBlending) {
    frame([&] { draw->setBlend(Blend::Additive); });
    frame([&] { draw->rect(0, 0, 10, 10, {100, 50, 0}, 1, false); });
    EXPECT_TRUE(colorNear(at(5, 5), {100, 50, 0}, 0));
}

TEST_F(DrawTest, HalfSeeThroughMixesHalfway) {
    frame([&] { draw->rect(0, 0, 10, 10, kWhite, 0.5, false); }, kBlack);
    // Half of 255 is 127.5, so 127 and 128 are both acceptable.
    EXPECT_TRUE(colorNear(at(5, 5), {128, 128, 128}, 2));
}

// ---- render targets

TEST_F(DrawTest, LostTargetIsGoneAndANewOneWorks) {
    // Target ids come from createTarget; setTarget(id) sends drawing into the target and
    // setTarget(-1) sends it back to the frame.
    const int first = draw->createTarget(8, 8);
    ASSERT_TRUE(draw->targetExists(first));
    frame([&] {
        draw->setTarget(first);
        draw->clearTarget(kRed, 1);
        // Drawing has to return to the frame first, or the target would be drawn into itself.
        draw->setTarget(-1);
        draw->drawTarget(first, 10, 10, 1, 1, kWhite, 1);
    });
    EXPECT_TRUE(colorNear(at(12, 12), kRed, 0));

    // From here the old id must be dead without a freeTarget call, as when the graphics device
    // drops its textures.
    draw->simulateTargetsLost();
    EXPECT_FALSE(draw->targetExists(first));
    frame([&] { draw->drawTarget(first, 10, 10, 1, 1, kWhite, 1); });
    // The new frame starts from grey again, so red left over from the frame before can't be
    // mistaken for a drawn target.
    EXPECT_TRUE(colorNear(at(12, 12), kGrey, 0)) << "a lost target draws nothing";

    const int second = draw->createTarget(8, 8);
    ASSERT_TRUE(draw->targetExists(second));
    // A new id keeps a caller that still holds the old one from reaching the wrong target.
    EXPECT_NE(second, first);
    frame([&] {
        draw->setTarget(second);
        draw->clearTarget(kBlue, 1);
        draw->setTarget(-1);
        draw->drawTarget(second, 10, 10, 1, 1, kWhite, 1);
    });
    EXPECT_TRUE(colorNear(at(12, 12), kBlue, 0));
}

TEST_F(DrawTest, FreedTargetNoLongerExists) {
    const int t = draw->createTarget(4, 4);
    draw->freeTarget(t);
    EXPECT_FALSE(draw->targetExists(t));
    // An id that was never handed out is answered with false too.
    EXPECT_FALSE(draw->targetExists(12345));
}

// With the view moved to (100, 100), a rectangle at (0, 0) would fall outside the 16x16 target if
// the view applied there. It must land in the target's own corner, while drawTarget, back on the
// frame, does follow the view.
TEST_F(DrawTest, TargetIsDrawnInItsOwnPixelsWhateverTheView) {
    const int t = draw->createTarget(16, 16);
    frame([&] {
        DrawSpace moved = pixelSpace(W, H);
        moved.viewX = 100;
        moved.viewY = 100;
        draw->setSpace(moved);
        draw->setTarget(t);
        draw->rect(0, 0, 4, 4, kGreen, 1, false);
        draw->setTarget(-1);
        draw->drawTarget(t, 100, 100, 1, 1, kWhite, 1);  // room (100,100) is screen (0,0)
    });
    EXPECT_TRUE(colorNear(at(1, 1), kGreen, 0));
    // The target was never cleared by the test, so its pixels beyond the 4x4 rectangle must start
    // out transparent and let the grey through.
    EXPECT_TRUE(colorNear(at(6, 6), kGrey, 0)) << "the rest of a new target is see-through";
}

// ---- where drawing lands

struct SpaceCase {
    const char* name;
    DrawSpace space;
    double x, y;           // drawn at (room or overlay units)
    int screenX, screenY;  // lands on
};

// The output stays 64x48 while the visible part of the room varies. A view of 32x24 therefore
// doubles sizes, and room point (5, 5) lands on (10, 10).
DrawSpace space(double vx, double vy, double vw, double vh, double angle) {
    DrawSpace s = pixelSpace(64, 48);
    s.viewX = vx, s.viewY = vy, s.viewW = vw, s.viewH = vh, s.viewAngle = angle;
    return s;
}
// Overlay units are stretched over the whole output and ignore the view: at 128 units across 64
// pixels, x = 20 lands on 10.
DrawSpace overlay(double w, double h) {
    DrawSpace s;
    s.world = false;
    s.overlayW = w, s.overlayH = h;
    return s;
}

class SpaceTest : public OffscreenFixture, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceTest, PointLandsWhereTheViewShowsIt) {
    const SpaceCase& c = GetParam();
    frame([&] {
        draw->setSpace(c.space);
        // A radius of 3 leaves room for a landing point that is off by a pixel, as when a half
        // turn takes (10, 10) to the edge between pixels 53 and 54.
        draw->circle(c.x, c.y, 3, kRed, 1, false);
    });
    EXPECT_TRUE(colorNear(at(c.screenX, c.screenY), kRed, 0));
    // Samples the point opposite through the centre, so (10, 10) is paired with (53, 37). A view
    // turned half way round by mistake would put ink there.
    EXPECT_TRUE(colorNear(at(W - 1 - c.screenX, H - 1 - c.screenY), kGrey, 0)) << "only there";
}

// In QuarterTurn the point (44, 24) lies 12 to the right of the centre (32, 24), and the turned
// view shows it 12 above, at (32, 12).
INSTANTIATE_TEST_SUITE_P(Views, SpaceTest,
                         ::testing::Values(SpaceCase{"Plain", space(0, 0, 64, 48, 0), 10, 10, 10, 10},
                                           SpaceCase{"Scrolled", space(20, 10, 64, 48, 0), 30, 20, 10, 10},
                                           SpaceCase{"Zoomed", space(0, 0, 32, 24, 0), 5, 5, 10, 10},
                                           SpaceCase{"UpsideDown", space(0, 0, 64, 48, 180), 10, 10, 53, 37},
                                           // Turned counterclockwise: right of the centre becomes above it.
                                           SpaceCase{"QuarterTurn", space(0, 0, 64, 48, 90), 44, 24, 32, 12},
                                           SpaceCase{"Overlay", overlay(128, 96), 20, 20, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- images

struct ImageCase {
    const char* name;
    // Scale and angle both work about the origin, which is given in the picture's own pixels.
    double xscale, yscale, angle, originX, originY;
    // Two samples, one in each half of the picture, tell a mirrored or turned result from a plain
    // one.
    int x1, y1;
    Color c1;
    int x2, y2;
    Color c2;
};

class ImageTest : public OffscreenFixture, public ::testing::WithParamInterface<ImageCase> {};

// The picture: left half red, right half blue, drawn with its origin at (20, 20).
TEST_P(ImageTest, ScaledMirroredAndTurned) {
    const ImageCase& c = GetParam();
    SpriteInfo img = twoFrames();
    img.originX = c.originX;
    img.originY = c.originY;
    frame([&] { draw->sprite(img, 0, 20, 20, c.xscale, c.yscale, c.angle, kWhite, 1); });
    EXPECT_TRUE(colorNear(at(c.x1, c.y1), c.c1, 0)) << "at " << c.x1 << "," << c.y1;
    EXPECT_TRUE(colorNear(at(c.x2, c.y2), c.c2, 0)) << "at " << c.x2 << "," << c.y2;
}

// A negative scale flips about the origin, so Mirrored covers x 12 to 19 and shows blue first.
// DoubleSize covers 20 to 35 with the colours meeting at 28, which makes 27 the last red column.
// With the origin at (4, 4) the picture is centred on (20, 20) and covers 16 to 23.
// MirroredQuarterTurn fixes the order: mirroring comes first and puts red on the right, then the
// turn takes it to the top.
INSTANTIATE_TEST_SUITE_P(
    Transforms, ImageTest,
    ::testing::Values(ImageCase{"Plain", 1, 1, 0, 0, 0, 21, 21, kRed, 26, 21, kBlue},
                      ImageCase{"Mirrored", -1, 1, 0, 0, 0, 13, 21, kBlue, 18, 21, kRed},
                      ImageCase{"DoubleSize", 2, 2, 0, 0, 0, 27, 35, kRed, 35, 35, kBlue},
                      ImageCase{"UpsideDown", 1, -1, 0, 0, 0, 21, 13, kRed, 26, 18, kBlue},
                      ImageCase{"HalfTurnAboutCentre", 1, 1, 180, 4, 4, 22, 20, kRed, 17, 20, kBlue},
                      // Counterclockwise: the left (red) half turns to the bottom.
                      ImageCase{"QuarterTurnAboutCentre", 1, 1, 90, 4, 4, 20, 22, kRed, 20, 17, kBlue},
                      ImageCase{"MirroredQuarterTurn", -1, 1, 90, 4, 4, 20, 17, kRed, 20, 22, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

struct FadeCase {
    const char* name;
    const char* png;
    int frame;
    double xscale, alpha;
    Color expected;  // over black, at the picture's left half
};

class FadeTest : public OffscreenFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, SeeThroughPicturesMixWithTheBackground) {
    const FadeCase& c = GetParam();
    // The frame size stays 8x8 even for tile32.png, so just a corner of that picture is drawn.
    SpriteInfo img = twoFrames();
    img.png = fixture(c.png);
    frame([&] { draw->sprite(img, c.frame, 20, 20, c.xscale, 1, 0, kWhite, c.alpha); }, kBlack);
    // Mirrored about x = 20 the frame covers 12 to 19, so its left half on screen is sampled at
    // 13. That is the blue half of the strip, hence the blue expected for HalfMirrored.
    const int leftHalf = c.xscale > 0 ? 21 : 13;
    EXPECT_TRUE(colorNear(at(leftHalf, 21), c.expected, 6));
}

// Over black the result is the picture's colour times alpha: a quarter of {120, 101, 80} is about
// {30, 25, 20}. An opaque picture has to fade like one with transparency.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeTest,
    ::testing::Values(FadeCase{"Whole", "two_frames.png", 0, 1, 1, kRed},
                      FadeCase{"Half", "two_frames.png", 0, 1, 0.5, {128, 0, 0}},
                      FadeCase{"HalfMirrored", "two_frames.png", 0, -1, 0.5, {0, 0, 128}},
                      FadeCase{"QuarterOfAnOpaquePicture", "tile32.png", 0, 1, 0.25, {30, 25, 20}},
                      FadeCase{"OpaquePicture", "tile32.png", 0, 1, 1, {120, 101, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, FramesAreTakenFromTheStrip) {
    // Frame numbers wrap round the strip's two frames: 3 is frame 1 again, and -1 counts back from
    // the start to frame 1. A bare % would leave -1 negative.
    for (int f : {1, 3, -1}) {
        frame([&] { draw->sprite(twoFrames(), f, 10, 10, 1, 1, 0, kWhite, 1); });
        EXPECT_TRUE(colorNear(at(12, 12), kGreen, 0)) << "frame " << f;
    }
}

// Frame 0 is solid but frame 1 is see-through on its left, so being solid can't be concluded from
// the first frame. Both sprite and spritePart must keep the background there.
TEST_F(DrawTest, SeeThroughFrameOfAnOtherwiseSolidStripKeepsTheBackground) {
    SpriteInfo strip = twoFrames();
    strip.png = fixture("mixed_strip.png");
    frame([&] {
        strip.name = "sMixed";
        draw->sprite(strip, 0, 10, 10, 1, 1, 0, kWhite, 1);
        draw->sprite(strip, 1, 30, 10, 1, 1, 0, kWhite, 1);
        draw->spritePart(strip, 1, 0, 0, 8, 8, 30, 30, 1, 1, kWhite, 1);
    });
    EXPECT_TRUE(colorNear(at(12, 12), kRed, 0));
    EXPECT_TRUE(colorNear(at(31, 12), kGrey, 0)) << "see-through pixels are not copied";
    // Column 6 of frame 1 is solid, which shows that the frame was drawn at all.
    EXPECT_TRUE(colorNear(at(36, 12), kGreen, 0));
    EXPECT_TRUE(colorNear(at(31, 32), kGrey, 0));
}

// A picture without transparency still needs its tint and blend mode applied; a plain copy would
// fail both samples.
TEST_F(DrawTest, SolidPictureIsStillTintedAndBlended) {
    SpriteInfo tile = twoFrames();
    tile.png = fixture("tile32.png");
    tile.frames = 1;
    tile.width = tile.height = 32;
    frame([&] { draw->sprite(tile, 0, 0, 0, 1, 1, 0, {255, 0, 0}, 1); });
    // The red tint keeps the red channel and multiplies the other two by 0.
    EXPECT_TRUE(colorNear(at(1, 1), {120, 0, 0}, 1));
    frame([&] {
        draw->setBlend(Blend::Additive);
        draw->sprite(tile, 0, 0, 0, 1, 1, 0, kWhite, 1);
    });
    // Each channel of {120, 101, 80} is added to a background of 50.
    EXPECT_TRUE(colorNear(at(1, 1), {170, 151, 130}, 1));
}

// The tint multiplies channel by channel: yellow has full green and leaves the green frame as it
// is, magenta has none and turns it black.
TEST_F(DrawTest, BlendColourTintsTheImage) {
    frame([&] { draw->sprite(twoFrames(), 1, 10, 10, 1, 1, 0, {255, 255, 0}, 1); });
    EXPECT_TRUE(colorNear(at(12, 12), kGreen, 0));
    frame([&] { draw->sprite(twoFrames(), 1, 10, 10, 1, 1, 0, {255, 0, 255}, 1); });
    EXPECT_TRUE(colorNear(at(12, 12), kBlack, 0));
}

TEST_F(DrawTest, PartOfAFrameIsDrawnAtItsCorner) {
    // The right half (blue) of frame 0, four pixels wide, at (30, 30).
    frame([&] { draw->spritePart(twoFrames(), 0, 4, 0, 4, 8, 30, 30, 1, 1, kWhite, 1); });
    EXPECT_TRUE(colorNear(at(31, 31), kBlue, 0));
    // The part must start at x = 30 and end before 34. If it kept its offset of 4 inside the
    // frame, this pixel would be blue.
    EXPECT_TRUE(colorNear(at(35, 31), kGrey, 0));
}

// A strip narrower or lower than its description draws nothing for the
// frames it lacks; that is said once, and a strip of the right size is quiet.
TEST_F(DrawTest, StripSmallerThanItsDescriptionIsNamedOnce) {
    struct Case {
        const char* name;
        // What the description claims about the same 8-pixel-high, two-frame file; four frames or
        // a height of 12 ask for more than it has.
        int frames, height;
        bool reported;
    } cases[] = {{"sFitting", 2, 8, false}, {"sTooFewFrames", 4, 8, true}, {"sTooLow", 2, 12, true}};
    for (const Case& c : cases) {
        SpriteInfo img = twoFrames();
        // The cases share one file and one renderer, so the report for sTooLow must still come
        // after sTooFewFrames was reported for the same picture.
        img.name = c.name;
        img.frames = c.frames;
        img.height = c.height;
        // Made anew for each case, so a message from an earlier one can't be counted here.
        DiagCapture capture;
        frame([&] {
            draw->sprite(img, 0, 8, 8, 1, 1, 0, kWhite, 1);
            // The last described frame; for sTooFewFrames that is frame 3, which lies beyond the
            // strip's end.
            draw->sprite(img, c.frames - 1, 8, 8, 1, 1, 0, kWhite, 1);
        });
        const std::string log = capture.log();
        const size_t first = log.find("smaller than its description");
        EXPECT_EQ(first != std::string::npos, c.reported) << c.name << ":\n" << log;
        if (c.reported) {
            EXPECT_NE(log.find(std::string("image ") + c.name + ": "), std::string::npos) << log;
            // Searching from just past the first match finds a second report, if there is one.
            EXPECT_EQ(log.find("smaller than its description", first + 1), std::string::npos) << "once:\n"
                                                                                              << log;
        }
    }
}

struct MissingCase {
    const char* name;
    std::string png;
    bool placeholder;
    bool prepared = false;  // handed over ahead, as a room's images are, decoded by a worker
};

class MissingImageTest : public OffscreenFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingImageTest, DrawsACheckerAndSaysSoOnce) {
    SpriteInfo img = twoFrames();
    img.name = std::string("sGone") + GetParam().name;
    img.png = GetParam().png;
    img.placeholder = GetParam().placeholder;
    DiagCapture capture;
    if (GetParam().prepared) draw->prepareImages({&img}, DrawSpace{}, false);
    frame([&] {
        draw->sprite(img, 0, 8, 8, 1, 1, 0, kWhite, 1);
        draw->sprite(img, 1, 8, 8, 1, 1, 0, kWhite, 1);
    });
    const std::string log = capture.log();
    bool magenta = false, black = false;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            magenta |= at(x, y) == kMagenta;
            black |= at(x, y) == kBlack;
        }
    EXPECT_TRUE(magenta && black) << "a magenta and black checker";
    EXPECT_TRUE(colorNear(at(17, 17), kGrey, 0)) << "of the frame's size";
    const size_t first = log.find(img.name);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(img.name, first + 1), std::string::npos) << "once:\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingImageTest,
                         ::testing::Values(MissingCase{"Placeholder", "", true},
                                           MissingCase{"MissingFile", "/nonexistent/picture.png", false},
                                           MissingCase{"BrokenFile", fixture("broken.png"), false},
                                           MissingCase{"MissingFilePrepared", "/nonexistent/picture.png", false, true},
                                           MissingCase{"BrokenFilePrepared", fixture("broken.png"), false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- text

FontInfo testFont(int size = 12) { return FontInfo{"Font_Test", kFallbackFontFile, size}; }

struct LinesCase {
    const char* name;
    std::string text;
    // How many separate rows of ink the text must leave, one for each line.
    int bands;
};

class TextLinesTest : public OffscreenFixture, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(TextLinesTest, HashBreaksTheLine) {
    const FontInfo font = testFont();
    frame([&] { draw->text(&font, GetParam().text, 2, 2, HAlign::Left, VAlign::Top, kWhite, 1, 1, 1, 0); });
    EXPECT_EQ(inkBands(), GetParam().bands);
}

// The doubled backslash is C++ spelling; the drawn text holds one backslash before the hash, and
// stays on one line.
INSTANTIATE_TEST_SUITE_P(Texts, TextLinesTest,
                         ::testing::Values(LinesCase{"OneLine", "ABCD", 1}, LinesCase{"TwoLines", "AB#CD", 2},
                                           LinesCase{"EscapedHash", "AB\\#CD", 1},
                                           LinesCase{"ThreeLines", "A#B#C", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextSplitTest, EscapedHashIsKeptAsAHashSign) {
    EXPECT_EQ(splitTextLines("AB\\#CD"), (std::vector<std::string>{"AB#CD"}));
    EXPECT_EQ(splitTextLines("AB#CD"), (std::vector<std::string>{"AB", "CD"}));
    // A lone hash separates two empty lines, and neither is dropped.
    EXPECT_EQ(splitTextLines("#"), (std::vector<std::string>{"", ""}));
    // A backslash that is not followed by a hash is ordinary text and stays.
    EXPECT_EQ(splitTextLines("a\\b"), (std::vector<std::string>{"a\\b"}));
}

struct AlignCase {
    const char* name;
    HAlign h;
    VAlign v;
    bool left, right, above, below;  // ink on that side of the anchor (32, 24)
};

class TextAlignTest : public OffscreenFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, AnchorSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    const FontInfo font = testFont();
    frame([&] { draw->text(&font, "MM", 32, 24, c.h, c.v, kWhite, 1, 1, 1, 0); });
    bool left = false, right = false, above = false, below = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!(at(x, y) == kGrey)) {
                // Columns 31 to 33 and rows 23 to 25 count for neither side, so a glyph that
                // reaches a pixel over the anchor does not fail the test.
                left |= x<31, right |= x> 33, above |= y<23, below |= y> 25;
            }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(above, c.above);
    EXPECT_EQ(below, c.below);
}

// The alignment names the corner of the text that sits on the anchor: with TopLeft the ink lies to
// the right and below, with BottomRight to the left and above.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignTest,
    ::testing::Values(AlignCase{"TopLeft", HAlign::Left, VAlign::Top, false, true, false, true},
                      AlignCase{"BottomRight", HAlign::Right, VAlign::Bottom, true, false, true, false},
                      AlignCase{"Centred", HAlign::Center, VAlign::Middle, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, TextWidthIsTheWidestLine) {
    const FontInfo font = testFont(16);
    const double a = draw->textWidth(&font, "A"), ab = draw->textWidth(&font, "AB");
    EXPECT_GT(a, 0);
    EXPECT_GT(ab, a);
    // The two lines are not added up: the wider one, AB, decides.
    EXPECT_EQ(draw->textWidth(&font, "AB#A"), ab);
    EXPECT_GT(draw->textWidth(nullptr, "AB"), 0) << "a null font measures with the fallback";
}

TEST_F(DrawTest, UnknownFontFallsBackWithOneDiagnostic) {
    const FontInfo gone{"Font_Vanished", "/nonexistent/font.ttf", 12};
    DiagCapture capture;
    frame([&] {
        draw->text(&gone, "Hi", 2, 2, HAlign::Left, VAlign::Top, kWhite, 1, 1, 1, 0);
        // The second text uses the same unknown font and must add no message, though it still has
        // to be drawn.
        draw->text(&gone, "Hi", 2, 20, HAlign::Left, VAlign::Top, kWhite, 1, 1, 1, 0);
    });
    const std::string log = capture.log();
    // Two rows of ink show that both texts were drawn with another font and not dropped.
    EXPECT_EQ(inkBands(), 2);
    const size_t first = log.find("Font_Vanished");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("Font_Vanished", first + 1), std::string::npos) << log;
}

TEST_F(DrawTest, ChangingTextsDoNotPileUp) {
    const FontInfo font = testFont();
    // Each frame brings a number not drawn before, 1500 in all, so a cache that kept them would
    // end above the limit checked below.
    for (int f = 0; f < 1500; ++f)
        frame([&] {
            draw->text(&font, "Score", 2, 2, HAlign::Left, VAlign::Top, kWhite, 1, 1, 1, 0);
            draw->text(&font, std::to_string(f), 2, 20, HAlign::Left, VAlign::Top, kWhite, 1, 1, 1, 0);
        });
    EXPECT_LT(draw->cachedTextLines(), 1100u) << "a clock's old readings are forgotten";
    // Score is drawn in each frame while old numbers are dropped around it, and must not be lost
    // with them.
    EXPECT_EQ(inkBands(), 2) << "and the texts still drawn are intact";
}

TEST_F(DrawTest, TextTakesItsColour) {
    const FontInfo font = testFont(20);
    frame([&] { draw->text(&font, "III", 2, 2, HAlign::Left, VAlign::Top, kRed, 1, 1, 1, 0); }, kBlack);
    // Glyph edges may be mixed with the background, so one pixel of pure red anywhere is enough.
    bool red = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) red |= at(x, y) == kRed;
    EXPECT_TRUE(red);
}

// ---- shapes

struct ShapeCase {
    const char* name;
    std::function<void(SdlDraw&)> drawing;
    // Sample points: the inked ones must be exactly red, the clear ones still the grey background.
    std::vector<std::pair<int, int>> inked, clear;
};

class ShapeTest : public OffscreenFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, CoversItsPixelsOnly) {
    frame([&] { GetParam().drawing(*draw); });
    for (auto [x, y] : GetParam().inked) EXPECT_TRUE(colorNear(at(x, y), kRed, 0)) << x << "," << y;
    for (auto [x, y] : GetParam().clear) EXPECT_TRUE(colorNear(at(x, y), kGrey, 0)) << x << "," << y;
}

// The samples sit close to the edges. The wide line covers about 3 pixels to each side of y = 20,
// so 18 and 21 are inked and 15 and 25 clear. A filled rectangle from 10 to 20 includes 19 but not
// 20. The outlined shapes must leave their insides grey.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"WideLine",
                  [](SdlDraw& d) { d.line(4, 20, 40, 20, 6, kRed, 1); },
                  {{20, 18}, {20, 21}},
                  {{20, 15}, {20, 25}, {45, 20}}},
        ShapeCase{"SlantedLine",
                  [](SdlDraw& d) { d.line(0, 0, 40, 40, 3, kRed, 1); },
                  {{20, 20}, {30, 30}},
                  {{30, 10}, {10, 30}}},
        ShapeCase{"FilledRect",
                  [](SdlDraw& d) { d.rect(10, 10, 20, 20, kRed, 1, false); },
                  {{10, 10}, {15, 15}, {19, 19}},
                  {{9, 15}, {20, 15}, {15, 20}}},
        ShapeCase{"OutlinedRect",
                  [](SdlDraw& d) { d.rect(10, 10, 20, 20, kRed, 1, true); },
                  {{10, 10}, {15, 10}, {19, 15}, {15, 19}, {10, 15}},
                  {{15, 15}, {12, 12}, {21, 15}}},
        ShapeCase{"FilledCircle",
                  [](SdlDraw& d) { d.circle(30, 24, 10, kRed, 1, false); },
                  {{30, 24}, {36, 24}, {30, 17}},
                  {{30, 36}, {19, 13}}},
        ShapeCase{"OutlinedCircle",
                  [](SdlDraw& d) { d.circle(30, 24, 10, kRed, 1, true); },
                  {{40, 24}, {30, 14}},
                  {{30, 24}, {35, 24}}},
        ShapeCase{"Triangle",
                  [](SdlDraw& d) {
                      // Corners are taken three at a time, so the fourth belongs to no triangle
                      // and must draw nothing; (58, 38), close to it, stays grey.
                      d.triangles({{0, 0, kRed, 1}, {40, 0, kRed, 1}, {0, 40, kRed, 1}, {60, 40, kBlue, 1}});
                  },
                  {{5, 5}, {15, 15}},
                  {{25, 25}, {58, 38}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The samples lie along the radius of 20: at 18 out a tenth of the white is left, about 25, and at
// 10 out half of it, about 128.
TEST_F(DrawTest, GradientRunsFromCentreToRim) {
    frame([&] { draw->circleGradient(32, 24, 20, kWhite, kBlack, 1); });
    EXPECT_TRUE(colorNear(at(32, 24), kWhite, 16));
    EXPECT_LT(at(50, 24).r, 40);
    const Color middle = at(42, 24);
    EXPECT_GT(middle.r, 80);
    EXPECT_LT(middle.r, 180);
}

// At (50, 2) the blue corner weighs 50/60, which gives a blue of about 212 and leaves red near 43.
TEST_F(DrawTest, TriangleColoursBlendBetweenCorners) {
    frame([&] { draw->triangles({{0, 0, kRed, 1}, {60, 0, kBlue, 1}, {0, 46, kRed, 1}}); });
    const Color nearRed = at(2, 2), nearBlue = at(50, 2);
    EXPECT_GT(nearRed.r, 200);
    EXPECT_GT(nearBlue.b, 150);
    EXPECT_LT(nearBlue.r, 100);
}

// ---- screenshots

TEST_F(DrawTest, ScreenshotSavesTheLastFinishedFrame) {
    const TempFolder folder("brinkhop-shot");
    const std::string path = folder.path() + "/shot.png";
    // Without a finished frame there is nothing to save, so the call must report failure.
    EXPECT_FALSE(draw->screenshot(path)) << "no frame yet";

    frame([&] { draw->rect(0, 0, 10, 10, kRed, 1, false); }, {10, 20, 30});
    ASSERT_TRUE(draw->screenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, W);
    EXPECT_EQ(shot->h, H);
    Uint8 r, g, b;
    Uint32 pixel = 0;
    // Converted so that a pixel takes 4 bytes whatever format the PNG was loaded in; the offsets
    // below count on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(rgba);
    // Rows are pitch bytes apart, which can be more than width * 4. Pixel (20, 20) lies outside
    // the rectangle and shows the background, (5, 5) below lies inside it.
    memcpy(&pixel, static_cast<uint8_t*>(rgba->pixels) + 20 * rgba->pitch + 20 * 4, 4);
    SDL_GetRGB(pixel, rgba->format, &r, &g, &b);
    EXPECT_TRUE(colorNear({r, g, b}, {10, 20, 30}, 0));
    memcpy(&pixel, static_cast<uint8_t*>(rgba->pixels) + 5 * rgba->pitch + 5 * 4, 4);
    SDL_GetRGB(pixel, rgba->format, &r, &g, &b);
    EXPECT_TRUE(colorNear({r, g, b}, kRed, 0));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(DrawTest, ScreenshotAskedWhileDrawingSavesThatFrameWhenDone) {
    const TempFolder folder("brinkhop-shot");
    const std::string path = folder.path() + "/shot.png";
    frame([&] {
        draw->rect(0, 0, 64, 48, kBlue, 1, false);
        // Returns true although the frame is unfinished: the request is taken now and the file is
        // read after the frame is done.
        EXPECT_TRUE(draw->screenshot(path));
        // Covers the blue after the request. A picture taken at the moment of the call would come
        // out blue.
        draw->rect(0, 0, 64, 48, kGreen, 1, false);
    });
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // RGBA32 names the byte order in memory, so p[0] to p[2] are red, green and blue of the top
    // left pixel on either endianness.
    const uint8_t* p = static_cast<uint8_t*>(rgba->pixels);
    EXPECT_TRUE(colorNear({p[0], p[1], p[2]}, kGreen, 0)) << "the finished frame";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST(ScreenshotTest, UnwritablePathFailsWithoutCrashing) {
    std::string error;
    auto draw = makeOffscreenDraw(8, 8, error);
    ASSERT_TRUE(draw) << error;
    // A frame is finished first, because screenshot also fails when there is none; here the
    // failure has to come from the path.
    draw->beginFrame(kBlack);
    draw->endFrame();
    DiagCapture capture;
    EXPECT_FALSE(draw->screenshot("/nonexistent/folder/shot.png"));
    // The message must name the file that could not be written.
    EXPECT_NE(capture.log().find("shot.png"), std::string::npos);
}


// Images loaded while the game runs are decoded by SDL_image when loaded: a
// file whose header looks right but whose pixels are broken is refused then,
// not drawn as a checker later; a freed image's picture is gone.
TEST_F(DrawTest, ImagesLoadedAtRunTimeAreDecodedAndFreed) {
    HeadlessAudio audio;
    HeadlessSystem system;
    GameOptions options;
    options.headless = true;
    options.dataDir = "/nonexistent-brinkhop-data";
    Game game(options, draw.get(), &audio, &system);
    std::string why;
    const SpriteId tile = loadImage(game, fixture("tile32.png"), ImageLimits{}, why);
    ASSERT_NE(tile, kNoSprite) << why;
    SpriteInfo described;  // the same file as an image of the game's own
    described.name = "sTile";
    described.png = fixture("tile32.png");
    described.width = described.height = 32;
    frame([&] { draw->sprite(described, 0, 0, 0, 1, 1, 0, kWhite, 1); });
    const Color want = at(4, 4);
    frame([&] { draw->sprite(game.assets.info(tile), 0, 0, 0, 1, 1, 0, kWhite, 1); });
    EXPECT_TRUE(colorNear(at(4, 4), want, 0));
    freeImage(game, tile);

    const TempFolder folder("brinkhop-image");
    const std::string broken = folder.path() + "/broken.png";
    std::ifstream original(fixture("tile32.png"), std::ios::binary);
    const std::string bytes =
        std::string(std::istreambuf_iterator<char>(original), {}).substr(0, 33) + std::string(200, 'x');
    std::ofstream(broken, std::ios::binary) << bytes;
    EXPECT_EQ(loadImage(game, broken, ImageLimits{}, why), kNoSprite);
    EXPECT_NE(why.find("decode"), std::string::npos) << why;
    EXPECT_EQ(loadedImageCount(game), 0);
}

}  // namespace
}  // namespace bh::test
