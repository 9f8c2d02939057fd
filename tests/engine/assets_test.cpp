// Asset descriptions: good ones load, broken or missing ones become visible
// placeholders and never stop the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets.h"
#include "tests/support/temp_folder.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

// Each test gets a temporary data folder with the layout Assets expects, and writes just the files
// it needs before loading. The folder member must stay above dir, which is initialised from it.
struct AssetsTest : ::testing::Test {
    TempFolder folder{"brinkhop-assets"};
    const fs::path dir = folder.path();
    void SetUp() override {
        fs::create_directories(dir / "assets" / "images");
        fs::create_directories(dir / "assets" / "fonts");
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // later load sees all of it.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(AssetsTest, GoodBrokenAndMissingImages) {
    write("assets/images/sGood.json", R"({"frames": 3, "width": 32, "height": 16, "origin": [16, 8],
                                         "mask": [2, 1, 29, 15], "speed": 0.25})");
    // The description alone decides here: a file that is no picture still leaves the sprite good,
    // as long as it exists.
    write("assets/images/sGood.png", "not checked here");
    // The picture is there, so the unreadable description is the only thing wrong. The next sprite
    // is the opposite case, a good description with no picture.
    write("assets/images/sBroken.json", "{ this is not json");
    write("assets/images/sBroken.png", "");
    write("assets/images/sNoPicture.json", R"({"frames": 1, "width": 8, "height": 8})");
    // One entry is a number instead of an object. It must be dropped without taking its good
    // neighbour along.
    write("assets/audio.json", R"({"S_Ok": {"file": "sounds/S_Ok.ogg", "seconds": 0.5}, "S_Bad": 12})");
    write("assets/fonts/Font_Default.json", R"({"file": "x.ttf", "size": 24})");
    Assets a;
    a.load(dir.string());

    const SpriteInfo& good = a.info(a.sprite("sGood"));
    EXPECT_FALSE(good.placeholder);
    EXPECT_EQ(good.frames, 3);
    EXPECT_EQ(good.originX, 16);
    EXPECT_EQ(good.maskRight, 29);
    EXPECT_EQ(good.speed, 0.25);

    struct Case {
        const char* name;
    } broken[] = {{"sBroken"}, {"sNoPicture"}, {"sNeverDescribed"}};
    for (const Case& c : broken) {
        // Asking by name gives a usable id even for a sprite nobody described, so callers need no
        // check of their own.
        SpriteId id = a.sprite(c.name);
        ASSERT_NE(id, kNoSprite) << c.name;
        EXPECT_TRUE(a.info(id).placeholder) << c.name;
        // A placeholder has a size, or it could not be seen.
        EXPECT_GT(a.info(id).width, 0) << c.name;
    }
    EXPECT_EQ(a.sprite("sNeverDescribed"), a.sprite("sNeverDescribed"));  // reported and made once

    ASSERT_NE(a.sound("S_Ok"), nullptr);
    EXPECT_EQ(a.sound("S_Ok")->seconds, 0.5);
    // Sounds have no placeholder: a bad one is a null pointer, which callers must expect.
    EXPECT_EQ(a.sound("S_Bad"), nullptr);
    ASSERT_NE(a.font("Font_Default"), nullptr);
    EXPECT_EQ(a.font("Font_Default")->size, 24);
}

TEST_F(AssetsTest, FramesCanHaveCollisionRectanglesOfTheirOwn) {
    // A null entry gives that frame an empty rectangle. The numbers run left, top, right, bottom,
    // so the second frame starts at row 16.
    write("assets/images/sSpikes.json", R"({"frames": 3, "width": 32, "height": 32,
                                           "masks": [null, [0, 16, 31, 31], [0, 4, 31, 31]]})");
    // One entry for three frames, and below a list with a word among its entries. Either fault
    // discards the whole list, not just the bad part.
    write("assets/images/sShort.json", R"({"frames": 3, "width": 32, "height": 32, "masks": [null]})");
    write("assets/images/sOdd.json", R"({"frames": 2, "width": 32, "height": 32, "masks": [null, "top"]})");
    for (const char* name : {"sSpikes", "sShort", "sOdd"})
        write(std::string("assets/images/") + name + ".png", "");
    Assets a;
    a.load(dir.string());
    const SpriteInfo& spikes = a.info(a.sprite("sSpikes"));
    ASSERT_EQ(spikes.frameMasks.size(), 3u);
    EXPECT_TRUE(spikes.frameMasks[0].empty());
    EXPECT_FALSE(spikes.frameMasks[1].empty());
    EXPECT_EQ(spikes.frameMasks[1].top, 16);
    EXPECT_EQ(spikes.frameMasks[2].top, 4);
    EXPECT_TRUE(a.info(a.sprite("sShort")).frameMasks.empty()) << "one entry per frame or none";
    EXPECT_TRUE(a.info(a.sprite("sOdd")).frameMasks.empty());
    EXPECT_FALSE(a.info(a.sprite("sOdd")).placeholder) << "the image itself is still good";
}

TEST_F(AssetsTest, AMissingDataFolderGivesNoAssetsAndNoCrash) {
    Assets a;
    a.load((dir / "nowhere").string());
    // findSprite only looks a name up and may answer kNoSprite, while sprite makes a placeholder
    // for it.
    EXPECT_EQ(a.findSprite("sGood"), kNoSprite);
    EXPECT_TRUE(a.info(a.sprite("sGood")).placeholder);
}

}  // namespace
