// The game's assets as shipped: every image, font, sound and piece of music
// the game asks for by name is there, and every picture strip has the size
// its description promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets.h"

using namespace bh;

namespace {

// Width and height from a PNG's header; false when it is not a PNG.
bool pngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24];
    // The 8-byte signature is followed by the header chunk's length and type, 8 bytes more, so the
    // width starts at byte 16 and the height at byte 20, and 24 bytes are all that is needed. A
    // missing or shorter file fails this read, and w and h keep the caller's values.
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    // PNG stores its numbers high byte first, whatever the machine: the bytes 0, 0, 1, 64 make 256
    // + 64 = 320. The array is unsigned so that a byte of 128 or more does not turn negative and
    // spoil the sum.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

struct Shipped : ::testing::Test {
    // The catalogue is loaded on the first call and then shared by all the tests of this fixture,
    // so they should only read it; a change made in one test would be seen by those run after it.
    static Assets& assets() {
        static Assets a = [] {
            Assets x;
            x.load(BRINKHOP_DATA_DIR);
            return x;
        }();
        return a;
    }
};

TEST_F(Shipped, EveryPictureStripMatchesItsDescription) {
    Assets& a = assets();
    // Guards the loop below: with an empty catalogue it would run zero times and the test would
    // pass having looked at nothing.
    ASSERT_GT(a.spriteCount(), 50u);
    for (size_t i = 0; i < a.spriteCount(); ++i) {
        const SpriteInfo& s = a.info((SpriteId)i);
        SCOPED_TRACE(s.name);
        // A failed ASSERT ends the whole test, not just this round of the loop, so the sprites
        // after the first placeholder or unreadable picture are not checked in that run.
        ASSERT_FALSE(s.placeholder);
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(s.png, w, h));
        // The frames lie side by side in a single row: three frames 32 wide need a picture exactly
        // 96 wide and only one frame high.
        EXPECT_EQ(w, s.frames * s.width);
        EXPECT_EQ(h, s.height);
        // Equal edges pass; only a mask whose edges are the wrong way round fails.
        EXPECT_LE(s.maskLeft, s.maskRight);
        EXPECT_LE(s.maskTop, s.maskBottom);
    }
}

TEST_F(Shipped, TheImagesTheGameAsksForExist) {
    std::vector<std::string> names = {"sPlayerAsomar_Tobo", "sPlayerFall_Tobo",
                                      "Spr_HUD_Deaths",     "Spr_HUD_Time",
                                      "Spr_HUD_Money",      "Spr_SplashFront",
                                      "Spr_SplashBack",     "Spr_SplashEffect",
                                      "Spr_Title",          "Spr_Play",
                                      "Spr_CheckPointOff",  "Spr_CheckPointOn",
                                      "Spr_Respawn",        "Spr_KeyDirection",
                                      "Spr_JumpKey",        "Spr_Cloud",
                                      "Spr_Camera",         "Spr_Block_C1",
                                      "Tiles_C1",           "sPushBlock",
                                      "sPushBlockLarge",    "Spr_Decoration_C1_DienteLeon",
                                      "Spr_Sign_Controls"};
    // Each character needs the same six animation sets, so seven characters add 42 names, such as
    // sPlayerRun_Rask.
    for (const char* character : {"Tobo", "Rask", "Glimp", "Cubernaut", "Ferrow", "Vindle", "Lumvik"})
        for (const char* set : {"sPlayerIdle_", "sPlayerRun_", "sPlayerJumpM_", "sPlayerJumpU_",
                                "sPlayerJumpD_", "sPlayerSlide_"})
            names.push_back(std::string(set) + character);
    for (const char* colour : {"LightPink", "Pink", "Yellow", "Red"})
        names.push_back(std::string("Spr_Decoration_C1_Flower_") + colour);
    // EXPECT rather than ASSERT, so that one run reports every missing name.
    for (const std::string& n : names) EXPECT_NE(assets().findSprite(n), kNoSprite) << n;
    EXPECT_EQ(assets().info(assets().findSprite("Spr_KeyDirection")).frames, 2);
    EXPECT_EQ(assets().info(assets().findSprite("Spr_Cloud")).frames, 3);
    EXPECT_EQ(assets().info(assets().findSprite("Spr_Decoration_C1_DienteLeon")).frames, 2);
}

