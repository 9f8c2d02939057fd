// The window's renderer: what the environment variable, the player's setting
// and the system's OpenGL make of it.
#include "backend/sdl/sdl_renderer_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace bh {
namespace {

constexpr RendererOffer kCard{true, false}, kLlvmpipe{true, true}, kNoGL{false, false};
constexpr RendererKind kSoft = RendererKind::Software, kGL = RendererKind::OpenGL;

struct Case {
    const char* environment;
    const char* setting;
    RendererOffer offer;
    RendererKind expected;
    const char* whyHas;  // a part of the reason given
};

const Case kCases[] = {
    // Nothing asked: the graphics card's OpenGL, else software.
    {"", "", kCard, kGL, "graphics card"},
    {"", "", kLlvmpipe, kSoft, "draws in software"},
    {"", "", kNoGL, kSoft, "no OpenGL"},
    {"auto", "auto", kLlvmpipe, kSoft, "draws in software"},
    // The setting decides when the variable is not given.
    {"", "software", kCard, kSoft, "settings.ini"},
    {"", "OpenGL ", kLlvmpipe, kGL, "settings.ini"},
    {"", "opengl", kNoGL, kSoft, "does not offer"},
    // The variable comes before the setting.
    {"software", "opengl", kCard, kSoft, "BRINKHOP_RENDERER"},
    {"opengl", "software", kLlvmpipe, kGL, "BRINKHOP_RENDERER"},
    {"auto", "software", kCard, kGL, "graphics card"},
    // A word that means nothing is named and passed over.
    {"vulkan", "software", kCard, kSoft, "\"vulkan\" is not"},
    {"", "fast", kLlvmpipe, kSoft, "\"fast\" is not"},
};

TEST(RendererChoice, FollowsTheVariableTheSettingAndTheSystem) {
    for (const Case& c : kCases) {
        const RendererPick pick = chooseRenderer(c.environment, c.setting, c.offer);
        EXPECT_EQ(pick.kind, c.expected) << "'" << c.environment << "' '" << c.setting << "'";
        EXPECT_NE(pick.why.find(c.whyHas), std::string::npos) << pick.why;
    }
}

TEST(RendererChoice, KnowsMesasSoftwareRasterisers) {
    EXPECT_TRUE(isSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(isSoftwareRasteriser("softpipe"));
    EXPECT_TRUE(isSoftwareRasteriser("Software Rasterizer"));
    EXPECT_FALSE(isSoftwareRasteriser("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(isSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
}

TEST(RendererChoice, TheSettingIsReadFromTheSaveFolder) {
    TempFolder folder("brinkhop-renderer");
    EXPECT_EQ(rendererSetting(folder.path()), "");  // no file
    std::ofstream(folder.path() + "/settings.ini") << "[Audio]\nrenderer=opengl\n[Window]\nrenderer=software\n";
    EXPECT_EQ(rendererSetting(folder.path()), "software");
    std::ofstream(folder.path() + "/settings.ini") << "[Window\nrenderer=software\n";  // not an INI file
    EXPECT_EQ(rendererSetting(folder.path()), "");
}

}  // namespace
}  // namespace bh
