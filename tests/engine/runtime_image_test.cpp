// Images loaded while the game runs: their headers are read before anything
// is decoded, files beyond the limits are refused, and every image loaded is
// freed by its owner (its sprite number handed out again).
#include "engine/runtime_image.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

std::string be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The start of a PNG: its signature and IHDR chunk (enough for the header).
std::string pngStart(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5);
}

// The start of a JPEG: SOI, an APP0 segment, then a baseline frame header.
std::string jpegStart(unsigned w, unsigned h, unsigned frameMarker = 0xC0) {
    std::string b = "\xFF\xD8";
    b += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    b += {char(0xFF), char(frameMarker), 0, 11, 8, char(h >> 8), char(h), char(w >> 8), char(w), 1, 1, 0x11, 0};
    return b;
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    bool ok;
    ImageFormat format;
    int width, height;
};

class ImageHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, ReadsTheSizeOrSaysWhy) {
    const HeaderCase& c = GetParam();
    ImageHeader header;
    std::string why;
    ASSERT_EQ(readImageHeader(c.bytes, header, why), c.ok) << why;
    if (!c.ok) {
        EXPECT_FALSE(why.empty());
        return;
    }
    EXPECT_EQ(header.format, c.format);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ImageHeaderTest,
    testing::Values(HeaderCase{"Png", pngStart(144, 88), true, ImageFormat::Png, 144, 88},
                    HeaderCase{"HugePng", pngStart(20000, 20000), true, ImageFormat::Png, 20000, 20000},
                    HeaderCase{"BaselineJpeg", jpegStart(640, 480), true, ImageFormat::Jpeg, 640, 480},
                    HeaderCase{"ProgressiveJpeg", jpegStart(32, 16, 0xC2), true, ImageFormat::Jpeg, 32, 16},
                    HeaderCase{"Empty", "", false, ImageFormat::Png, 0, 0},
                    HeaderCase{"Text", "this is not a picture", false, ImageFormat::Png, 0, 0},
                    HeaderCase{"PngCutShort", pngStart(10, 10).substr(0, 18), false, ImageFormat::Png, 0, 0},
                    HeaderCase{"PngOfNoSize", pngStart(0, 10), false, ImageFormat::Png, 0, 0},
                    HeaderCase{"PngBeyondAnInt", pngStart(0x80000000u, 1), false, ImageFormat::Png, 0, 0},
                    HeaderCase{"JpegWithoutFrame", std::string("\xFF\xD8\xFF\xD9", 4), false, ImageFormat::Jpeg, 0, 0},
                    HeaderCase{"JpegCutInASegment", jpegStart(8, 8).substr(0, 24), false, ImageFormat::Jpeg, 0, 0},
                    HeaderCase{"JpegOfNoSize", jpegStart(0, 8), false, ImageFormat::Jpeg, 0, 0},
                    // A Huffman table (C4) is no frame header, whatever its bytes say.
                    HeaderCase{"JpegHuffmanTableOnly", jpegStart(8, 8, 0xC4), false, ImageFormat::Jpeg, 0, 0}));

class RuntimeImageTest : public testing::Test {
protected:
    RuntimeImageTest() { world.make(barrenOptions()); }
    std::string file(const std::string& name, const std::string& bytes) {
        const fs::path path = fs::path(folder.path()) / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    TempFolder folder{"brinkhop-images"};
    TestWorld world;
};

struct LoadCase {
    const char* name;
    std::string bytes;  // "" with `folderInstead`: a folder of that name
    bool folderInstead;
    bool loads;
};

class LoadImageTest : public RuntimeImageTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadImageTest, LoadsOnlyWhatItsLimitsAllow) {
    const LoadCase& c = GetParam();
    std::string path = (fs::path(folder.path()) / "picture").string();
    if (c.folderInstead) {
        fs::create_directory(path);
    } else {
        path = file("picture", c.bytes);
    }
    std::string why;
    const SpriteId sprite = loadImage(*world, path, ImageLimits{}, why);
    EXPECT_EQ(sprite != kNoSprite, c.loads) << why;
    EXPECT_EQ(loadedImageCount(*world), c.loads ? 1 : 0);
    if (!c.loads) {
        EXPECT_FALSE(why.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadImageTest,
    testing::Values(LoadCase{"ASmallPng", pngStart(144, 88), false, true},
                    LoadCase{"AJpegAtTheLargestSide", jpegStart(1024, 1024), false, true},
                    LoadCase{"AScreenPicture", pngStart(1280, 720), false, true},
                    LoadCase{"ASideBeyond4096", pngStart(4097, 2), false, false},
                    LoadCase{"OneRowTooMany", pngStart(1024, 1025), false, false},
                    LoadCase{"TwentyThousandSquare", pngStart(20000, 20000), false, false},
                    LoadCase{"OverAMebibyte", pngStart(16, 16) + std::string(1u << 20, '\0'), false, false},
                    LoadCase{"NoBytes", "", false, false},
                    LoadCase{"NotAnImage", "<html>no picture here</html>", false, false},
                    LoadCase{"AFolder", "", true, false}));

TEST_F(RuntimeImageTest, AnImageHasItsFilesSizeAndIsFreedByItsOwner) {
    const std::string path = file("a.png", pngStart(144, 88));
    std::string why;
    const SpriteId a = loadImage(*world, path, ImageLimits{}, why);
    const SpriteId b = loadImage(*world, file("b.jpg", jpegStart(30, 20)), ImageLimits{}, why);
    ASSERT_NE(a, kNoSprite);
    ASSERT_NE(b, kNoSprite);
    EXPECT_NE(a, b);
    EXPECT_EQ(world->assets.info(a).png, path);
    EXPECT_EQ(world->assets.info(a).width, 144);
    EXPECT_EQ(world->assets.info(a).height, 88);
    EXPECT_EQ(world->assets.info(b).width, 30);
    EXPECT_EQ(loadedImageCount(*world), 2);

    freeImage(*world, a);
    freeImage(*world, a);          // twice: nothing more happens
    freeImage(*world, kNoSprite);  // nothing loaded
    EXPECT_EQ(loadedImageCount(*world), 1);
    EXPECT_TRUE(world->assets.info(a).png.empty());

    // Loading and freeing many times does not grow the image table.
    const size_t sprites = world->assets.spriteCount();
    for (int i = 0; i < 100; ++i) freeImage(*world, loadImage(*world, path, ImageLimits{}, why));
    EXPECT_EQ(world->assets.spriteCount(), sprites);
    EXPECT_EQ(loadedImageCount(*world), 1);
}

}  // namespace
}  // namespace bh