// The traps' images, with the frames their kinds count on: the emerging
// spikes cut only on frames with a rectangle, the thunder port holds frame 12.
TEST_F(Shipped, TrapImagesHaveTheFramesTheirKindsUse) {
    struct Want {
        const char* name;
        int frames;
    } wants[] = {{"Spr_Sierra", 1},
                 {"Spr_SierraCollider", 1},
                 {"Spr_Pinchos", 1},
                 {"Spr_PinchosSalir", 16},
                 {"Spr_LavaUP", 2},
                 {"Spr_Lava", 1},
                 {"Spr_FlameThrower", 1},
                 {"Spr_FlameThrowerRotative", 1},
                 {"Spr_FlameThrowerRotativeInv", 1},
                 {"Spr_Flame", 8},
                 {"Spr_GeneradorOndaExplosiva", 1},
                 {"Spr_OndaExplosiva", 1},
                 {"Spr_ThunderPort", 13}};
    for (const Want& w : wants) {
        SpriteId id = assets().findSprite(w.name);
        // Must stop here when the name is unknown, because the next line uses the id to look up
        // the description.
        ASSERT_NE(id, kNoSprite) << w.name;
        EXPECT_EQ(assets().info(id).frames, w.frames) << w.name;
    }
    const SpriteInfo& spikes = assets().info(assets().findSprite("Spr_PinchosSalir"));
    // Frames 0 and 10 are indexed below, so the number of masks has to be settled first.
    ASSERT_EQ(spikes.frameMasks.size(), 16u);
    EXPECT_TRUE(spikes.frameMasks[0].empty()) << "sunk in the floor";
    EXPECT_FALSE(spikes.frameMasks[10].empty()) << "all the way out";
}

TEST_F(Shipped, SoundsMusicAndFontsExist) {
    for (const char* n :
         {"S_Hop", "S_SpikeDeath", "S_LavaDeath", "S_FallDeath", "S_Banderin", "S_Saltador",
          "S_Multiplayer_Bomb", "S_Comentarista_Dead_0", "S_Comentarista_Dead_1", "S_Comentarista_Dead_2"}) {
        const SoundInfo* s = assets().sound(n);
        // The lookup gives a pointer, and the lines after this one read through it; the same order
        // is kept for the music and the fonts.
        ASSERT_NE(s, nullptr) << n;
        EXPECT_FALSE(s->music) << n;
        EXPECT_GT(s->seconds, 0) << n;
        EXPECT_TRUE(std::filesystem::exists(s->file)) << n;
    }
    for (const char* n : {"BGM_Menu", "BG_Music", "BG_Music2", "BG_Music3", "BG_Boss", "BG_IntroHistoria"}) {
        const SoundInfo* s = assets().sound(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_TRUE(s->music) << n;
        // Effects need only a length above zero, but music has to last from 40 to 90 seconds, both
        // ends included.
        EXPECT_GE(s->seconds, 40) << n;
        EXPECT_LE(s->seconds, 90) << n;
        EXPECT_TRUE(std::filesystem::exists(s->file)) << n;
    }
    for (const char* n : {"Font_Default", "Font_LevelSelectScores", "Font_LevelSelectorNumbs",
                          "Font_DefaultNew", "Font_ShopPrices", "Font_Multiplayer_Intro"}) {
        const FontInfo* f = assets().font(n);
        ASSERT_NE(f, nullptr) << n;
        EXPECT_TRUE(std::filesystem::exists(f->file)) << n;
    }
}

}  // namespace
